#include "im/sdk/contacts/IMSMyFriends.h"

#include <algorithm>
#include <chrono>

#include "foundation/ZXULog.h"
#include "foundation/categories/ZXUDateCreated.h"
#include "im/sdk/contacts/HTTPOperationHelper.h"
#include "im/sdk/contacts/IMSAnswerShapes.h"
#include "im/sdk/contacts/IMSFriendResources.h"
#include "im/sdk/contacts/IMSSyncStep.h"
#include "im/sdk/contacts/IMSTagsDao.h"
#include "im/sdk/contacts/model/IMSEntityGroupSync.h"
#include "im/sdk/db/addressbook/IMFriendDao.h"
#include "im/sdk/db/addressbook/IMSAddressBookDB.h"
#include "platform/base/Text.h"
#include "platform/net/URLError.h"
#include "platform/notify/Reachability.h"
#include "rest/VXRExtraErrorInfo.h"

using namespace std::chrono_literals;

namespace {

struct KindInfo {
  const char* syncType;
  const char* revisionKey;
  std::int64_t businessId;
  int notice;  // 0: not announced
};

KindInfo info(IMSMyFriends::Kind kind) {
  switch (kind) {
    case IMSMyFriends::Kind::FriendGroups:
      return {"tags", "tag_rev", IMSAddressBookDB::kFriendGroups, IMSMyFriends::kNoticeFriendGroups};
    case IMSMyFriends::Kind::Friends:
      return {"friends", "friend_rev", IMSAddressBookDB::kFriendList, IMSMyFriends::kNoticeFriends};
    case IMSMyFriends::Kind::BlackList:
      return {"blacklist", "blacklist_rev", IMSAddressBookDB::kBlackList, IMSMyFriends::kNoticeBlackList};
    case IMSMyFriends::Kind::Requests:
      break;
  }
  return {"requests", "request_rev", IMSAddressBookDB::kFriendRequests, 0};
}

template <class Model>
std::vector<Model> mapItems(const std::vector<plat::Value>& items) {
  std::vector<Model> models;
  for (const auto& item : items) {
    if (auto model = Model::fromJSON(item)) models.push_back(std::move(*model));
  }
  return models;
}

// Items s .. s + n - 1 and true when s + n (32 bits) is below the length and n is not "all";
// otherwise the rest from s and false.
template <class T>
std::pair<std::vector<T>, bool> page(const std::vector<T>& list, std::uint32_t start, std::uint32_t size,
                                     bool sizeAllMeansRest) {
  // In 64 bits: a huge size must not wrap round to a page before the end.
  const std::uint64_t end = std::uint64_t{start} + size;
  const bool more = end < list.size() && !(sizeAllMeansRest && size == IMSMyFriends::kAll);
  if (start >= list.size()) return {{}, false};
  const auto first = list.begin() + start;
  return {std::vector<T>(first, more ? list.begin() + end : list.end()), more};
}

}  // namespace

std::shared_ptr<IMSMyFriends> IMSMyFriends::friendsWithSources(Sources sources) {
  auto friends = std::make_shared<IMSMyFriends>(std::move(sources));
  friends->getOrgPolicy(nullptr);
  friends->getSyncRevision();
  return friends;
}

IMSMyFriends::IMSMyFriends(Sources sources)
    : sources_(std::move(sources)),
      currentUri_(std::to_string(sources_.uid)),
      syncQueue_(plat::DispatchQueue::serial("im.friends.sync")) {}

bool IMSMyFriends::networkReachable() {
  return plat::Reachability::shared()->isReachable();
}

void IMSMyFriends::schedule(Step step, bool afterWait) {
  scheduleSyncStep(*syncQueue_, weak_from_this(), std::move(step), afterWait, syncBackoff_);
}

void IMSMyFriends::post(int notifyType) const {
  if (sources_.postNotice) sources_.postNotice(notifyType);
}

plat::Value IMSMyFriends::syncRevision() const {
  return lists_.get(&Lists::syncRevision);
}

void IMSMyFriends::applicationDidBecomeActive() {
  ZXU_LOG_DEBUG("application become active");
  getSyncRevision();
}

void IMSMyFriends::getSyncRevision() {
  ZXU_LOG_INFO("开始获取更新版本号");
  schedule([](const auto& self) { self->fetchRevision(); }, false);
}

void IMSMyFriends::fetchRevision() {
  const auto retry = [this] { schedule([](const auto& s) { s->fetchRevision(); }, true); };
  if (!networkReachable()) return retry();
  IMSSyncRevisionDao dao;
  plat::Error error;
  const plat::Value answer = dao.get(plat::Value::dictionary(), ims_answer::object(), &error);
  if (error || !answer.isDictionary()) return retry();
  syncBackoff_.reset();  // an answer: the next failure waits 1 s again
  ZXU_LOG_INFO("获取更新版本号完成");
  lists_.set(&Lists::syncRevision, answer);
  isRevisionExpired();
}

void IMSMyFriends::isRevisionExpired() {
  if (!sources_.addressBookDB) return;
  for (const Kind kind : {Kind::FriendGroups, Kind::Friends, Kind::BlackList}) {
    const auto meta = info(kind);
    const std::uint64_t stored = sources_.addressBookDB->getUpdateTime(meta.businessId);
    const std::uint64_t current = syncRevision()[meta.revisionKey].unsignedLongLongValue();
    if (stored == IMSAddressBookDB::kNoRevision) {
      schedule([kind](const auto& s) { s->fetchFullPage(kind, 0, {}); }, false);
    } else if (stored < current) {
      if (kind == Kind::FriendGroups) {
        ZXU_LOG_INFO("开始增量获取分组");
      } else if (kind == Kind::Friends) {
        ZXU_LOG_INFO("开始获取好友增量");
      } else {
        ZXU_LOG_INFO("开始获取黑名单增量");
      }
      schedule([kind, stored](const auto& s) { s->fetchChangePage(kind, stored, {}); }, false);
    } else if (stored == current) {
      loadFromDB(kind);
      post(meta.notice);
    } else {
      if (kind == Kind::FriendGroups) {
        ZXU_LOG_ERROR("tag revision error DBRevision={},syncTagRevision={}", stored, current);
      } else if (kind == Kind::Friends) {
        ZXU_LOG_ERROR("friend revision error DBRevision={},syncRevision={}", stored, current);
      } else {
        ZXU_LOG_ERROR("blacklist revision error DBRevision={},syncRevision={}", stored, current);
      }
    }
  }
}

void IMSMyFriends::loadFromDB(Kind kind) {
  const auto& dao = sources_.friendDao;
  if (!dao) return;
  auto lists = lists_.lock();
  switch (kind) {
    case Kind::FriendGroups:
      lists->friendGroupList = dao->getFriendGroupList();
      break;
    case Kind::Friends:
      lists->friendList = dao->getFriendList();
      break;
    case Kind::BlackList:
      lists->blackList = dao->getBlackList();
      break;
    case Kind::Requests:
      break;
  }
}

bool IMSMyFriends::isSyncRedundant(const plat::Error& error) {
  const auto body = VXRExtraErrorInfo::fromError(error);
  return body && body->code == kSyncRevisionRedundant;
}

void IMSMyFriends::fetchChangePage(Kind kind, std::uint64_t rev, std::vector<plat::Value> records) {
  const auto retry = [this, kind, rev, &records] {
    schedule([kind, rev, records](const auto& s) { s->fetchChangePage(kind, rev, records); }, true);
  };
  if (!networkReachable()) return retry();
  IMSSyncFriendsDao dao;
  plat::Error error;
  const plat::Value answer = dao.get(
      plat::Value::dictionary({{"syncType", info(kind).syncType}, {"rev", rev}, {"limit", kChangePageSize}}),
      ims_answer::object(), &error);
  if (error && isSyncRedundant(error)) return fetchFullPage(kind, 0, {});
  // A page that is no list of records (no items, a revision out of range) is no answer.
  const auto page = answer.isDictionary()
                        ? IMSEntityGroupSync<plat::Value>::syncModelsFromItems(answer["items"])
                        : std::nullopt;
  if (error || !page) return retry();
  syncBackoff_.reset();  // an answer: the next failure waits 1 s again
  const auto& items = answer["items"].arrayItems();
  if (!page->empty()) rev = page->back().revision;
  records.insert(records.end(), items.begin(), items.end());
  // A page without changes ends the loop as well: asking again would bring the same page.
  if (answer["e"].integerValue() != 0 || items.empty()) return applyChanges(kind, rev, records);
  schedule(
      [kind, rev, records = std::move(records)](const auto& s) { s->fetchChangePage(kind, rev, records); },
      false);
}

std::optional<std::vector<IMSMyFriends::RequestChange>> IMSMyFriends::getSyncRequests(std::uint64_t revision,
                                                                                      plat::Error* error) {
  ZXU_LOG_INFO("开始获取好友请求列表增量");
  std::vector<RequestChange> changes;
  IMSSyncFriendsDao dao;
  int failures = 0;
  ZXUBackoff backoff;
  for (int page = 0; page < kMaxChangePages;) {
    plat::Error failure;
    plat::Value answer;
    if (networkReachable()) {
      answer = dao.get(plat::Value::dictionary({{"syncType", info(Kind::Requests).syncType},
                                                {"rev", static_cast<unsigned long long>(revision)},
                                                {"limit", kChangePageSize}}),
                       ims_answer::object(), &failure);
      if (failure && isSyncRedundant(failure)) {
        getMyNewFriendListAll();
        return std::nullopt;
      }
    } else {
      failure = plat::makeURLError(plat::kURLErrorNotConnectedToInternet, "", "network unreachable");
    }
    auto records = answer.isDictionary() ? RequestChange::syncModelsFromItems(answer["items"]) : std::nullopt;
    if (failure || !records) {
      if (++failures == kMaxSyncRequestTries) {
        ZXU_LOG_ERROR("friend request changes from revision {} not fetched", revision);
        if (error) *error = failure ? failure : plat::makeURLError(plat::kURLErrorBadServerResponse, "");
        return std::nullopt;
      }
      zxu_waitOnPlatformClock(backoff.nextDelay());
      continue;
    }
    failures = 0;
    backoff.reset();
    ++page;
    // A page without changes cannot move the revision on: asking again would bring it back.
    if (records->empty()) break;
    revision = records->back().revision;
    for (auto& record : *records)
      changes.push_back(std::move(record));
    if (answer["e"].integerValue() != 0) break;
  }
  ZXU_LOG_INFO("完成获取好友请求列表增量");
  {
    auto lists = lists_.lock();
    lists->syncRevision[info(Kind::Requests).revisionKey] = static_cast<unsigned long long>(revision);
  }
  return changes;
}

std::optional<double> IMSMyFriends::timeIntervalFromISO8601DateFormatterString(const std::string& text) {
  if (const auto date = zxu_ISO8601DateFormatter().dateFromString(text)) return date->secondsSince1970;
  return std::nullopt;
}

plat::Value IMSMyFriends::stringTimeToTimeInterval(const plat::Value& times) {
  plat::Value converted = times.isDictionary() ? times : plat::Value::dictionary();
  for (const auto& [key, value] : times.dictionaryItems()) {
    if (value.isString())
      converted.set(key, timeIntervalFromISO8601DateFormatterString(*value.asString()).value_or(0));
  }
  return converted;
}

void IMSMyFriends::applyChanges(Kind kind, std::uint64_t rev, const std::vector<plat::Value>& records) {
  const auto& dao = sources_.friendDao;
  if (!dao) return;
  std::vector<plat::Value> saves;
  std::vector<plat::Value> deletes;
  // The records were read as a page already.
  const auto read = IMSEntityGroupSync<plat::Value>::syncModelsFromItems(plat::Value(records));
  for (const auto& record : read.value_or(std::vector<IMSEntityGroupSync<plat::Value>>{})) {
    if (record.action == 1 || record.action == 2) {
      saves.push_back(*record.group);
    } else if (record.action == IMSEntityGroupSync<plat::Value>::kActionDelete) {
      deletes.push_back(*record.group);
    } else {
      ZXU_LOG_ERROR("sync model error {}", record.group->toJSON());
    }
  }
  bool written = true;
  switch (kind) {
    case Kind::FriendGroups: {
      const auto groups = mapItems<IMSFriendGroup>(saves);
      std::vector<std::uint32_t> ids;
      for (const auto& group : mapItems<IMSFriendGroup>(deletes))
        ids.push_back(group.friendGroupId);
      if (!groups.empty()) written = dao->saveFriendGroupList(groups, 0);
      if (written && !ids.empty()) written = dao->deleteFriendGroupsByIds(ids);
      break;
    }
    case Kind::Friends: {
      const auto friends = mapItems<IMSFriend>(saves);
      std::vector<std::string> uris;
      for (const auto& contact : mapItems<IMSFriend>(deletes))
        uris.push_back(contact.uri);
      if (!friends.empty()) written = dao->saveFriendList(friends, 0);
      if (written && !uris.empty()) written = dao->deleteFriendsByUri(uris);
      break;
    }
    case Kind::BlackList: {
      const auto added = getBlackListFromArray(plat::Value(saves));
      const auto removed = getBlackListFromArray(plat::Value(deletes));
      if (!added.empty()) written = dao->saveBlackList(added, 0);
      if (written && !removed.empty()) written = dao->removeBLackListsByUris(removed);
      break;
    }
    case Kind::Requests:
      return;
  }
  const auto meta = info(kind);
  {
    auto lists = lists_.lock();
    lists->syncRevision[meta.revisionKey] = rev;
  }
  if (!written || !storeRevision(kind))
    ZXU_LOG_ERROR("{} changes not written; revision {} not stored", meta.syncType, rev);
  loadFromDB(kind);
  if (kind != Kind::BlackList) updateFriendGroupAmount();
  post(meta.notice);
  if (kind == Kind::FriendGroups) {
    ZXU_LOG_INFO("分组增量获取成功");
  } else if (kind == Kind::Friends) {
    ZXU_LOG_INFO("成功获取好友增量");
  } else {
    ZXU_LOG_INFO("成功获取黑名单增量");
  }
}

bool IMSMyFriends::storeRevision(Kind kind) {
  const auto meta = info(kind);
  return sources_.addressBookDB &&
         sources_.addressBookDB->saveUpdateTime(meta.businessId,
                                                syncRevision()[meta.revisionKey].unsignedLongLongValue());
}

void IMSMyFriends::getFriendGroupListAll() {
  schedule([](const auto& s) { s->fetchFullPage(Kind::FriendGroups, 0, {}); }, false);
}
void IMSMyFriends::getFriendListAll() {
  schedule([](const auto& s) { s->fetchFullPage(Kind::Friends, 0, {}); }, false);
}
void IMSMyFriends::getBlackListAll() {
  schedule([](const auto& s) { s->fetchFullPage(Kind::BlackList, 0, {}); }, false);
}
void IMSMyFriends::getMyNewFriendListAll() {
  schedule([](const auto& s) { s->fetchFullPage(Kind::Requests, 0, {}); }, false);
}

void IMSMyFriends::fetchFullPage(Kind kind, std::uint32_t offset, std::vector<plat::Value> items) {
  const auto retry = [this, kind, offset, &items] {
    schedule([kind, offset, items](const auto& s) { s->fetchFullPage(kind, offset, items); }, true);
  };
  if (!networkReachable()) return retry();
  plat::Error error;
  plat::Value answer;
  const auto params = plat::Value::dictionary({{"offset", offset}, {"limit", kFullPageSize}});
  switch (kind) {
    case Kind::FriendGroups:
      // The friend groups come in one answer.
      answer = IMSTagsDao().get(plat::Value::dictionary(), ims_answer::object(), &error);
      break;
    case Kind::Friends:
      answer = IMSFriendsDao().get(params, ims_answer::object(), &error);
      break;
    case Kind::BlackList:
      answer = IMSBlacklistDao().get(params, ims_answer::object(), &error);
      break;
    case Kind::Requests:
      answer = IMSFriendRequestDao().get(params, ims_answer::object(), &error);
      break;
  }
  if (error || !answer.isDictionary()) {
    ZXU_LOG_ERROR("{}", error.localizedDescription());
    return retry();
  }
  syncBackoff_.reset();
  const auto total = static_cast<std::uint32_t>(answer["total"].unsignedLongLongValue());
  const auto& page = answer["items"].arrayItems();
  items.insert(items.end(), page.begin(), page.end());
  // An empty page ends the list even when the total promised more.
  if (kind == Kind::FriendGroups || items.size() >= total || page.empty())
    return applyFullReload(kind, total, items);
  schedule([kind, next = offset + kFullPageSize,
            items = std::move(items)](const auto& s) { s->fetchFullPage(kind, next, items); },
           false);
}

void IMSMyFriends::applyFullReload(Kind kind, std::uint32_t total, const std::vector<plat::Value>& items) {
  const auto& dao = sources_.friendDao;
  if (kind == Kind::Requests) {
    auto lists = lists_.lock();
    lists->myNewFriendList = mapItems<IMSFriendRequest>(items);
    return;
  }
  if (!dao) return;
  bool written = false;
  switch (kind) {
    case Kind::FriendGroups: {
      const auto groups = mapItems<IMSFriendGroup>(items);
      written = dao->removeFriendGroups() && (groups.empty() || dao->saveFriendGroupList(groups, 0));
      auto lists = lists_.lock();
      lists->friendGroupCount = total;
      lists->friendGroupList = groups;
      break;
    }
    case Kind::Friends: {
      const auto friends = mapItems<IMSFriend>(items);
      written = dao->removeFriends() && (friends.empty() || dao->saveFriendList(friends, 0));
      auto lists = lists_.lock();
      lists->friendCount = total;
      lists->friendList = friends;
      break;
    }
    case Kind::BlackList: {
      const auto uris = getBlackListFromArray(plat::Value(items));
      written = dao->removeBlackList() && (uris.empty() || dao->saveBlackList(uris, 0));
      auto lists = lists_.lock();
      lists->blackCount = total;
      lists->blackList = uris;
      break;
    }
    case Kind::Requests:
      break;
  }
  const auto meta = info(kind);
  if (!written || !storeRevision(kind))
    ZXU_LOG_ERROR("{} reload not written; revision not stored", meta.syncType);
  if (kind != Kind::BlackList) updateFriendGroupAmount();
  post(meta.notice);
}

void IMSMyFriends::updateFriendGroupAmount() {
  const auto& dao = sources_.friendDao;
  if (!dao) return;
  std::map<std::uint32_t, std::uint32_t> amounts;
  for (const auto& contact : dao->getFriendList())
    ++amounts[contact.friendGroupId];
  dao->updateFriendGroupAmount(amounts);
  const auto groups = dao->getFriendGroupList();
  auto lists = lists_.lock();
  lists->friendGroupList = groups;
}

// Snapshots and lookups.

std::optional<std::vector<IMSFriend>> IMSMyFriends::friendList() const {
  return lists_.get(&Lists::friendList);
}
std::optional<std::vector<IMSFriendGroup>> IMSMyFriends::friendGroupList() const {
  return lists_.get(&Lists::friendGroupList);
}
std::optional<std::vector<std::string>> IMSMyFriends::blackList() const {
  return lists_.get(&Lists::blackList);
}
std::optional<std::vector<IMSFriendRequest>> IMSMyFriends::myNewFriendList() const {
  return lists_.get(&Lists::myNewFriendList);
}
std::uint32_t IMSMyFriends::friendCount() const {
  return lists_.get(&Lists::friendCount);
}
std::uint32_t IMSMyFriends::friendGroupCount() const {
  return lists_.get(&Lists::friendGroupCount);
}
std::uint32_t IMSMyFriends::blackCount() const {
  return lists_.get(&Lists::blackCount);
}

bool IMSMyFriends::isMyFriend(const std::string& uri) const {
  return !uri.empty() && getFiendByUri(uri).has_value();
}

bool IMSMyFriends::isInblackList(const std::string& uri) const {
  auto lists = lists_.lock();
  return !uri.empty() && lists->blackList &&
         std::find(lists->blackList->begin(), lists->blackList->end(), uri) != lists->blackList->end();
}

std::optional<std::string> IMSMyFriends::getConvidFromUri(const std::string& uri) const {
  if (const auto contact = getFiendByUri(uri)) return contact->convId;
  return std::nullopt;
}

std::optional<IMSFriend> IMSMyFriends::getFiendByUri(const std::string& uri) const {
  auto lists = lists_.lock();
  if (!lists->friendList) return std::nullopt;
  const auto it = std::find_if(lists->friendList->begin(), lists->friendList->end(),
                               [&](const auto& f) { return f.uri == uri; });
  if (it == lists->friendList->end()) return std::nullopt;
  return *it;
}

std::optional<IMSFriendGroup> IMSMyFriends::getFriendGroupByFrdGrpId(std::uint32_t id) const {
  auto lists = lists_.lock();
  if (!lists->friendGroupList) return std::nullopt;
  for (const auto& group : *lists->friendGroupList) {
    if (group.friendGroupId == id) return group;
  }
  return std::nullopt;
}

std::optional<IMSFriendRequest> IMSMyFriends::getFriendRequestByUri(const std::string& uri) const {
  auto lists = lists_.lock();
  if (!lists->myNewFriendList) return std::nullopt;
  for (const auto& request : *lists->myNewFriendList) {
    if (request.requestUri == uri) return request;
  }
  return std::nullopt;
}

std::vector<IMSFriend> IMSMyFriends::getFriendListByGroupId(std::uint32_t id) const {
  auto lists = lists_.lock();
  std::vector<IMSFriend> friends;
  if (!lists->friendList) return friends;
  std::copy_if(lists->friendList->begin(), lists->friendList->end(), std::back_inserter(friends),
               [id](const auto& f) { return f.friendGroupId == id; });
  return friends;
}

std::vector<std::string> IMSMyFriends::getBlackListFromArray(const plat::Value& items) {
  std::vector<std::string> uris;
  for (const auto& item : items.arrayItems())
    uris.push_back(item["uri"].stringValue());
  return uris;
}

// Paged reads.

void IMSMyFriends::getFriendListByPage(std::uint32_t groupId, std::uint32_t start, std::uint32_t size,
                                       const PageSuccess<IMSFriend>& success, const Failure& /*failure*/) {
  std::vector<IMSFriend> all;
  {
    auto lists = lists_.lock();
    if ((!lists->friendList || lists->friendList->empty() ||
         lists->friendList->size() != lists->friendCount) &&
        sources_.friendDao)
      lists->friendList = sources_.friendDao->getFriendList();
    if (groupId == kAll) all = lists->friendList.value_or(std::vector<IMSFriend>{});
  }
  if (groupId == kAll) {
    if (success) success(all, false);
    return;
  }
  const auto [items, more] = page(getFriendListByGroupId(groupId), start, size, true);
  if (success) success(items, more);
}

void IMSMyFriends::getBlackListByPage(std::uint32_t start, std::uint32_t size,
                                      const PageSuccess<std::string>& success, const Failure& /*failure*/) {
  std::vector<std::string> list;
  {
    auto lists = lists_.lock();
    if ((!lists->blackList || lists->blackList->empty() || lists->blackList->size() != lists->blackCount) &&
        sources_.friendDao)
      lists->blackList = sources_.friendDao->getBlackList();
    list = lists->blackList.value_or(std::vector<std::string>{});
  }
  const auto [items, more] = page(list, start, size, true);
  if (success) success(items, more);
}

void IMSMyFriends::getFriendRequestListByPage(std::uint32_t start, std::uint32_t size,
                                              const PageSuccess<IMSFriendRequest>& success,
                                              const Failure& /*failure*/) {
  const auto list = myNewFriendList();
  if (!list) {
    if (success) success({}, false);
    return;
  }
  const auto [items, more] = page(*list, start, size, false);
  if (success) success(items, more);
}

void IMSMyFriends::getFriendGroupList(const std::function<void(const std::vector<IMSFriendGroup>&)>& success,
                                      const Failure& /*failure*/) {
  std::vector<IMSFriendGroup> groups;
  {
    auto lists = lists_.lock();
    if ((!lists->friendGroupList || lists->friendGroupList->empty()) && sources_.friendDao)
      lists->friendGroupList = sources_.friendDao->getFriendGroupList();
    if ((!lists->friendList || lists->friendList->empty()) && sources_.friendDao)
      lists->friendList = sources_.friendDao->getFriendList();
    groups = lists->friendGroupList.value_or(std::vector<IMSFriendGroup>{});
  }
  if (success) success(groups);
}
