#pragma once
// The signed-in user's records on the forum server: the content-service upload session and the
// unread counter.

#include <cstdint>
#include <optional>
#include <string>

#include "social/forum/sdk/ForumBaseModel.h"

// `session` is a credential: never log or show this record or its description().
struct ForumImageSession : ForumRecord<ForumImageSession> {
  std::uint64_t uid = 0;
  std::optional<std::string> session;
  std::optional<std::string> path;

  static const ZXUFieldTable<ForumImageSession>& fields();
};

struct ForumUnreadCounter : ForumRecord<ForumUnreadCounter> {
  std::uint64_t uid = 0;
  std::uint32_t threadNum = 0;

  static const ZXUFieldTable<ForumUnreadCounter>& fields();
};
