#pragma once
// The group shared folder's service for the chat: removing a file (a recalled file message's)
// from the folder of a group the user belongs to. The group comes from the local group database;
// the folder's session from the group's share permission.
//
// GroupSharePermission is where both this service and the shared files page get a group's share
// permission ({"session", "path"}); it blocks on the group service when nothing is stored, so it
// is never asked on the main thread.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/base/Error.h"
#include "platform/base/Value.h"

class IMSGroupObject;

class GroupSharePermission {
 public:
  using Provider = std::function<std::optional<plat::Value>(IMSGroupObject& group, bool refresh)>;
  // The stored permission or a fetched one; `refresh` always fetches a new one.
  static std::optional<plat::Value> get(IMSGroupObject& group, bool refresh);
  // Null puts the group object's own back (tests).
  static void setProvider(Provider provider);
};

class IMGroupShareModel {
 public:
  // The completion gets the error, empty on success; it runs on the main queue.
  using Completion = std::function<void(const plat::Error& error)>;

  static IMGroupShareModel& sharedIntance();

  // A group missing from the group database answers "IMSDK/GROUP_NOT_FOUND" and deletes nothing.
  void deleteGroupShareFileWithGroupId(std::uint64_t groupId, const std::string& dentryId,
                                       Completion completion);
};
