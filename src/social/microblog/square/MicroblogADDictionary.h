#pragma once
// How the advertisement item and list write and read their texts in the stored dictionaries: an
// empty text is left out, and a member that is missing or not text reads as empty.

#include <string>

#include "foundation/categories/ZXUStringHelper.h"
#include "platform/base/Value.h"

namespace microblog_ad_dictionary {

inline void setText(plat::Value& dictionary, const char* key, const std::string& text) {
  if (!zxu_isEmpty(text)) dictionary.set(key, text);
}

inline std::string text(const plat::Value& dictionary, const char* key) {
  const std::string* value = dictionary[key].asString();
  return value ? *value : std::string();
}

}  // namespace microblog_ad_dictionary
