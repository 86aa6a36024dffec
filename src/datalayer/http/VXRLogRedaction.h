#pragma once
// What the data layer writes about requests into its logs: the log folder is packed and uploaded
// for diagnosis, so values of fields that may hold secrets are masked.

#include <string>
#include <string_view>

#include "platform/base/Value.h"

namespace vxr_log {

inline constexpr const char* kMasked = "***";

// Whether a field of that name may hold a secret (the one rule every log follows,
// zxu_isSecretName).
bool isSecretField(std::string_view name);
// The value with every secret field's value masked, at any depth.
plat::Value redacted(const plat::Value& value);
// A URL as every log shows one (zxu_maskedURL): secret query values and token path segments
// masked.
std::string redactedURL(std::string_view url);
// A JSON text with secret fields masked; text that is no JSON gives "<n bytes>".
std::string redactedJSONText(std::string_view text);

}  // namespace vxr_log
