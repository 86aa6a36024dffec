/*
 * Forwards group requests to the IM SDK by two main routes. Requests about the user's groups as a
 * whole, or naming a group by id alone, go through the current manager's getMyGroups, which can be
 * null and is checked on each call. Requests given an IMSGroup build an IMSGroupObject for that
 * one call and wrap its callbacks so that it outlives the call. Changing a notice goes through
 * IMSGroupNoticeOperations, and observers and conversations go straight to the manager. Nothing is
 * remembered between calls except the shared instance.
 */
#include "im/ui/groups/GroupsSDK.h"

#include "im/sdk/contacts/HTTPOperationHelper.h"
#include "im/sdk/contacts/IMSGroupMember+Operations.h"
#include "im/sdk/contacts/IMSGroupObject.h"
#include "im/sdk/contacts/IMSMyGroups.h"
#include "im/sdk/core/manager/IMSManager.h"
#include "platform/base/NoDestructor.h"
#include "platform/base/SharedInstance.h"

namespace {

// A callback that keeps the group object alive until the answer comes: the object holds some of
// its requests only weakly.
template <class F>
auto keeping(const std::shared_ptr<IMSGroupObject>& object, F f) {
  // Success and failure each capture the object, so it lives until the last of the two wrappers is
  // released. The argument pack lets one wrapper fit callbacks of any signature, and an empty f is
  // skipped, so callers may leave out either callback.
  return [object, f = std::move(f)](const auto&... args) {
    if (f) f(args...);
  };
}

// The code is the one for an unknown group, so a caller cannot tell a missing sign-in from a
// missing group by the error.
plat::Error notSignedIn() {
  return HTTPOperationHelper::errorWithCode("IMSDK/GROUP_NOT_FOUND");
}

}  // namespace

std::shared_ptr<GroupsSDK> GroupsSDK::shared() {
  return plat::SharedInstance<GroupsSDK>::get();
}

// Swaps the instance for later shared calls only; a caller that already holds the old pointer goes
// on using it.
void GroupsSDK::setShared(std::shared_ptr<GroupsSDK> sdk) {
  plat::SharedInstance<GroupsSDK>::set(std::move(sdk));
}

void GroupsSDK::getGroupList(std::function<void(const std::vector<IMSGroup>&)> success, Failure failure) {
  const auto groups = IMSManager::currentManager().getMyGroups();
  if (!groups) {
    // No group facade means an empty list and success here, while the other methods that check for
    // it report a failure.
    if (success) success({});
    return;
  }
  // The wrappers allow empty callbacks: calling an empty std::function directly would throw
  // std::bad_function_call.
  groups->getGroupList(
      [success](const std::vector<IMSGroup>& list) {
        if (success) success(list);
      },
      [failure](const plat::Error& error) {
        if (failure) failure(error);
      });
}

void GroupsSDK::getGroup(std::uint64_t gid, std::function<void(const IMSGroup&)> success, Failure failure) {
  const auto groups = IMSManager::currentManager().getMyGroups();
  if (!groups) {
    // Runs before getGroup returns, so a caller must have its own state ready before it makes the
    // call.
    if (failure) failure(notSignedIn());
    return;
  }
  groups->getGroup(
      gid,
      [success](const IMSGroup& group) {
        if (success) success(group);
      },
      [failure](const plat::Error& error) {
        if (failure) failure(error);
      });
}

void GroupsSDK::searchGroup(const std::string& text, int condition, std::uint32_t start, std::uint32_t size,
                            PageSuccess success, Failure failure) {
  const auto groups = IMSManager::currentManager().getMyGroups();
  if (!groups) {
    if (failure) failure(notSignedIn());
    return;
  }
  // condition is passed on unchecked; kSearchByNumber (0) and kSearchByKeyword (1) are the values
  // defined for it.
  groups->searchGroup(text, condition, start, size, success, failure);
}

void GroupsSDK::getRecommendGroups(std::uint32_t start, std::uint32_t size, PageSuccess success,
                                   Failure failure) {
  const auto groups = IMSManager::currentManager().getMyGroups();
  if (!groups) {
    if (failure) failure(notSignedIn());
    return;
  }
  // Answers with the same PageSuccess as searchGroup, so one handler can serve both kinds of page.
  groups->getRecommendGroups(start, size, success, failure);
}

void GroupsSDK::joinGroup(std::uint64_t gid, const std::string& message,
                          std::function<void(std::uint64_t)> success, Failure failure) {
  const auto groups = IMSManager::currentManager().getMyGroups();
  if (!groups) {
    if (failure) failure(notSignedIn());
    return;
  }
  // Reaching success does not by itself mean membership: the number it receives tells the outcome,
  // and 2 still means waiting for review.
  groups->joinGroup(gid, message, success, failure);
}

void GroupsSDK::createGroup(const std::string& name, const std::string& introduction,
                            std::int64_t groupPrivacy, std::int64_t invitePolicy,
                            const std::vector<std::string>& members,
                            std::function<void(const IMSGroup&)> success, Failure failure) {
  const auto groups = IMSManager::currentManager().getMyGroups();
  if (!groups) {
    if (failure) failure(notSignedIn());
    return;
  }
  // members are uid texts here, whereas inviteMembers takes uid numbers; both texts and the list
  // go on exactly as given.
  groups->createGroup(
      name, introduction, groupPrivacy, invitePolicy, members,
      [success](const IMSGroup& group) {
        if (success) success(group);
      },
      [failure](const plat::Error& error) {
        if (failure) failure(error);
      });
}

void GroupsSDK::addObserver(const std::shared_ptr<IMSObserver>& observer) {
  // The caller must keep its own pointer to the observer: it is held weakly, so a temporary passed
  // here would be gone soon after the call.
  IMSManager::currentManager().addObserver(observer);
}

void GroupsSDK::getMyGroupsPrivacy(std::function<void(std::uint64_t)> success, Failure failure) {
  const auto groups = IMSManager::currentManager().getMyGroups();
  if (!groups) {
    if (failure) failure(notSignedIn());
    return;
  }
  groups->getMyGroupsPrivacy(success, failure);
}

void GroupsSDK::setMyGroupsPrivacy(std::uint64_t privacy, std::function<void(std::uint64_t)> success,
                                   Failure failure) {
  const auto groups = IMSManager::currentManager().getMyGroups();
  if (!groups) {
    if (failure) failure(notSignedIn());
    return;
  }
  // Show the value that success receives and not the one sent, since the server's answer is what
  // now applies.
  groups->setMyGroupsPrivacy(privacy, success, failure);
}

std::vector<std::shared_ptr<IMSConversation>> GroupsSDK::getAllConversations() {
  return IMSManager::currentManager().getAllConversations();
}

void GroupsSDK::getGroupExtInfo(const IMSGroup& group, std::function<void(const plat::Value&)> success,
                                Failure failure) {
  // The local pointer ends with this method, before a server answer can arrive, so the captures
  // made by keeping are what hold the object. The later methods that pass callbacks to an
  // IMSGroupObject rely on the same pattern; a new one must do so too.
  const auto object = IMSGroupObject::init(group);
  object->getGroupExtInfo(keeping(object, std::move(success)), keeping(object, std::move(failure)));
}

void GroupsSDK::getGroupMember(const IMSGroup& group, const std::string& uri,
                               std::function<void(const IMSGroupMember&)> success, Failure failure) {
  const auto object = IMSGroupObject::init(group);
  object->getGroupMember(uri, keeping(object, std::move(success)), keeping(object, std::move(failure)));
}

void GroupsSDK::getMembersByPage(const IMSGroup& group, std::uint32_t start, std::uint32_t size,
                                 MembersSuccess success, Failure failure) {
  const auto object = IMSGroupObject::init(group);
  // start and size travel separately on purpose of range: with kAllMembers their 32-bit sum would
  // wrap, 1 + 4294967295 giving 0.
  object->getMembersByPage(start, size, keeping(object, std::move(success)),
                           keeping(object, std::move(failure)));
}

void GroupsSDK::removeMember(const IMSGroup& group, const std::string& uri, GroupIdSuccess success,
                             Failure failure) {
  const auto object = IMSGroupObject::init(group);
  // success receives the group id and not the uri, so a caller that must know which member was
  // removed has to capture it.
  object->removeMember(uri, keeping(object, std::move(success)), keeping(object, std::move(failure)));
}

void GroupsSDK::addAdmins(const IMSGroup& group, const std::vector<std::string>& uris, GroupIdSuccess success,
                          Failure failure) {
  const auto object = IMSGroupObject::init(group);
  // One request and one pair of callbacks cover the whole list, while removeAdmin takes a single
  // uri.
  object->addAdmins(uris, keeping(object, std::move(success)), keeping(object, std::move(failure)));
}

void GroupsSDK::removeAdmin(const IMSGroup& group, const std::string& uri, GroupIdSuccess success,
                            Failure failure) {
  const auto object = IMSGroupObject::init(group);
  object->removeAdmin(uri, keeping(object, std::move(success)), keeping(object, std::move(failure)));
}

void GroupsSDK::transferGroupOwner(const IMSGroup& group, const std::string& uri, GroupIdSuccess success,
                                   Failure failure) {
  const auto object = IMSGroupObject::init(group);
  // The caller's group is const and is not updated here, so what it says about the user's standing
  // must be read again after success.
  object->transferGroupOwner(uri, keeping(object, std::move(success)), keeping(object, std::move(failure)));
}

void GroupsSDK::modifyGroupDetail(const IMSGroup& group, const plat::Value& changes,
                                  std::function<void(const plat::Value&)> success, Failure failure) {
  const auto object = IMSGroupObject::init(group);
  // The keys in changes are the server's names, such as "gname", and are neither checked nor
  // translated on the way.
  object->modifyGroupDetail(changes, keeping(object, std::move(success)),
                            keeping(object, std::move(failure)));
}

void GroupsSDK::quitGroup(std::uint64_t gid, GroupIdSuccess success, Failure failure) {
  const auto groups = IMSManager::currentManager().getMyGroups();
  if (!groups) {
    if (failure) failure(notSignedIn());
    return;
  }
  // Goes by id through the user's groups, so it needs the null check that the calls on an
  // IMSGroupObject do without.
  groups->quitGroup(gid, success, failure);
}

void GroupsSDK::dismissGroup(std::uint64_t gid, GroupIdSuccess success, Failure failure) {
  const auto groups = IMSManager::currentManager().getMyGroups();
  if (!groups) {
    if (failure) failure(notSignedIn());
    return;
  }
  groups->dismissGroup(gid, success, failure);
}

void GroupsSDK::postNotice(const IMSGroup& group, const std::string& content,
                           std::function<void(const IMSGroupNotice&)> success, Failure failure) {
  const auto object = IMSGroupObject::init(group);
  object->postNotice(content, keeping(object, std::move(success)), keeping(object, std::move(failure)));
}

void GroupsSDK::inviteMembers(const IMSGroup& group, const std::vector<std::uint64_t>& uids,
                              std::function<void(const plat::Value&)> success, Failure failure) {
  plat::Value::Array list;
  // uint64_t is unsigned long on some platforms and unsigned long long on others; the cast gives
  // Value the same type on each. Staying unsigned also keeps ids above the signed 64-bit range
  // intact. An empty uids still sends a request, with an empty array.
  for (const auto uid : uids)
    list.emplace_back(static_cast<unsigned long long>(uid));
  const auto object = IMSGroupObject::init(group);
  object->inviteMembers(plat::Value(std::move(list)), keeping(object, std::move(success)),
                        keeping(object, std::move(failure)));
}

void GroupsSDK::getNoticeByPage(const IMSGroup& group, std::uint32_t offset, std::uint32_t size,
                                std::function<void(const std::vector<IMSGroupNotice>&, bool more)> success,
                                Failure failure) {
  const auto object = IMSGroupObject::init(group);
  // The notices reach success by const reference, as keeping passes its arguments; copy them if
  // they are needed after the callback returns.
  object->getNoticeByPage(offset, size, keeping(object, std::move(success)),
                          keeping(object, std::move(failure)));
}

void GroupsSDK::deleteGroupNotice(const IMSGroup& group, std::uint32_t noticeId,
                                  std::function<void()> success, Failure failure) {
  const auto object = IMSGroupObject::init(group);
  // success takes no arguments, so keeping's argument pack is simply empty here.
  object->deleteGroupNotice(noticeId, keeping(object, std::move(success)),
                            keeping(object, std::move(failure)));
}

void GroupsSDK::modifyGroupNotice(const IMSGroupNotice& notice, const std::string& content,
                                  std::function<void(const IMSGroupNotice&)> success, Failure failure) {
  // notice is const, so the operation works on a shared copy. The success handler captures that
  // copy, which keeps it alive until the answer comes; the caller's own notice keeps its old text.
  const auto changed = std::make_shared<IMSGroupNotice>(notice);
  IMSGroupNoticeOperations::modifyGroupNotice(
      changed, content,
      [changed, success] {
        // The operation's success carries no notice, so the changed copy is what the caller gets.
        if (success) success(*changed);
      },
      [failure](const plat::Error& error) {
        if (failure) failure(error);
      });
}

void GroupsSDK::setGroupAvatar(const IMSGroup& group, const plat::Image& image,
                               std::function<void(const plat::Image&)> success, Failure failure) {
  const auto object = IMSGroupObject::init(group);
  // Use the image that success receives for display; it need not be the one passed in.
  object->setGroupAvatar(image, keeping(object, std::move(success)), keeping(object, std::move(failure)));
}

std::string GroupsSDK::groupAvatarUrl(const IMSGroup& group) {
  // No callback is involved, so the temporary object only has to live to the end of this
  // statement, by which time the text has been copied out.
  return IMSGroupObject::init(group)->groupAvatarUrl();
}
