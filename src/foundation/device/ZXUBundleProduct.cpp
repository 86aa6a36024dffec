#include "foundation/device/ZXUBundleProduct.h"

#include <limits>
#include <string_view>

namespace {

std::string infoText(const plat::Bundle& bundle, std::string_view key) {
  const auto value = bundle.objectForInfoDictionaryKey(key);
  const auto* text = value.asString();
  return text ? *text : std::string();
}

// The localised text, when there is one that is not the key itself.
std::string localizedInfo(const char* key) {
  auto text = plat::Bundle::main().localizedString(key, "", "InfoPlist");
  return text == key ? std::string() : text;
}

std::int64_t timesHundredPlus(std::int64_t value, std::int64_t part) {
  std::int64_t out = 0;
  if (__builtin_mul_overflow(value, 100, &out) || __builtin_add_overflow(out, part, &out)) {
    return value < 0 ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
  }
  return out;
}

}  // namespace

std::string zxu_shortVersionString(const plat::Bundle& bundle) {
  return infoText(bundle, plat::Bundle::kShortVersionKey);
}

std::string zxu_versionString(const plat::Bundle& bundle) {
  return infoText(bundle, plat::Bundle::kVersionKey);
}

std::string zxu_displayNameString(const plat::Bundle& bundle) {
  if (auto name = localizedInfo(plat::Bundle::kDisplayNameKey); !name.empty()) return name;
  if (auto name = infoText(bundle, plat::Bundle::kDisplayNameKey); !name.empty()) return name;
  if (auto name = localizedInfo(plat::Bundle::kNameKey); !name.empty()) return name;
  return infoText(bundle, plat::Bundle::kNameKey);
}

std::int64_t zxu_applicationVersionInt(const plat::Bundle& bundle) {
  const auto version = zxu_shortVersionString(bundle);
  if (version.empty()) return 0;
  std::int64_t value = 0;
  std::size_t start = 0;
  for (;;) {
    const auto dot = version.find('.', start);
    const auto part = version.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    value = timesHundredPlus(value, plat::Value(part).intValue());
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  // Scaling cannot lift a value of 0 or less above 999999.
  if (value <= 0) return 0;
  while (value <= 999999)
    value *= 100;
  return value;
}
