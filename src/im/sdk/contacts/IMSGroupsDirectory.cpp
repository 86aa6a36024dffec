#include "im/sdk/contacts/IMSGroupsDirectory.h"

#include <exception>

#include "im/sdk/contacts/IMSMyGroups.h"
#include "im/sdk/contacts/MyGroupsCoreMessageHandle.h"
#include "platform/dispatch/DispatchQueue.h"

namespace {

std::optional<std::uint64_t> unsignedOf(const std::string& text) {
  try {
    if (!text.empty()) return std::stoull(text);
  } catch (const std::exception&) {
  }
  return std::nullopt;
}

// Off the main thread (the receive path) a lookup may wait for the server: a message whose
// conversation cannot be placed is dropped, and it must not be lost only because the lists were
// still loading when it came. The screens ask on the main thread, which never waits.
bool mayWait() {
  return !plat::isMainThread();
}

}  // namespace

IMSGroupsDirectory::IMSGroupsDirectory(std::weak_ptr<IMSMyGroups> groups,
                                       std::shared_ptr<MyGroupsCoreMessageHandle> notices,
                                       std::shared_ptr<IMConversationDirectory> next)
    : groups_(std::move(groups)), notices_(std::move(notices)), next_(std::move(next)) {}

std::optional<std::uint64_t> IMSGroupsDirectory::groupIdByConvId(const std::string& convId) {
  const auto groups = groups_.lock();
  if (!groups) return std::nullopt;
  // The table, not the list last read: a finished sync or a notice changes only the table.
  for (const auto& group : groups->groupListFromDB()) {
    if (group.convId == convId) return group.groupId;
  }
  if (const auto entity = groups->cachedEntityGroup(convId)) return unsignedOf(entity->groupId);
  if (mayWait()) {
    const auto entity = groups->getEntityGroupInfoByConvid(convId);
    return entity ? unsignedOf(entity->groupId) : std::nullopt;
  }
  groups->prefetchConversation(convId);
  return std::nullopt;
}

std::optional<IMConversationDirectory::GroupP2PDetail> IMSGroupsDirectory::groupP2PDetailByConvId(
    const std::string& convId) {
  const auto groups = groups_.lock();
  if (!groups) return std::nullopt;
  auto detail = groups->cachedGroupP2PDetailByConvId(convId);
  if (!detail && mayWait()) detail = groups->getGroupP2PDetailByConvId(convId);
  if (detail) return GroupP2PDetail{detail->gid, detail->member1, detail->member2};
  groups->prefetchConversation(convId);
  return std::nullopt;
}

std::optional<IMConversationDirectory::EntityGroupInfo> IMSGroupsDirectory::entityGroupInfoByConvId(
    const std::string& convId) {
  const auto groups = groups_.lock();
  if (!groups) return std::nullopt;
  auto entity = groups->cachedEntityGroup(convId);
  if (!entity && mayWait()) entity = groups->getEntityGroupInfoByConvid(convId);
  if (entity) return EntityGroupInfo{entity->groupId, entity->entityGroupType};
  groups->prefetchConversation(convId);
  return std::nullopt;
}

std::shared_ptr<IMSMessage> IMSGroupsDirectory::handleGrpMessage(const std::shared_ptr<IMSMessage>& message) {
  return applyNotice(message).message;
}

IMNoticeOutcome IMSGroupsDirectory::applyNotice(const std::shared_ptr<IMSMessage>& message) {
  if (notices_) return notices_->applyGrpMessage(message);
  return IMForwardingDirectory::applyNotice(message);
}
