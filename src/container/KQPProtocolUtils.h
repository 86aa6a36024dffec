#pragma once
// Component ids: a namespace and a name joined by ".".

#include <optional>
#include <string>

#include "platform/base/Value.h"

class KQPProtocolUtils {
 public:
  // Both parts trimmed of white space and line breaks and joined by "."; nothing when either is
  // missing, null, not text or blank.
  static std::optional<std::string> getComId(const plat::Value& nameSpace, const plat::Value& name);
};

// Whether the value is nothing, null, or text that is empty after trimming.
bool kqpStringIsEmpty(const plat::Value& value);
// The text without white space and line breaks at both ends.
std::string kqpTrim(std::string_view text);
