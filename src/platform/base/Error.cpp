/*
 * Builds errors that carry a description and words those that have none, choosing the language
 * when the text is asked for, not when the error is made.
 */
#include "platform/base/Error.h"

#include <ostream>

#include "platform/app/SystemLanguage.h"

namespace plat {

Error Error::withDescription(std::string domain, long long code, const std::string& description) {
  return Error(std::move(domain), code, Value::dictionary({{kLocalizedDescriptionKey, Value(description)}}));
}

std::string Error::localizedDescription() const {
  // Without a string under the key the generic sentence is used: domain "Net" with code 7 ends in
  // "(Net error 7.)".
  if (const auto* text = userInfo[kLocalizedDescriptionKey].asString()) return *text;
  if (systemSpeaksChinese()) return "未能完成操作。（" + domain + "错误" + std::to_string(code) + "。）";
  return "The operation couldn\u2019t be completed. (" + domain + " error " + std::to_string(code) + ".)";
}

std::ostream& operator<<(std::ostream& os, const Error& e) {
  return os << "Error{" << e.domain << ", " << e.code << ", " << e.localizedDescription() << "}";
}

}  // namespace plat
