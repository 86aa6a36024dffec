#pragma once
// The friend service's system notices: friend requests, friendships, friend groups and the
// blacklist, and the news that a person's avatar or own record changed. Each notice is applied to the friend
// facade and the friend tables and rewritten into the short form the conversation layer stores ("isShow" 1)
// or marks read; it also posts the facade's list announcements.
//
// A notice takes effect only when its sender is one of the system's own ids (never a person or an
// unclassified id): any peer can send header-less JSON, which would otherwise add friends or
// blacklist entries. A notice from a person is still rewritten and shown, with no effect; one from
// another server sender (an official account, the file assistant) is dropped. An avatar notice
// takes effect only for a person the user shares something with: herself, a friend, a member of
// one of her groups.
// Notices not newer than the first authentication are offline: the revision sync brings the same
// changes, so they only get rewritten.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "im/sdk/shared/IMNoticeOutcome.h"
#include "platform/base/Value.h"

class IMFriendDao;
class IMSMessage;
class IMSMyFriends;
class IMSSystemMessage;
class IMSURI;

class MyFriendCoreMessageHandle {
 public:
  // The notify types of the friend notices ("notifyType" of the rewritten notice); the list
  // announcements use IMSMyFriends::kNoticeFriends, kNoticeFriendGroups and kNoticeBlackList.
  enum NotifyType : int {
    kFriendAccepted = 4,  // "NTF_FRD_ACCEPT": dropped, the approval carries the friend
    kFriendRemoved = 5,
    kFriendRequest = 6,
    kFriendDeclined = 7,
    kFriendEdited = 8,
    kFriendGroupAdded = 9,
    kFriendGroupDeleted = 10,
    kFriendGroupEdited = 11,
    kBlackListAdded = 12,
    kBlackListRemoved = 13,
    kFriendApproved = 39,
    kFriendCollected = 42,    // "NTF_FRD_WITHOUT_APPROVAL"
    kUserAvatarChanged = 46,  // "USR_ICON_CHANGED": applied and dropped, never shown
    kUserInfoChanged = 47,    // "USR_INFO_CHANGED": applied and dropped, never shown
  };

  struct Sources {
    std::uint64_t uid = 0;
    std::shared_ptr<IMFriendDao> friendDao;
    std::weak_ptr<IMSMyFriends> myFriends;
    // Server seconds of the first successful authentication.
    std::function<std::uint32_t()> authTime;
    // A user's display name; nothing (or empty) falls back to the URI.
    std::function<std::string(const std::string& uri)> userName;
    // Delivers a message to the IM observers as received.
    std::function<void(const std::shared_ptr<IMSMessage>&)> postMessageReceive;
    // The next handler for notices that are not friend commands (official accounts).
    std::function<IMNoticeOutcome(const std::shared_ptr<IMSMessage>&)> nextHandler;
    // A person ("uri") changed the avatar: drop what is kept of it and redraw what shows it.
    std::function<void(std::uint64_t uid)> avatarChanged;
    // A person ("uri") changed her own record (the nickname): ask for it again and redraw what
    // shows it.
    std::function<void(std::uint64_t uid)> userInfoChanged;
  };

  explicit MyFriendCoreMessageHandle(Sources sources);

  // The message to continue with: unchanged when it is not a system message, nothing when it is
  // dropped, otherwise the rewritten notice (or the next handler's answer).
  std::shared_ptr<IMSMessage> handleFrdSystemMessage(const std::shared_ptr<IMSMessage>& message);
  // The same, with whether every change the notice makes was written (see IMNoticeOutcome).
  IMNoticeOutcome applyFrdSystemMessage(const std::shared_ptr<IMSMessage>& message);
  // The notify type of the notice's "cmd"; 0 for other commands.
  static int getNotifyTypeFromType(const IMSSystemMessage& message);
  bool isOffLineMessage(std::uint64_t time) const;
  std::string getUserNameBy(const std::string& uri) const;
  static std::shared_ptr<IMSSystemMessage> updateSystemMessageWithDictionary(
      plat::Value dictionary, int notifyType, const std::shared_ptr<IMSSystemMessage>& message);
  // An announcement of a reloaded list (notify type 1, 2 or 3) to the IM observers; never stored.
  void postSystemMessageWithDictionary(plat::Value dictionary, int notifyType) const;

 private:
  // One handler per notice: the rewritten content, or nothing to drop the notice. The changes
  // are made only when `apply` (an online notice from a server sender).
  // `written` turns false when a change could not be written to a store.
  using Handler = std::optional<plat::Value> (MyFriendCoreMessageHandle::*)(const plat::Value& content,
                                                                            bool apply, bool& written);
  static Handler handlerFor(int type);
  std::optional<plat::Value> onFriendAdded(const plat::Value& content, bool apply, bool& written);
  std::optional<plat::Value> onUserAvatarChanged(const plat::Value& content, bool apply, bool& written);
  std::optional<plat::Value> onUserInfoChanged(const plat::Value& content, bool apply, bool& written);
  std::optional<plat::Value> onFriendRemove(const plat::Value& content, bool apply, bool& written);
  std::optional<plat::Value> onFriendRequest(const plat::Value& content, bool apply, bool& written);
  std::optional<plat::Value> onFriendRefused(const plat::Value& content, bool apply, bool& written);
  std::optional<plat::Value> onFriendEdit(const plat::Value& content, bool apply, bool& written);
  std::optional<plat::Value> onFriendGroupAdd(const plat::Value& content, bool apply, bool& written);
  std::optional<plat::Value> onFriendGroupDelete(const plat::Value& content, bool apply, bool& written);
  std::optional<plat::Value> onFriendGroupEdit(const plat::Value& content, bool apply, bool& written);
  std::optional<plat::Value> onBlackListAdd(const plat::Value& content, bool apply, bool& written);
  std::optional<plat::Value> onBlackListRemoved(const plat::Value& content, bool apply, bool& written);
  std::optional<plat::Value> onFriendApproval(const plat::Value& content, bool apply, bool& written);
  std::optional<plat::Value> onFriendCollect(const plat::Value& content, bool apply, bool& written);
  // "uri", "isShow" and "uriName" of a notice about one user.
  plat::Value aboutUser(const std::string& uri, int isShow) const;

  Sources sources_;
  std::string currentUri_;
};
