// The friend facade's local list changes and its operations on the friend service.

#include <algorithm>

#include "foundation/ZXULog.h"
#include "im/sdk/contacts/HTTPOperationHelper.h"
#include "im/sdk/contacts/IMSAnswerShapes.h"
#include "im/sdk/contacts/IMSFriendResources.h"
#include "im/sdk/contacts/IMSMyFriends.h"
#include "im/sdk/contacts/IMSTagsDao.h"
#include "im/sdk/contacts/MyFriendCoreMessageHandle.h"
#include "im/sdk/db/addressbook/IMFriendDao.h"
#include "platform/base/Text.h"

namespace {

// An approved request answers the new friend, who has an address.
bool namesAFriend(const IMSFriend& contact) {
  return !contact.uri.empty();
}

void fail(const IMSMyFriends::Failure& failure, const plat::Error& error) {
  if (failure) failure(error);
}

// Counts stop at 0: a count that was never loaded must not wrap round to a huge one.
template <class Count>
void lower(Count& count) {
  if (count > 0) --count;
}

// A notice's change that the table did not take stays in memory; the stored revision did not
// move with it, so the next sync brings the change again and writes it.
void unwritten(bool written, const char* what) {
  if (!written) ZXU_LOG_ERROR("{} not written to the address book; the next sync brings it again", what);
}

}  // namespace

bool IMSMyFriends::friendListAddObject(const IMSFriend& contact) {
  auto lists = lists_.lock();
  lists->removedDuringReload.erase(contact.uri);
  if (!lists->friendList || std::any_of(lists->friendList->begin(), lists->friendList->end(),
                                        [&](const auto& f) { return f.uri == contact.uri; }))
    return true;
  lists->friendList->push_back(contact);
  ++lists->friendCount;
  bool written = !sources_.friendDao || sources_.friendDao->saveFriend(contact, 0);
  if (!lists->friendGroupList) return written;
  for (auto& group : *lists->friendGroupList) {
    if (group.friendGroupId != contact.friendGroupId) continue;
    ++group.friendAmount;
    if (sources_.friendDao && !sources_.friendDao->updateFriendGroup(group)) written = false;
    break;
  }
  return written;
}

void IMSMyFriends::removeFriendByUri(const std::string& uri) {
  {
    auto lists = lists_.lock();
    lists->removedDuringReload.insert(uri);
    if (lists->friendList) return removeListedFriend(*lists, uri);
  }
  // The list is not in memory: the stored row goes all the same, and the group counts are worked
  // out again from the table.
  if (!sources_.friendDao) return;
  unwritten(sources_.friendDao->deleteFriendByUri(uri), "friend removal");
  updateFriendGroupAmount();
}

void IMSMyFriends::removeListedFriend(Lists& lists, const std::string& uri) {
  const auto it = std::find_if(lists.friendList->begin(), lists.friendList->end(),
                               [&](const auto& f) { return f.uri == uri; });
  if (it == lists.friendList->end()) return;
  const std::uint32_t groupId = it->friendGroupId;
  lists.friendList->erase(it);
  if (sources_.friendDao) unwritten(sources_.friendDao->deleteFriendByUri(uri), "friend removal");
  lower(lists.friendCount);
  if (!lists.friendGroupList) return;
  for (auto& group : *lists.friendGroupList) {
    if (group.friendGroupId != groupId) continue;
    lower(group.friendAmount);
    if (sources_.friendDao) unwritten(sources_.friendDao->updateFriendGroup(group), "friend-group count");
    break;
  }
}

bool IMSMyFriends::updateFriend(const IMSFriend& contact) {
  auto lists = lists_.lock();
  IMSFriend* known = nullptr;
  if (lists->friendList) {
    for (auto& f : *lists->friendList) {
      if (f.uri == contact.uri) {
        known = &f;
        break;
      }
    }
  }
  if (!known) {
    ZXU_LOG_INFO("好友不存在");
    return true;
  }
  const std::uint32_t oldGroup = known->friendGroupId;
  known->remarkName = contact.remarkName;
  known->remarkNameFullSequencer = contact.remarkNameFullSequencer;
  known->remarkNameSimpleSequencer = contact.remarkNameSimpleSequencer;
  known->friendGroupId = contact.friendGroupId;
  if (oldGroup != contact.friendGroupId && lists->friendGroupList) {
    for (auto& group : *lists->friendGroupList) {
      if (group.friendGroupId == oldGroup) {
        lower(group.friendAmount);
      } else if (group.friendGroupId == contact.friendGroupId) {
        ++group.friendAmount;
      } else {
        continue;
      }
      if (sources_.friendDao) unwritten(sources_.friendDao->updateFriendGroup(group), "friend-group count");
    }
  }
  return !sources_.friendDao || sources_.friendDao->saveFriend(contact, 0);
}

void IMSMyFriends::updateFriend(const std::string& uri, std::uint32_t groupId) {
  auto lists = lists_.lock();
  if (!lists->friendList) return;
  for (auto& f : *lists->friendList) {
    if (f.uri == uri) return void(f.friendGroupId = groupId);
  }
}

void IMSMyFriends::updateFriend(const std::string& uri, const std::string& name,
                                const std::string& fullSequencer, const std::string& simpleSequencer) {
  auto lists = lists_.lock();
  if (!lists->friendList) return;
  for (auto& f : *lists->friendList) {
    if (f.uri != uri) continue;
    f.remarkName = name;
    f.remarkNameFullSequencer = fullSequencer;
    f.remarkNameSimpleSequencer = simpleSequencer;
    return;
  }
}

void IMSMyFriends::addFriendGroup(const IMSFriendGroup& group) {
  auto lists = lists_.lock();
  if (!lists->friendGroupList ||
      std::any_of(lists->friendGroupList->begin(), lists->friendGroupList->end(),
                  [&](const auto& g) { return g.friendGroupId == group.friendGroupId; }))
    return;
  lists->friendGroupList->push_back(group);
  ++lists->friendGroupCount;
  if (sources_.friendDao) unwritten(sources_.friendDao->saveFriendGroup(group, 0), "new friend group");
}

void IMSMyFriends::removeFriendGroupByFriendGroupId(std::uint32_t id) {
  auto lists = lists_.lock();
  if (!lists->friendGroupList) return;
  const auto it = std::find_if(lists->friendGroupList->begin(), lists->friendGroupList->end(),
                               [id](const auto& g) { return g.friendGroupId == id; });
  if (it == lists->friendGroupList->end()) return;
  lists->friendGroupList->erase(it);
  lower(lists->friendGroupCount);
  if (sources_.friendDao) unwritten(sources_.friendDao->deleteFriendGroupById(id), "friend-group removal");
}

void IMSMyFriends::updateFriendGroup(std::uint32_t id, const std::string& name,
                                     const std::string& fullSequencer, const std::string& simpleSequencer) {
  auto lists = lists_.lock();
  if (!lists->friendGroupList) return;
  for (auto& group : *lists->friendGroupList) {
    if (group.friendGroupId != id) continue;
    group.name = name;
    group.nameFullSequence = fullSequencer;
    group.nameSimpleSequence = simpleSequencer;
    return;
  }
}

void IMSMyFriends::addBlackListByUri(const std::string& uri) {
  auto lists = lists_.lock();
  if (!lists->blackList ||
      std::find(lists->blackList->begin(), lists->blackList->end(), uri) != lists->blackList->end())
    return;
  lists->blackList->push_back(uri);
  ++lists->blackCount;
  if (sources_.friendDao) unwritten(sources_.friendDao->saveBlackListMember(uri, 0), "blacklist entry");
}

void IMSMyFriends::removeblackListByUri(const std::string& uri) {
  auto lists = lists_.lock();
  if (!lists->blackList) return;
  // The count follows the entries actually removed, so it cannot drift below the list.
  if (std::erase(*lists->blackList, uri) != 0) lower(lists->blackCount);
  if (sources_.friendDao) unwritten(sources_.friendDao->removeBlackListByUri(uri), "blacklist removal");
}

void IMSMyFriends::addMyNewFriendRequest(const IMSFriendRequest& request) {
  auto lists = lists_.lock();
  if (!lists->myNewFriendList ||
      std::any_of(lists->myNewFriendList->begin(), lists->myNewFriendList->end(),
                  [&](const auto& r) { return r.requestUri == request.requestUri; }))
    return;
  lists->myNewFriendList->push_back(request);
}

void IMSMyFriends::removeFriendRequestByUri(const std::string& uri) {
  auto lists = lists_.lock();
  if (!lists->myNewFriendList) return;
  const auto it = std::find_if(lists->myNewFriendList->begin(), lists->myNewFriendList->end(),
                               [&](const auto& r) { return r.requestUri == uri; });
  if (it != lists->myNewFriendList->end()) lists->myNewFriendList->erase(it);
}

// Server operations.

void IMSMyFriends::addFriend(IMSFriendRequest request, const Done& success, const Failure& failure) {
  if (request.requestUri == currentUri_)
    return fail(failure, HTTPOperationHelper::errorWithCode("IMSDK/FRIEND_ADD_SELF"));
  auto dao = std::make_shared<IMSFriendRequestDao>();
  dao->postAsynchronous(
      plat::Value::dictionary(
          {{"tag_id", request.friendGroupId}, {"uri", request.requestUri}, {"message", request.note}}),
      plat::Value::dictionary({{"policy", "friend_without_approval"}}), ims_answer::done(),
      [dao, success](const plat::Value&) {
        if (success) success();
      },
      [dao, failure](const plat::Error& error) { fail(failure, HTTPOperationHelper::errorWith(error)); });
}

void IMSMyFriends::removeFriend(const std::string& uri, const Done& success, const Failure& failure) {
  auto dao = std::make_shared<IMSFriendsDao>();
  dao->deleteAsynchronous(
      plat::Value::dictionary({{"objectUri", uri}}), ims_answer::done(),
      [dao, weak = weak_from_this(), uri, success](const plat::Value&) {
        if (const auto self = weak.lock()) {
          self->removeFriendByUri(uri);
          self->postAbout(MyFriendCoreMessageHandle::kFriendRemoved, uri);
        }
        if (success) success();
      },
      [dao, failure](const plat::Error& error) { fail(failure, error); });
}

void IMSMyFriends::approveFriendRequest(const std::string& uri, bool accept, std::uint32_t friendGroup,
                                        const Done& success, const Failure& failure) {
  auto dao = std::make_shared<IMSFriendRequestDao>();
  dao->patchAsynchronous(
      plat::Value::dictionary({{"tag_id", friendGroup}}),
      plat::Value::dictionary({{"objectUri", uri}, {"approval", accept ? 0U : 1U}}),
      accept ? ims_answer::record<IMSFriend, namesAFriend>("IMSFriend") : ims_answer::done(),
      [dao, weak = weak_from_this(), uri, accept, success](const plat::Value& answer) {
        const auto self = weak.lock();
        if (self) {
          const auto contact = accept ? IMSFriend::fromJSON(answer) : std::nullopt;
          if (contact) self->addFriend(*contact);
          // Answered either way: a declined request is no longer pending.
          self->removeFriendRequestByUri(uri);
          if (contact) self->postAbout(MyFriendCoreMessageHandle::kFriendApproved, uri);
        }
        if (success) success();
      },
      [dao, failure](const plat::Error& error) { fail(failure, error); });
}

void IMSMyFriends::addBlackList(const std::string& uri, const Done& success, const Failure& failure) {
  auto dao = std::make_shared<IMSBlacklistDao>();
  dao->postAsynchronous(
      plat::Value::dictionary({{"uri", uri}}), plat::Value::dictionary(), ims_answer::done(),
      [dao, weak = weak_from_this(), uri, success](const plat::Value&) {
        if (const auto self = weak.lock()) {
          self->removeFriendByUri(uri);
          self->addBlackListByUri(uri);
          self->postAbout(MyFriendCoreMessageHandle::kFriendRemoved, uri);
          self->postAbout(MyFriendCoreMessageHandle::kBlackListAdded, uri);
        }
        if (success) success();
      },
      [dao, failure](const plat::Error& error) { fail(failure, error); });
}

void IMSMyFriends::removeBlackList(const std::string& uri, const Done& success, const Failure& failure) {
  auto dao = std::make_shared<IMSBlacklistDao>();
  dao->deleteAsynchronous(
      plat::Value::dictionary({{"objectUri", uri}}), ims_answer::done(),
      [dao, weak = weak_from_this(), uri, success](const plat::Value&) {
        if (const auto self = weak.lock()) {
          self->removeblackListByUri(uri);
          self->postAbout(MyFriendCoreMessageHandle::kBlackListRemoved, uri);
        }
        if (success) success();
      },
      [dao, failure](const plat::Error& error) { fail(failure, error); });
}

std::optional<std::string> IMSMyFriends::invalidFriendGroupName(const std::string& name) const {
  if (name.empty()) return "IMSDK/TAG_NAME_NULL";
  if (plat::text::utf16Length(name) > kMaxFriendGroupNameLength) return "IMSDK/TAG_NAME_LENGTH_LIMIT";
  auto lists = lists_.lock();
  if (lists->friendGroupList && std::any_of(lists->friendGroupList->begin(), lists->friendGroupList->end(),
                                            [&](const auto& g) { return g.name == name; }))
    return "IMF/TAG_EXISTED";
  return std::nullopt;
}

void IMSMyFriends::createFriendGroup(const std::string& name,
                                     const std::function<void(const IMSFriendGroup&)>& success,
                                     const Failure& failure) {
  if (const auto code = invalidFriendGroupName(name))
    return fail(failure, HTTPOperationHelper::errorWithCode(*code));
  auto dao = std::make_shared<IMSTagsDao>();
  dao->postAsynchronous(
      plat::Value::dictionary({{"title", name}}), plat::Value::dictionary(),
      ims_answer::record<IMSFriendGroup>("IMSFriendGroup"),
      [dao, weak = weak_from_this(), success, failure](const plat::Value& answer) {
        const auto group = IMSFriendGroup::fromJSON(answer);
        if (!group) return fail(failure, HTTPOperationHelper::errorAddressBookException());
        if (const auto self = weak.lock()) self->addFriendGroup(*group);
        if (success) success(*group);
      },
      [dao, failure](const plat::Error& error) { fail(failure, error); });
}

void IMSMyFriends::deleteFriendGroup(std::uint32_t id, const Done& success, const Failure& failure) {
  auto dao = std::make_shared<IMSTagsDao>();
  dao->deleteAsynchronous(
      plat::Value::dictionary({{"objectUri", id}}), ims_answer::done(),
      [dao, weak = weak_from_this(), id, success](const plat::Value&) {
        if (const auto self = weak.lock()) self->removeFriendGroupByFriendGroupId(id);
        if (success) success();
      },
      [dao, failure](const plat::Error& error) { fail(failure, error); });
}

void IMSMyFriends::getOrgPolicy(const std::function<void(const std::vector<IMSOrgPolicy>&)>& success,
                                const Failure& failure) {
  if (const auto cached = lists_.get(&Lists::orgPolicy)) {
    if (success) success(*cached);
    return;
  }
  getOrgPolicy([success, failure](std::optional<std::vector<IMSOrgPolicy>> policies, plat::Error error) {
    plat::DispatchQueue::main()->async([success, failure, policies = std::move(policies), error] {
      if (error || !policies) return fail(failure, error);
      if (success) success(*policies);
    });
  });
}

void IMSMyFriends::getOrgPolicy(
    std::function<void(std::optional<std::vector<IMSOrgPolicy>>, plat::Error)> completion) {
  const auto org = sources_.organisationId ? sources_.organisationId() : std::nullopt;
  if (!org) {
    if (completion) completion(std::nullopt, HTTPOperationHelper::errorAddressBookException());
    return;
  }
  plat::DispatchQueue::global(plat::DispatchQueue::Priority::Low)
      ->async([weak = weak_from_this(), org = *org, completion = std::move(completion)] {
        plat::Error error;
        const plat::Value answer =
            IMSOrgPolicyDao().get(plat::Value::dictionary({{"org_id", org}}),
                                  ims_answer::page<IMSOrgPolicy>("IMSOrgPolicy page"), &error);
        std::vector<IMSOrgPolicy> policies;
        for (const auto& item : answer["items"].arrayItems()) {
          if (auto policy = IMSOrgPolicy::fromJSON(item)) policies.push_back(std::move(*policy));
        }
        if (error) {
          if (completion) completion(std::nullopt, error);
          return;
        }
        if (const auto self = weak.lock()) {
          self->lists_.set(&Lists::orgPolicy, policies);
        }
        if (completion) completion(policies, {});
      });
}
