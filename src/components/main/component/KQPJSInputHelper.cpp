/*
 * Input checks shared by page-script modules; the two that can report a failure do so through the
 * context they are given, and accept a null one.
 */
#include "components/main/component/KQPJSInputHelper.h"

#include "web/kit/KQPNativeContext.h"

bool KQPJSInputHelper::isDigital(const std::optional<std::string>& text) {
  if (!text) return false;
  // A sign, space or point fails: "12" passes, "-1" does not. Length is not limited, so callers
  // must check the range themselves.
  return text->find_first_not_of("0123456789") == std::string::npos;
}

plat::Value KQPJSInputHelper::JSONDictionaryFromModel(const plat::Value& json,
                                                      const std::shared_ptr<KQPNativeContext>& context) {
  if (json.isDictionary()) return json;
  if (context) context->handleFailWithMessage("model fail to transfer to json", "");
  return {};
}

void KQPJSInputHelper::handleFailureWithContext(const std::shared_ptr<KQPNativeContext>& context,
                                                const std::string& parameterName, int type) {
  if (type != 0 || !context) return;
  context->handleFailWithMessage(parameterName + " should be integer.", "");
}
