// The friend facade's local list changes and its operations on the friend service.

#include <algorithm>

#include "foundation/ZXULog.h"
#include "im/sdk/contacts/HTTPOperationHelper.h"
#include "im/sdk/contacts/IMSFriendResources.h"
#include "im/sdk/contacts/IMSMyFriends.h"
#include "im/sdk/contacts/IMSTagsDao.h"
#include "im/sdk/db/addressbook/IMFriendDao.h"
#include "platform/base/Text.h"

namespace {

void fail(const IMSMyFriends::Failure& failure, const plat::Error& error) {
  if (failure) failure(error);
}

// Counts stop at 0: a count that was never loaded must not wrap round to a huge one.
void lower(std::uint32_t& count) {
  if (count > 0) --count;
}

}  // namespace

void IMSMyFriends::friendListAddObject(const IMSFriend& contact) {
  std::lock_guard lock(mutex_);
  if (!friendList_ || getFiendByUri(contact.uri)) return;
  friendList_->push_back(contact);
  ++friendCount_;
  if (sources_.friendDao) sources_.friendDao->saveFriend(contact, 0);
  if (!friendGroupList_) return;
  for (auto& group : *friendGroupList_) {
    if (group.friendGroupId != contact.friendGroupId) continue;
    ++group.friendAmount;
    if (sources_.friendDao) sources_.friendDao->updateFriendGroup(group);
    break;
  }
}

void IMSMyFriends::removeFriendByUri(const std::string& uri) {
  std::lock_guard lock(mutex_);
  if (!friendList_) return;
  const auto it =
      std::find_if(friendList_->begin(), friendList_->end(), [&](const auto& f) { return f.uri == uri; });
  if (it == friendList_->end()) return;
  const std::uint32_t groupId = it->friendGroupId;
  friendList_->erase(it);
  if (sources_.friendDao) sources_.friendDao->deleteFriendByUri(uri);
  lower(friendCount_);
  if (!friendGroupList_) return;
  for (auto& group : *friendGroupList_) {
    if (group.friendGroupId != groupId) continue;
    lower(group.friendAmount);
    if (sources_.friendDao) sources_.friendDao->updateFriendGroup(group);
    break;
  }
}

void IMSMyFriends::updateFriend(const IMSFriend& contact) {
  std::lock_guard lock(mutex_);
  IMSFriend* known = nullptr;
  if (friendList_) {
    for (auto& f : *friendList_) {
      if (f.uri == contact.uri) {
        known = &f;
        break;
      }
    }
  }
  if (!known) {
    ZXU_LOG_INFO("好友不存在");
    return;
  }
  const std::uint32_t oldGroup = known->friendGroupId;
  known->remarkName = contact.remarkName;
  known->remarkNameFullSequencer = contact.remarkNameFullSequencer;
  known->remarkNameSimpleSequencer = contact.remarkNameSimpleSequencer;
  known->friendGroupId = contact.friendGroupId;
  if (oldGroup != contact.friendGroupId && friendGroupList_) {
    for (auto& group : *friendGroupList_) {
      if (group.friendGroupId == oldGroup) {
        lower(group.friendAmount);
      } else if (group.friendGroupId == contact.friendGroupId) {
        ++group.friendAmount;
      } else {
        continue;
      }
      if (sources_.friendDao) sources_.friendDao->updateFriendGroup(group);
    }
  }
  if (sources_.friendDao) sources_.friendDao->saveFriend(contact, 0);
}

void IMSMyFriends::updateFriend(const std::string& uri, std::uint32_t groupId) {
  std::lock_guard lock(mutex_);
  if (!friendList_) return;
  for (auto& f : *friendList_) {
    if (f.uri == uri) return void(f.friendGroupId = groupId);
  }
}

void IMSMyFriends::updateFriend(const std::string& uri, const std::string& name,
                                const std::string& fullSequencer, const std::string& simpleSequencer) {
  std::lock_guard lock(mutex_);
  if (!friendList_) return;
  for (auto& f : *friendList_) {
    if (f.uri != uri) continue;
    f.remarkName = name;
    f.remarkNameFullSequencer = fullSequencer;
    f.remarkNameSimpleSequencer = simpleSequencer;
    return;
  }
}

void IMSMyFriends::addFriendGroup(const IMSFriendGroup& group) {
  std::lock_guard lock(mutex_);
  if (!friendGroupList_ || getFriendGroupByFrdGrpId(group.friendGroupId)) return;
  friendGroupList_->push_back(group);
  ++friendGroupCount_;
  if (sources_.friendDao) sources_.friendDao->saveFriendGroup(group, 0);
}

void IMSMyFriends::removeFriendGroupByFriendGroupId(std::uint32_t id) {
  std::lock_guard lock(mutex_);
  if (!friendGroupList_) return;
  const auto it = std::find_if(friendGroupList_->begin(), friendGroupList_->end(),
                               [id](const auto& g) { return g.friendGroupId == id; });
  if (it == friendGroupList_->end()) return;
  friendGroupList_->erase(it);
  lower(friendGroupCount_);
  if (sources_.friendDao) sources_.friendDao->deleteFriendGroupById(id);
}

void IMSMyFriends::updateFriendGroup(std::uint32_t id, const std::string& name,
                                     const std::string& fullSequencer, const std::string& simpleSequencer) {
  std::lock_guard lock(mutex_);
  if (!friendGroupList_) return;
  for (auto& group : *friendGroupList_) {
    if (group.friendGroupId != id) continue;
    group.name = name;
    group.nameFullSequence = fullSequencer;
    group.nameSimpleSequence = simpleSequencer;
    return;
  }
}

void IMSMyFriends::addBlackListByUri(const std::string& uri) {
  std::lock_guard lock(mutex_);
  if (!blackList_ || std::find(blackList_->begin(), blackList_->end(), uri) != blackList_->end()) return;
  blackList_->push_back(uri);
  ++blackCount_;
  if (sources_.friendDao) sources_.friendDao->saveBlackListMember(uri, 0);
}

void IMSMyFriends::removeblackListByUri(const std::string& uri) {
  std::lock_guard lock(mutex_);
  if (!blackList_) return;
  // The count follows the entries actually removed, so it cannot drift below the list.
  if (std::erase(*blackList_, uri) != 0) lower(blackCount_);
  if (sources_.friendDao) sources_.friendDao->removeBlackListByUri(uri);
}

void IMSMyFriends::addMyNewFriendRequest(const IMSFriendRequest& request) {
  std::lock_guard lock(mutex_);
  if (!myNewFriendList_ || getFriendRequestByUri(request.requestUri)) return;
  myNewFriendList_->push_back(request);
}

void IMSMyFriends::removeFriendRequestByUri(const std::string& uri) {
  std::lock_guard lock(mutex_);
  if (!myNewFriendList_) return;
  const auto it = std::find_if(myNewFriendList_->begin(), myNewFriendList_->end(),
                               [&](const auto& r) { return r.requestUri == uri; });
  if (it != myNewFriendList_->end()) myNewFriendList_->erase(it);
}

// Server operations.

void IMSMyFriends::addFriend(IMSFriendRequest request, const Done& success, const Failure& failure) {
  if (request.requestUri == currentUri_)
    return fail(failure, HTTPOperationHelper::errorWithCode("IMSDK/FRIEND_ADD_SELF"));
  auto dao = std::make_shared<IMSFriendRequestDao>();
  dao->postAsynchronous(
      plat::Value::dictionary(
          {{"tag_id", request.friendGroupId}, {"uri", request.requestUri}, {"message", request.note}}),
      plat::Value::dictionary({{"policy", "friend_without_approval"}}), nullptr,
      [dao, success](const plat::Value&) {
        if (success) success();
      },
      [dao, failure](const plat::Error& error) { fail(failure, HTTPOperationHelper::errorWith(error)); });
}

void IMSMyFriends::removeFriend(const std::string& uri, const Done& success, const Failure& failure) {
  auto dao = std::make_shared<IMSFriendsDao>();
  dao->deleteAsynchronous(
      plat::Value::dictionary({{"objectUri", uri}}), nullptr,
      [dao, weak = weak_from_this(), uri, success](const plat::Value&) {
        if (const auto self = weak.lock()) self->removeFriendByUri(uri);
        if (success) success();
      },
      [dao, failure](const plat::Error& error) { fail(failure, error); });
}

void IMSMyFriends::approveFriendRequest(const std::string& uri, bool accept, std::uint32_t friendGroup,
                                        const Done& success, const Failure& failure) {
  auto dao = std::make_shared<IMSFriendRequestDao>();
  dao->patchAsynchronous(
      plat::Value::dictionary({{"tag_id", friendGroup}}),
      plat::Value::dictionary({{"objectUri", uri}, {"approval", accept ? 0U : 1U}}), nullptr,
      [dao, weak = weak_from_this(), uri, accept, success](const plat::Value& answer) {
        const auto self = weak.lock();
        if (self && accept) {
          if (const auto contact = IMSFriend::fromJSON(answer)) self->addFriend(*contact);
          self->removeFriendRequestByUri(uri);
        }
        if (success) success();
      },
      [dao, failure](const plat::Error& error) { fail(failure, error); });
}

void IMSMyFriends::addBlackList(const std::string& uri, const Done& success, const Failure& failure) {
  auto dao = std::make_shared<IMSBlacklistDao>();
  dao->postAsynchronous(
      plat::Value::dictionary({{"uri", uri}}), plat::Value::dictionary(), nullptr,
      [dao, weak = weak_from_this(), uri, success](const plat::Value&) {
        if (const auto self = weak.lock()) {
          self->removeFriendByUri(uri);
          self->addBlackListByUri(uri);
        }
        if (success) success();
      },
      [dao, failure](const plat::Error& error) { fail(failure, error); });
}

void IMSMyFriends::removeBlackList(const std::string& uri, const Done& success, const Failure& failure) {
  auto dao = std::make_shared<IMSBlacklistDao>();
  dao->deleteAsynchronous(
      plat::Value::dictionary({{"objectUri", uri}}), nullptr,
      [dao, weak = weak_from_this(), uri, success](const plat::Value&) {
        if (const auto self = weak.lock()) self->removeblackListByUri(uri);
        if (success) success();
      },
      [dao, failure](const plat::Error& error) { fail(failure, error); });
}

std::optional<std::string> IMSMyFriends::invalidFriendGroupName(const std::string& name) const {
  if (name.empty()) return "IMSDK/TAG_NAME_NULL";
  if (plat::text::utf16Length(name) > kMaxFriendGroupNameLength) return "IMSDK/TAG_NAME_LENGTH_LIMIT";
  std::lock_guard lock(mutex_);
  if (friendGroupList_ && std::any_of(friendGroupList_->begin(), friendGroupList_->end(),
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
      plat::Value::dictionary({{"title", name}}), plat::Value::dictionary(), nullptr,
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
      plat::Value::dictionary({{"objectUri", id}}), nullptr,
      [dao, weak = weak_from_this(), id, success](const plat::Value&) {
        if (const auto self = weak.lock()) self->removeFriendGroupByFriendGroupId(id);
        if (success) success();
      },
      [dao, failure](const plat::Error& error) { fail(failure, error); });
}

void IMSMyFriends::getOrgPolicy(const std::function<void(const std::vector<IMSOrgPolicy>&)>& success,
                                const Failure& failure) {
  {
    std::lock_guard lock(mutex_);
    if (orgPolicy_) {
      if (success) success(*orgPolicy_);
      return;
    }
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
            IMSOrgPolicyDao().get(plat::Value::dictionary({{"org_id", org}}), nullptr, &error);
        std::vector<IMSOrgPolicy> policies;
        for (const auto& item : answer["items"].arrayItems()) {
          if (auto policy = IMSOrgPolicy::fromJSON(item)) policies.push_back(std::move(*policy));
        }
        if (error) {
          if (completion) completion(std::nullopt, error);
          return;
        }
        if (const auto self = weak.lock()) {
          std::lock_guard lock(self->mutex_);
          self->orgPolicy_ = policies;
        }
        if (completion) completion(policies, {});
      });
}
