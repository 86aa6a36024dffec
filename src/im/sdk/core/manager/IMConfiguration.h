#pragma once
// What describes one signed-in IM user: the id, the user's folders and the base addresses whose
// hosts serve the content-service sessions of person and group conversations.

#include <cstdint>
#include <memory>

#include "im/sdk/core/connection/IMURL.h"
#include "im/sdk/core/manager/IMSSandBox.h"

class IMConfiguration {
 public:
  // A configuration whose sandbox is made (and its folders created) for the user.
  static std::shared_ptr<IMConfiguration> configurationWithUid(std::uint64_t uid);

  explicit IMConfiguration(std::uint64_t uid);

  const std::uint64_t uid;
  const IMSSandBox sandBox;
  IMURL sessionUrl;
  IMURL groupSessionUrl;
};
