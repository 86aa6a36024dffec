#include "im/sdk/contacts/IMSGroupObject.h"

#include <cmath>
#include <exception>
#include <typeinfo>

#include "foundation/ZXULog.h"
#include "foundation/ZXUWriteAnswer.h"
#include "im/sdk/contacts/HTTPOperationHelper.h"
#include "im/sdk/contacts/IMSAnswerShapes.h"
#include "im/sdk/contacts/IMSGroupResources.h"
#include "im/sdk/contacts/model/IMSEntityGroupSession.h"
#include "im/sdk/db/addressbook/IMGroupInfoDao.h"
#include "platform/base/Text.h"
#include "platform/dispatch/DispatchQueue.h"

namespace {

// A posted notice is one the service numbered: an answer without its id is no notice.
bool namesANotice(const IMSGroupNotice& notice) {
  return notice.noticeId != 0;
}

void logException(const std::exception& exception) {
  ZXU_LOG_ERROR("exception name={}", typeid(exception).name());
  ZXU_LOG_ERROR("exception reason={}", exception.what());
}

void fail(const IMSGroupObject::Failure& failure, const plat::Error& error) {
  if (failure) failure(error);
}

void failWithCode(const IMSGroupObject::Failure& failure, const std::string& code) {
  fail(failure, HTTPOperationHelper::errorWithCode(code));
}

plat::Value groupParams(std::uint64_t gid) {
  return plat::Value::dictionary({{"objectUri", std::to_string(gid)}});
}

}  // namespace

std::shared_ptr<IMSGroupObject> IMSGroupObject::create(IMSGroup group, std::uint64_t uid,
                                                       std::shared_ptr<IMGroupInfoDB> groupDB,
                                                       std::shared_ptr<IMGroupMemberDao> groupMemberDB,
                                                       std::weak_ptr<IMSMyGroups> myGroups) {
  return std::make_shared<IMSGroupObject>(std::move(group), uid, std::move(groupDB), std::move(groupMemberDB),
                                          std::move(myGroups));
}

IMSGroupObject::IMSGroupObject(IMSGroup group, std::uint64_t uid, std::shared_ptr<IMGroupInfoDB> groupDB,
                               std::shared_ptr<IMGroupMemberDao> groupMemberDB,
                               std::weak_ptr<IMSMyGroups> myGroups)
    : uid_(uid),
      uri_(std::to_string(uid)),
      groupDB_(std::move(groupDB)),
      groupMemberDB_(std::move(groupMemberDB)),
      myGroups_(std::move(myGroups)) {
  state_.set(&State::group, std::move(group));
}

IMSGroup IMSGroupObject::group() const {
  return state_.get(&State::group);
}

std::uint64_t IMSGroupObject::groupId() const {
  return state_.with([](const State& s) { return s.group.groupId; });
}

std::string IMSGroupObject::name() const {
  return state_.with([](const State& s) { return s.group.name; });
}

std::int64_t IMSGroupObject::role() const {
  return state_.with([](const State& s) { return s.group.role; });
}

void IMSGroupObject::setRole(std::int64_t role) {
  state_.with([role](State& s) { s.group.role = role; });
}

std::int64_t IMSGroupObject::messageConfig() const {
  return state_.with([](const State& s) { return s.group.messageConfig; });
}

void IMSGroupObject::setMessageConfig(std::int64_t config) {
  state_.with([config](State& s) { s.group.messageConfig = config == 0 ? 11 : config; });
}

std::int64_t IMSGroupObject::tag() const {
  return state_.with([](const State& s) { return s.group.tag; });
}

bool IMSGroupObject::isMyGroup() const {
  return state_.get(&State::isMyGroup);
}

void IMSGroupObject::setIsMyGroup(bool isMyGroup) {
  state_.set(&State::isMyGroup, isMyGroup);
}

std::uint64_t IMSGroupObject::sessionExpiredTime() const {
  return state_.get(&State::sessionExpiredTime);
}

plat::Value IMSGroupObject::session() const {
  return state_.get(&State::session);
}

bool IMSGroupObject::deniedAsNonMember(const Failure& failure) const {
  if (isMyGroup()) return false;
  failWithCode(failure, kNotMemberDenied);
  return true;
}

void IMSGroupObject::refreshFromRow() {
  if (!groupDB_) return;
  if (const auto row = groupDB_->getGroupByGroupId(groupId())) {
    setMessageConfig(row->messageConfig);
    setRole(row->role);
  }
}

plat::Value IMSGroupObject::withUserSettings(plat::Value answer) const {
  answer.set("cfg", messageConfig());
  answer.set("role", role());
  return answer;
}

std::string IMSGroupObject::imageType(const std::string& data) {
  return !data.empty() && static_cast<unsigned char>(data[0]) == 0xFF ? "jpg" : "";
}

// --- message configuration -------------------------------------------------------------------

void IMSGroupObject::setGroupMessageConfig(std::int64_t config, std::function<void(std::int64_t)> success,
                                           Failure failure) {
  if (deniedAsNonMember(failure)) return;
  if (config < 10 || config > 13) return failWithCode(failure, HTTPOperationHelper::kInvalidArgument);
  try {
    const std::uint64_t gid = groupId();
    auto dao = std::make_shared<IMSEntitiesGroupsDao>();
    std::weak_ptr<IMSGroupObject> weak = weak_from_this();
    dao->patchAsynchronous(
        plat::Value::dictionary({{"cfg_mobile", config}}),
        plat::Value::dictionary({{"objectUri", uri_}, {"groupId", std::to_string(gid)}}), ims_answer::done(),
        [weak, config, gid, success](const plat::Value&) {
          const auto self = weak.lock();
          if (!self) return;
          self->setMessageConfig(config);
          if (self->groupDB_)
            ZXU_LOG_IF_NOT_WRITTEN(self->groupDB_->saveGroupMesssageConfig(self->messageConfig(), gid),
                                   "the next group sync writes it again");
          if (success) success(self->messageConfig());
        },
        [failure](const plat::Error& error) { fail(failure, HTTPOperationHelper::errorWith(error)); });
  } catch (const std::exception& exception) {
    logException(exception);
    fail(failure, HTTPOperationHelper::errorAddressBookException());
  }
}

// --- detail ----------------------------------------------------------------------------------

void IMSGroupObject::queryDetail(ValueSuccess success, Failure failure) {
  try {
    auto dao = std::make_shared<IMSGroupsDao>();
    dao->getAsynchronous(
        groupParams(groupId()), ims_answer::record<GroupDetail>("GroupDetail"),
        [success](const plat::Value& answer) {
          if (success) success(answer);
        },
        [failure](const plat::Error& error) { fail(failure, HTTPOperationHelper::errorWith(error)); });
  } catch (const std::exception& exception) {
    logException(exception);
    fail(failure, HTTPOperationHelper::errorAddressBookException());
  }
}

std::optional<GroupDetail> IMSGroupObject::queryDetailSync() {
  try {
    IMSGroupsDao dao;
    plat::Error error;
    const plat::Value answer =
        dao.get(groupParams(groupId()), ims_answer::record<GroupDetail>("GroupDetail"), &error);
    if (error) return std::nullopt;
    return GroupDetail::fromJSON(answer);
  } catch (const std::exception& exception) {
    ZXU_LOG_ERROR("{}", exception.what());
    return std::nullopt;
  }
}

bool IMSGroupObject::saveGroupToDBAfterQuery() {
  if (!groupDB_) return false;
  auto stored = groupDB_->getGroupDetailByGroupId(groupId());
  if (!stored) return false;
  if (const auto fresh = queryDetailSync()) {
    ZXU_LOG_IF_NOT_WRITTEN(groupDB_->saveGroupDetail(*fresh), "the next group sync writes it again");
    return true;
  }
  stored->setCreateTime(0);
  ZXU_LOG_IF_NOT_WRITTEN(groupDB_->saveGroupDetail(*stored), "the next group sync writes it again");
  return false;
}

plat::Value IMSGroupObject::groupDetailToDictionary(const GroupDetail& detail) {
  return plat::Value::dictionary({
      {"tag", detail.categoryId},
      {"owner_uri", detail.createUri},
      {"create_time", detail.strTime().value_or("")},
      {"gid", static_cast<unsigned long long>(detail.gid)},
      {"gname", detail.name},
      {"introduction", detail.introduction},
      {"request_policy", detail.joinPerm},
      {"level", detail.level},
      {"member_limit", detail.memberMaxNumber},
      {"member_num", detail.memberNumber},
      {"membertime", detail.memberUpdateTime},
      {"notice", detail.notice},
      {"status", 0},
      {"invite_policy", detail.invitePolicy},
      {"gno", detail.gNo},
  });
}

void IMSGroupObject::getGroupExtInfo(ValueSuccess success, Failure failure) {
  if (groupDB_ && !groupDB_->getGroupNameByGid(groupId())) setIsMyGroup(false);
  if (!isMyGroup()) return queryDetail(std::move(success), std::move(failure));

  auto self = shared_from_this();
  plat::DispatchQueue::global(plat::DispatchQueue::Priority::Low)->async([self, success, failure] {
    self->refreshFromRow();
    const auto stored =
        self->groupDB_ ? self->groupDB_->getGroupDetailByGroupId(self->groupId()) : std::nullopt;
    if (stored) {
      plat::Value answer = self->withUserSettings(groupDetailToDictionary(*stored));
      plat::DispatchQueue::main()->async([success, answer] {
        if (success) success(answer);
      });
      return;
    }
    self->queryDetail(
        [self, success](const plat::Value& answer) {
          if (auto detail = GroupDetail::fromJSON(answer)) {
            detail->cfg = static_cast<std::int32_t>(self->messageConfig());
            detail->grade = static_cast<std::int32_t>(self->role());
            if (detail->gid == 0) detail->gid = self->groupId();
            if (self->groupDB_)
              ZXU_LOG_IF_NOT_WRITTEN(self->groupDB_->saveGroupDetail(*detail),
                                     "the next group sync writes it again");
          }
          if (success) success(self->withUserSettings(answer));
        },
        failure);
  });
}

void IMSGroupObject::getGroupExtInfoByKeys(const plat::Value& keys, ValueSuccess success, Failure failure) {
  std::vector<std::string> names;
  for (const auto& key : keys.arrayItems()) {
    if (!key.isString()) return failWithCode(failure, HTTPOperationHelper::kInvalidArgument);
    names.push_back(*key.asString());
  }
  if (names.empty()) return failWithCode(failure, HTTPOperationHelper::kInvalidArgument);
  getGroupExtInfo(
      [names, success](const plat::Value& info) {
        plat::Value picked = plat::Value::dictionary();
        for (const auto& name : names) {
          if (info.contains(name)) picked.set(name, info[name]);
        }
        if (success) success(picked);
      },
      std::move(failure));
}

// --- share session ---------------------------------------------------------------------------

void IMSGroupObject::saveGroupSession(const plat::Value& session) {
  if (session.isNull()) return;
  const auto now = static_cast<std::uint64_t>(std::floor(plat::Date::now().secondsSince1970));
  const std::uint64_t expiry = now + static_cast<std::uint32_t>(session["expires"].unsignedLongLongValue());
  if (groupDB_)
    ZXU_LOG_IF_NOT_WRITTEN(groupDB_->saveGroupSession(session.toJSON(), expiry, groupId()),
                           "the next group sync writes it again");
  state_.with([&](State& s) {
    s.sessionExpiredTime = expiry;
    s.session = session;
  });
}

std::optional<plat::Value> IMSGroupObject::getSessionFromCacheAndDB() {
  if (!groupDB_) return std::nullopt;
  const auto text = groupDB_->getSessionByGroupId(groupId());
  if (!text || text->empty()) return std::nullopt;
  plat::Value parsed = plat::Value::fromJSON(*text);
  if (!parsed.isDictionary()) return std::nullopt;
  state_.set(&State::session, parsed);
  return parsed;
}

void IMSGroupObject::getGroupShareContentSession(ValueSuccess success, Failure failure) {
  if (auto stored = getSessionFromCacheAndDB()) {
    if (success) success(*stored);
    return;
  }
  try {
    auto dao = std::make_shared<IMSGroupsSessionDao>();
    std::weak_ptr<IMSGroupObject> weak = weak_from_this();
    dao->postAsynchronous(
        plat::Value(), groupParams(groupId()),
        ims_answer::record<IMSEntityGroupSession>("IMSEntityGroupSession"),
        [weak, success](const plat::Value& answer) {
          if (const auto self = weak.lock()) self->saveGroupSession(answer);
          if (success) success(answer);
        },
        [failure](const plat::Error& error) { fail(failure, HTTPOperationHelper::errorWith(error)); });
  } catch (const std::exception& exception) {
    ZXU_LOG_ERROR("{}", exception.what());
    fail(failure, HTTPOperationHelper::errorAddressBookException());
  }
}

std::optional<plat::Value> IMSGroupObject::getGroupSharePermission() {
  if (auto stored = getSessionFromCacheAndDB()) return stored;
  return refreshGroupSharePermission();
}

std::optional<plat::Value> IMSGroupObject::refreshGroupSharePermission(plat::Error* error) {
  try {
    IMSGroupsSessionDao dao;
    plat::Error failure;
    const plat::Value answer =
        dao.post(plat::Value(), groupParams(groupId()),
                 ims_answer::record<IMSEntityGroupSession>("IMSEntityGroupSession"), &failure);
    if (failure) {
      // The error describes the refusal, never the session itself.
      ZXU_LOG_ERROR("{}", failure.localizedDescription());
      if (error) *error = failure;
      return std::nullopt;
    }
    saveGroupSession(answer);
    return answer;
  } catch (const std::exception& exception) {
    ZXU_LOG_ERROR("{}", exception.what());
    if (error) *error = HTTPOperationHelper::errorAddressBookException();
    return std::nullopt;
  }
}

void IMSGroupObject::removeGroupShareSession() {
  state_.with([](State& s) {
    s.session = plat::Value();
    s.sessionExpiredTime = 0;
  });
  if (groupDB_)
    ZXU_LOG_IF_NOT_WRITTEN(groupDB_->removeSessionByGroupID(groupId()),
                           "the next group sync writes it again");
}

// --- detail changes and notices --------------------------------------------------------------

void IMSGroupObject::modifyGroupDetail(const plat::Value& changes, ValueSuccess success, Failure failure) {
  if (deniedAsNonMember(failure)) return;
  refreshFromRow();
  if (role() == 1 && tag() == 0) return failWithCode(failure, kNotAdminDenied);

  const std::uint64_t gid = groupId();
  const auto stored = groupDB_ ? groupDB_->getGroupDetailByGroupId(gid) : std::nullopt;
  plat::Value request = changes.isDictionary() ? changes : plat::Value::dictionary();
  if (request.contains("joinperm")) {
    const auto policy = request["joinperm"].unsignedLongLongValue();
    request.erase("joinperm");
    request.set("request_policy", static_cast<unsigned long long>(policy));
  }
  if (stored) {
    bool changed = false;
    for (const auto& [key, value] : request.dictionaryItems()) {
      if (key == "gname") {
        const std::string given = value.isString() ? *value.asString() : std::string();
        const std::string trimmed = plat::text::trimWhitespaceAndNewlines(given);
        if (trimmed.empty()) return failWithCode(failure, kGroupNameNull);
        if (plat::text::utf16Length(trimmed) > kMaxNameLength)
          return failWithCode(failure, kGroupNameLengthLimit);
        if (given != name()) changed = true;
      } else if (key == "introduction") {
        if (value.stringValue() != stored->introduction) changed = true;
      } else if (key == "request_policy") {
        if (value.unsignedLongLongValue() != static_cast<std::uint64_t>(stored->joinPerm)) changed = true;
      } else if (key == "invite_policy") {
        if (value.unsignedLongLongValue() != static_cast<std::uint64_t>(stored->invitePolicy)) changed = true;
      }
    }
    if (!changed) return failWithCode(failure, kGroupInfoSame);
  }

  try {
    auto dao = std::make_shared<IMSGroupsDao>();
    std::weak_ptr<IMSGroupObject> weak = weak_from_this();
    dao->patchAsynchronous(
        request, groupParams(gid), ims_answer::orNoBody(ims_answer::record<GroupDetail>("GroupDetail")),
        [weak, success](const plat::Value& answer) {
          const auto self = weak.lock();
          if (!self) return;
          const plat::Value completed = self->withUserSettings(answer);
          if (auto detail = GroupDetail::fromJSON(completed); detail && self->groupDB_) {
            if (detail->gid == 0) detail->gid = self->groupId();
            ZXU_LOG_IF_NOT_WRITTEN(self->groupDB_->saveGroupDetail(*detail),
                                   "the next group sync writes it again");
          }
          if (success) success(completed);
        },
        [failure](const plat::Error& error) { fail(failure, HTTPOperationHelper::errorWith(error)); });
  } catch (const std::exception& exception) {
    logException(exception);
    fail(failure, HTTPOperationHelper::errorAddressBookException());
  }
}

void IMSGroupObject::postNotice(const std::string& content,
                                std::function<void(const IMSGroupNotice&)> success, Failure failure) {
  if (deniedAsNonMember(failure)) return;
  try {
    const std::uint64_t gid = groupId();
    auto dao = std::make_shared<IMSGroupsNoticesDao>();
    std::weak_ptr<IMSGroupObject> weak = weak_from_this();
    dao->postAsynchronous(
        plat::Value::dictionary({{"content", content}}), groupParams(gid),
        ims_answer::record<IMSGroupNotice, namesANotice>("IMSGroupNotice"),
        [weak, gid, success](const plat::Value& answer) {
          const auto self = weak.lock();
          if (!self) return;
          IMSGroupNotice notice = IMSGroupNotice::fromJSON(answer).value_or(IMSGroupNotice{});
          notice.groupId = gid;
          if (self->groupDB_) {
            if (auto detail = self->groupDB_->getGroupDetailByGroupId(gid)) {
              detail->notice = notice.content;
              ZXU_LOG_IF_NOT_WRITTEN(self->groupDB_->saveGroupDetail(*detail),
                                     "the next group sync writes it again");
            }
          }
          if (success) success(notice);
        },
        [failure](const plat::Error& error) { fail(failure, HTTPOperationHelper::errorWith(error)); });
  } catch (const std::exception& exception) {
    logException(exception);
    fail(failure, HTTPOperationHelper::errorAddressBookException());
  }
}

void IMSGroupObject::getNoticeByPage(
    std::uint32_t offset, std::uint32_t size,
    std::function<void(const std::vector<IMSGroupNotice>&, bool more)> success, Failure failure) {
  if (deniedAsNonMember(failure)) return;
  try {
    const std::uint64_t gid = groupId();
    auto dao = std::make_shared<IMSGroupsNoticesDao>();
    plat::Value params = groupParams(gid);
    params.set("offset", offset);
    params.set("limit", size);
    dao->getAsynchronous(
        params, ims_answer::page<IMSGroupNotice>("IMSGroupNotice page"),
        [gid, offset, size, success](const plat::Value& answer) {
          std::vector<IMSGroupNotice> notices;
          for (const auto& item : answer["items"].arrayItems()) {
            if (auto notice = IMSGroupNotice::fromJSON(item)) {
              notice->groupId = gid;
              notices.push_back(std::move(*notice));
            }
          }
          // Summed in 64 bits: a page near the end of the 32-bit range must not wrap round.
          const bool more = std::uint64_t{offset} + size < answer["total"].unsignedLongLongValue();
          if (success) success(notices, more);
        },
        [failure](const plat::Error& error) { fail(failure, HTTPOperationHelper::errorWith(error)); });
  } catch (const std::exception& exception) {
    logException(exception);
    fail(failure, HTTPOperationHelper::errorAddressBookException());
  }
}

void IMSGroupObject::deleteGroupNotice(std::uint32_t noticeId, std::function<void()> success,
                                       Failure failure) {
  try {
    auto dao = std::make_shared<IMSGroupsNoticesDao>();
    plat::Value params = groupParams(groupId());
    params.set("noticeId", noticeId);
    dao->deleteAsynchronous(
        params, ims_answer::done(),
        [success](const plat::Value&) {
          if (success) success();
        },
        [failure](const plat::Error& error) { fail(failure, HTTPOperationHelper::errorWith(error)); });
  } catch (const std::exception& exception) {
    // A request that cannot be built is a fault of ours: report it rather than leave the caller
    // waiting for a callback that never comes.
    ZXU_LOG_ERROR("{}", exception.what());
    fail(failure, HTTPOperationHelper::errorAddressBookException());
  }
}
