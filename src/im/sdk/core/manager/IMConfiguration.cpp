#include "im/sdk/core/manager/IMConfiguration.h"

#include <string>

std::shared_ptr<IMConfiguration> IMConfiguration::configurationWithUid(std::uint64_t uid) {
  return std::make_shared<IMConfiguration>(uid);
}

IMConfiguration::IMConfiguration(std::uint64_t uid)
    : uid(uid), sandBox(IMSSandBox::kDomainLabel, std::to_string(uid)) {}
