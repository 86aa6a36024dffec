#pragma once
// The data layer's dictionary helpers.

#include <map>
#include <string>
#include <string_view>

#include "platform/base/Value.h"

// Null when the key is absent; the stored value when it is not null; else `fallback`.
plat::Value vxr_objectForKey(const plat::Value& dictionary, std::string_view key,
                             const plat::Value& fallback);

// {"Accept-Language": language} by the device's first preferred language: "zh-CN" for any
// Chinese one, "id", "th", and "en" for every other (also when there is none).
std::map<std::string, std::string> vxr_httpRequestHeaderDictionary();
