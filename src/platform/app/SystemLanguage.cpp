/*
 * Looks only at the first preferred language: "zh-Hans-CN" and "zh_TW" count as Chinese, "zha" and
 * an empty list do not.
 */
#include "platform/app/SystemLanguage.h"

#include <string>

#include "platform/app/Device.h"

namespace plat {

bool systemSpeaksChinese() {
  return Device::read([](const DeviceFacts& facts) {
    if (facts.preferredLanguages.empty()) return false;
    const std::string& first = facts.preferredLanguages.front();
    return first == "zh" || first.starts_with("zh-") || first.starts_with("zh_");
  });
}

}  // namespace plat
