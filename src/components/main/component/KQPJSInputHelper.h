#pragma once
// The small checks and conversions the main component's page-script modules share.

#include <memory>
#include <optional>
#include <string>

#include "platform/base/Value.h"

class KQPNativeContext;
namespace plat {
class Object;
}

class KQPJSInputHelper {
 public:
  // True when the text holds nothing outside "0123456789" (the empty text passes).
  static bool isDigital(const std::optional<std::string>& text);
  // The model's JSON dictionary; null, with the "model fail to transfer to json" failure answered
  // through the context, when the model gives none.
  static plat::Value JSONDictionaryFromModel(const plat::Value& json,
                                             const std::shared_ptr<KQPNativeContext>& context);
  // Type 0 (an integer was expected): the "<name> should be integer." failure.
  static void handleFailureWithContext(const std::shared_ptr<KQPNativeContext>& context,
                                       const std::string& parameterName, int type);
};
