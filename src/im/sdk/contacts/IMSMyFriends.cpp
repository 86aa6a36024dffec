/*
 * Keeps a user's friends, friend groups, blacklist and friend requests in step with the server, in
 * memory and, for the first three, in the address book database. A sync fetches the server's
 * revisions and compares them with the stored ones; each of those three lists is then reloaded
 * whole, caught up by change pages, or read from its table. The network steps are queued on one
 * serial queue and hand their page loop and gathered items on to the next step, so a list is
 * applied only after its last page. Requests have their own blocking change fetch and no table
 * here. The in-memory lists sit behind the lock of lists_, which screens read through snapshots,
 * lookups and paged reads.
 */
#include "im/sdk/contacts/IMSMyFriends.h"

#include <algorithm>
#include <chrono>

#include "foundation/ZXULog.h"
#include "foundation/categories/ZXUDateCreated.h"
#include "im/sdk/contacts/HTTPOperationHelper.h"
#include "im/sdk/contacts/IMSAnswerShapes.h"
#include "im/sdk/contacts/IMSFriendResources.h"
#include "im/sdk/contacts/IMSPageLoop.h"
#include "im/sdk/contacts/IMSSyncStep.h"
#include "im/sdk/contacts/IMSTagsDao.h"
#include "im/sdk/contacts/model/IMSEntityGroupSync.h"
#include "im/sdk/db/addressbook/IMFriendDao.h"
#include "im/sdk/db/addressbook/IMSAddressBookDB.h"
#include "platform/base/ExactNumber.h"
#include "platform/base/Text.h"
#include "platform/net/URLError.h"
#include "platform/notify/Reachability.h"
#include "rest/VXRExtraErrorInfo.h"

using namespace std::chrono_literals;

namespace {

// What differs between the lists, so that the fetch and apply methods can be written once for
// every kind.
struct KindInfo {
  const char* syncType;
  // Key in the server's revision answer and also in Lists::syncRevision, so it has to match a name
  // declared in revisions().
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
  // Requests are returned after the switch, so each path has a value. Their notice is 0 because
  // applyChanges and applyFullReload both return before posting for them.
  return {"requests", "request_rev", IMSAddressBookDB::kFriendRequests, 0};
}

template <class Model>
std::vector<Model> mapItems(const std::vector<plat::Value>& items) {
  // An item the model cannot read is dropped without an error, so the result can be shorter than
  // the input; counts taken from the raw items may then exceed the models held.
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
  // Ten items, start 4, size 3: end is 7, so items 4 to 6 and true. Start 7, size 3: end is 10,
  // not below 10, so items 7 to 9 and false.
  const bool more = end < list.size() && !(sizeAllMeansRest && size == IMSMyFriends::kAll);
  // Must come before the iterator is formed: begin() + start past the end would be undefined
  // behaviour. It also covers the empty list.
  if (start >= list.size()) return {{}, false};
  const auto first = list.begin() + start;
  return {std::vector<T>(first, more ? list.begin() + end : list.end()), more};
}

// The service's revisions of every list: each a whole number when it is there.
const ims_answer::Declaration& revisions() {
  using ims_answer::Kind;
  static const auto declared = ims_answer::object("IMSSyncRevision", {{"friend_rev", Kind::Count, false},
                                                                      {"tag_rev", Kind::Count, false},
                                                                      {"blacklist_rev", Kind::Count, false},
                                                                      {"request_rev", Kind::Count, false}});
  return declared;
}

// A blacklist page: its items name the people by "uri".
const ims_answer::Declaration& blacklistPage() {
  static const auto declared = ims_answer::shape("blacklist page", [](const plat::Value& json, plat::Error*) {
    const plat::Value& items = json["items"];
    // An empty items array passes, so an empty blacklist is a valid answer. A missing total passes
    // too, but one that is present has to be an exact whole number.
    return items.isArray() &&
           std::ranges::all_of(
               items.arrayItems(),
               [](const plat::Value& item) {
                 return ims_answer::hasMembers(item, {{"uri", ims_answer::Kind::TextOrCount}});
               }) &&
           (!json.contains("total") || plat::exactly<std::uint64_t>(json["total"]).has_value());
  });
  return declared;
}

// Who an item of a full page is: the same person twice is one.
std::string itemKey(IMSMyFriends::Kind kind, const plat::Value& item) {
  // Groups are keyed by tag_id, everything else by uri. A uri sent as the number 123 and one sent
  // as the text "123" give the same key; an id that can't be read gives an empty key.
  if (kind == IMSMyFriends::Kind::FriendGroups) {
    const auto id = plat::exactly<std::uint64_t>(item["tag_id"]);
    return id ? std::to_string(*id) : std::string();
  }
  const plat::Value& uri = item["uri"];
  if (uri.isString()) return uri.stringValue();
  if (const auto number = plat::exactly<std::uint64_t>(uri)) return std::to_string(*number);
  return {};
}

}  // namespace

// The start-up calls are made here and not in the constructor because schedule() uses
// weak_from_this(), which yields an empty pointer until a shared_ptr owns the object.
std::shared_ptr<IMSMyFriends> IMSMyFriends::friendsWithSources(Sources sources) {
  auto friends = std::make_shared<IMSMyFriends>(std::move(sources));
  friends->getOrgPolicy(nullptr);
  friends->getSyncRevision();
  return friends;
}

// currentUri_ is built from the member sources_, not from the moved-from parameter, so sources_
// has to stay declared before currentUri_ in the class.
IMSMyFriends::IMSMyFriends(Sources sources)
    : sources_(std::move(sources)),
      currentUri_(std::to_string(sources_.uid)),
      syncQueue_(plat::DispatchQueue::serial("im.friends.sync")) {}

bool IMSMyFriends::networkReachable() {
  return plat::Reachability::shared()->isReachable();
}

// The step gets the object as an argument and only a weak pointer is passed on, so steps should
// not capture this or a shared_ptr of their own. afterWait is true for retries, which share
// syncBackoff_ across the lists.
void IMSMyFriends::schedule(Step step, bool afterWait) {
  scheduleSyncStep(*syncQueue_, weak_from_this(), std::move(step), afterWait, syncBackoff_);
}

// For waits the page loop picks between good pages; syncBackoff_ is not involved, so pacing does
// not count as failure.
void IMSMyFriends::scheduleAfter(Step step, plat::Duration wait) {
  scheduleSyncStepAfter(*syncQueue_, weak_from_this(), std::move(step), wait);
}

void IMSMyFriends::post(int notifyType, const plat::Value& body) const {
  if (sources_.postNotice) sources_.postNotice(notifyType, body);
}

void IMSMyFriends::postAbout(int notifyType, const std::string& uri) const {
  post(notifyType, plat::Value::dictionary({{"uri", uri}}));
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

// Being offline and getting an error are treated alike: the same step is queued again after a
// wait, with no limit on the tries. Nothing is compared or changed until an answer arrives.
void IMSMyFriends::fetchRevision() {
  const auto retry = [this] { schedule([](const auto& s) { s->fetchRevision(); }, true); };
  if (!networkReachable()) return retry();
  IMSSyncRevisionDao dao;
  plat::Error error;
  const plat::Value answer = dao.get(plat::Value::dictionary(), revisions(), &error);
  if (error) return retry();
  syncBackoff_.reset();  // an answer: the next failure waits 1 s again
  ZXU_LOG_INFO("获取更新版本号完成");
  // Has to be set before isRevisionExpired(), which reads the server's revisions from lists_ and
  // not from a parameter.
  lists_.set(&Lists::syncRevision, answer);
  isRevisionExpired();
}

// Decides for each list by stored against current revision. Stored 40 and current 45 fetches
// changes from 40; 45 and 45 loads the table; 50 and 45 is only logged. Requests are not compared
// here, as they have no stored list.
void IMSMyFriends::isRevisionExpired() {
  if (!sources_.addressBookDB) return;
  for (const Kind kind : {Kind::FriendGroups, Kind::Friends, Kind::BlackList}) {
    const auto meta = info(kind);
    const std::uint64_t stored = sources_.addressBookDB->getUpdateTime(meta.businessId);
    const std::uint64_t current = syncRevision()[meta.revisionKey].unsignedLongLongValue();
    // Tested before the comparisons, so that the marker for "nothing stored yet" is never weighed
    // as if it were a real revision.
    if (stored == IMSAddressBookDB::kNoRevision) {
      startFullReload(kind);
    } else if (stored < current) {
      if (kind == Kind::FriendGroups) {
        ZXU_LOG_INFO("开始增量获取分组");
      } else if (kind == Kind::Friends) {
        ZXU_LOG_INFO("开始获取好友增量");
      } else {
        ZXU_LOG_INFO("开始获取黑名单增量");
      }
      schedule(
          [kind, stored](const auto& s) { s->fetchChangePage(kind, IMSPageLoop::byRevision(stored), {}); },
          false);
    } else if (stored == current) {
      // The table is loaded before the notice goes out, so a listener that reads the list at once
      // finds it filled.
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
  // The lock is held over the table read, so two loads of one list cannot overwrite each other
  // with an older result. Readers on other threads wait meanwhile.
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

// True when the error body carries the code that refuses a change fetch from the given revision.
// Callers answer it with a full reload; an error with no readable body gives false and is retried
// as an ordinary failure.
bool IMSMyFriends::isSyncRedundant(const plat::Error& error) {
  const auto body = VXRExtraErrorInfo::fromError(error);
  return body && body->code == kSyncRevisionRedundant;
}

// Fetches one page of changes and queues itself for the next. The loop and the records travel by
// value, so a retry asks for the same page again with everything gathered so far, and dropping the
// chain leaves the lists untouched.
void IMSMyFriends::fetchChangePage(Kind kind, IMSPageLoop loop, std::vector<plat::Value> records) {
  const auto retry = [this, kind, &loop, &records] {
    schedule([kind, loop, records](const auto& s) { s->fetchChangePage(kind, loop, records); }, true);
  };
  if (!networkReachable()) return retry();
  IMSSyncFriendsDao dao;
  plat::Error error;
  const plat::Value answer =
      dao.get(plat::Value::dictionary({{"syncType", info(kind).syncType},
                                       {"rev", static_cast<unsigned long long>(loop.revision())},
                                       {"limit", kChangePageSize}}),
              ims_answer::changes(), &error);
  // Has to come before the general retry, which would only ask again from the same refused
  // revision.
  if (error && isSyncRedundant(error)) return startFullReload(kind);
  // A page that is no list of records (no items, a revision out of range) is no answer.
  const auto page =
      error ? std::nullopt : IMSEntityGroupSync<plat::Value>::syncModelsFromItems(answer["items"]);
  if (!page) return retry();
  syncBackoff_.reset();  // an answer: the next failure waits 1 s again
  const auto& items = answer["items"].arrayItems();
  // The loop moves on from the revision of the page's last record; an empty page has none and
  // passes nullopt. Records are kept only when takeChangePage accepts the page.
  const auto last = page->empty() ? std::nullopt : std::optional(page->back().revision);
  if (loop.takeChangePage(last, answer["e"].integerValue() != 0))
    records.insert(records.end(), items.begin(), items.end());
  if (loop.more()) {
    // Each page is a queue step of its own, so other queued work can run in between. loop and
    // records are moved out here, which is fine only because the method returns at once.
    return schedule([kind, loop = std::move(loop), records = std::move(records)](
                        const auto& s) { s->fetchChangePage(kind, loop, records); },
                    false);
  }
  // Applying part of the changes is avoided altogether: the stored revision stays as it was, so a
  // later sync starts from the same point.
  if (loop.unfinished()) {
    ZXU_LOG_ERROR("{} changes did not end after {} pages; nothing applied", info(kind).syncType,
                  loop.pages());
    return;
  }
  applyChanges(kind, loop.revision(), records);
}

// Fetches request changes in a plain loop that blocks the caller, including the waits between
// failures. It hands the changes back and does not apply them to myNewFriendList. An empty vector
// means no changes; nullopt means none could be fetched.
std::optional<std::vector<IMSMyFriends::RequestChange>> IMSMyFriends::getSyncRequests(std::uint64_t revision,
                                                                                      plat::Error* error) {
  ZXU_LOG_INFO("开始获取好友请求列表增量");
  std::vector<RequestChange> changes;
  IMSSyncFriendsDao dao;
  int failures = 0;
  ZXUBackoff backoff;
  auto loop = IMSPageLoop::byRevision(revision, kMaxChangePages);
  while (loop.more()) {
    plat::Error failure;
    plat::Value answer;
    if (networkReachable()) {
      answer = dao.get(plat::Value::dictionary({{"syncType", info(Kind::Requests).syncType},
                                                {"rev", static_cast<unsigned long long>(loop.revision())},
                                                {"limit", kChangePageSize}}),
                       ims_answer::changes(), &failure);
      if (failure && isSyncRedundant(failure)) {
        // *error is left untouched here, so nullopt without an error tells the caller that the
        // whole request list was asked for instead.
        getMyNewFriendListAll();
        return std::nullopt;
      }
    } else {
      failure = plat::makeURLError(plat::kURLErrorNotConnectedToInternet, "", "network unreachable");
    }
    auto records = failure ? std::nullopt : RequestChange::syncModelsFromItems(answer["items"]);
    if (!records) {
      // Counts failures in a row, as a good page sets the count back to 0. With a limit of 3, two
      // failures would each be followed by a wait and the third would return.
      if (++failures == kMaxSyncRequestTries) {
        ZXU_LOG_ERROR("friend request changes from revision {} not fetched", revision);
        // An answer whose records can't be read arrives without a failure of its own, so it is
        // reported as a bad server response.
        if (error) *error = failure ? failure : plat::makeURLError(plat::kURLErrorBadServerResponse, "");
        return std::nullopt;
      }
      zxu_waitOnPlatformClock(backoff.nextDelay());
      continue;
    }
    failures = 0;
    backoff.reset();
    const auto last = records->empty() ? std::nullopt : std::optional(records->back().revision);
    if (!loop.takeChangePage(last, answer["e"].integerValue() != 0)) continue;
    for (auto& record : *records)
      changes.push_back(std::move(record));
  }
  // Unlike fetchChangePage, this still returns what was gathered, along with the revision the loop
  // had reached.
  if (loop.unfinished()) ZXU_LOG_ERROR("friend request changes from revision {} did not end", revision);
  revision = loop.revision();
  ZXU_LOG_INFO("完成获取好友请求列表增量");
  {
    // Updates the revision in memory only; storeRevision() is not called for requests.
    auto lists = lists_.lock();
    lists->syncRevision[info(Kind::Requests).revisionKey] = static_cast<unsigned long long>(revision);
  }
  return changes;
}

std::optional<double> IMSMyFriends::timeIntervalFromISO8601DateFormatterString(const std::string& text) {
  if (const auto date = zxu_ISO8601DateFormatter().dateFromString(text)) return date->secondsSince1970;
  return std::nullopt;
}

// Replaces text values by seconds since 1970 and leaves other values as they are: a text one
// minute after that epoch becomes 60, one that can't be read becomes 0. Anything but a dictionary
// gives an empty dictionary. The loop walks the input and writes to the copy, so no entry is
// changed while iterating.
plat::Value IMSMyFriends::stringTimeToTimeInterval(const plat::Value& times) {
  plat::Value converted = times.isDictionary() ? times : plat::Value::dictionary();
  for (const auto& [key, value] : times.dictionaryItems()) {
    if (value.isString())
      converted.set(key, timeIntervalFromISO8601DateFormatterString(*value.asString()).value_or(0));
  }
  return converted;
}

// Writes the gathered changes to the tables, stores the revision, then refreshes memory from the
// tables and posts the notice. Without a friendDao nothing happens, and the revision does not move
// either.
void IMSMyFriends::applyChanges(Kind kind, std::uint64_t rev, const std::vector<plat::Value>& records) {
  const auto& dao = sources_.friendDao;
  if (!dao) return;
  std::vector<plat::Value> saves;
  std::vector<plat::Value> deletes;
  // The records were read as a page already.
  using Sync = IMSEntityGroupSync<plat::Value>;
  // Saves are written before deletes further down, so two records of one key would end as deleted
  // whatever their order: a friend deleted at 41 and added again at 43 would be lost. The key
  // given here lets latestOfEach settle that first.
  const auto read = Sync::latestOfEach(
      Sync::syncModelsFromItems(plat::Value(records)).value_or(std::vector<Sync>{}),
      [kind](const plat::Value& info) {
        return kind == Kind::FriendGroups ? info["tag_id"].stringValue() : info["uri"].stringValue();
      });
  for (const auto& record : read) {
    // Both actions go through the same save call. An action not known here is logged and skipped
    // without failing the batch, so the revision still moves past it.
    if (record.action == 1 || record.action == 2) {
      saves.push_back(*record.group);
    } else if (record.action == IMSEntityGroupSync<plat::Value>::kActionDelete) {
      deletes.push_back(*record.group);
    } else {
      ZXU_LOG_ERROR("sync model error {}", record.group->toJSON());
    }
  }
  // Stays true when there is nothing to write, so a batch of skipped records still advances the
  // revision. In each case below a failed save also skips the delete.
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
    // Request changes are returned by getSyncRequests() to its caller and have no table to be
    // written to.
    case Kind::Requests:
      return;
  }
  const auto meta = info(kind);
  {
    auto lists = lists_.lock();
    // Set before storeRevision(), which takes the value to store from here.
    lists->syncRevision[meta.revisionKey] = rev;
  }
  // The short circuit matters: after a failed write the old revision stays stored, so the next
  // comparison sees the list as behind and fetches these changes again.
  if (!written || !storeRevision(kind))
    ZXU_LOG_ERROR("{} changes not written; revision {} not stored", meta.syncType, rev);
  // Read back even after a failed write, so memory shows what the table holds and not what was
  // meant to be written.
  loadFromDB(kind);
  // Group counts depend on friends and groups only, so blacklist changes leave them alone.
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

// Stores whatever syncRevision holds for this list at the moment of the call, so callers must have
// set it first. Returns false when there is no address book database.
bool IMSMyFriends::storeRevision(Kind kind) {
  const auto meta = info(kind);
  return sources_.addressBookDB &&
         sources_.addressBookDB->saveUpdateTime(meta.businessId,
                                                syncRevision()[meta.revisionKey].unsignedLongLongValue());
}

// This and the three methods below only ask for a reload. While one for the same list is running,
// startFullReload drops the request and does not queue it.
void IMSMyFriends::getFriendGroupListAll() {
  startFullReload(Kind::FriendGroups);
}
void IMSMyFriends::getFriendListAll() {
  startFullReload(Kind::Friends);
}
void IMSMyFriends::getBlackListAll() {
  startFullReload(Kind::BlackList);
}
void IMSMyFriends::getMyNewFriendListAll() {
  startFullReload(Kind::Requests);
}

void IMSMyFriends::startFullReload(Kind kind) {
  const std::uint64_t pageSize = kind == Kind::FriendGroups ? 0 : kFullPageSize;
  // The key joins user and list, so reloads of different lists do not block one another. Page size
  // 0 goes with the friend groups, which come in one answer.
  auto loop = IMSPageLoop::reload(currentUri_ + " " + info(kind).syncType, pageSize);
  if (!loop) {
    ZXU_LOG_INFO("{} reload not started: one runs or the last did not end lately", info(kind).syncType);
    return;
  }
  // Removals before this are in the server's pages already.
  if (kind == Kind::Friends) lists_.lock()->removedDuringReload.clear();
  schedule([kind, loop = std::move(*loop)](const auto& s) { s->fetchFullPage(kind, loop, {}); }, false);
}

// Gathers one page of the whole list and queues itself until the loop has finished. Nothing
// reaches the table or memory before that, so the old list stays usable throughout.
void IMSMyFriends::fetchFullPage(Kind kind, IMSPageLoop loop, std::vector<plat::Value> items) {
  const auto retry = [this, kind, &loop, &items] {
    schedule([kind, loop, items](const auto& s) { s->fetchFullPage(kind, loop, items); }, true);
  };
  if (!networkReachable()) return retry();
  plat::Error error;
  plat::Value answer;
  const auto params = plat::Value::dictionary(
      {{"offset", static_cast<unsigned long long>(loop.offset())}, {"limit", kFullPageSize}});
  switch (kind) {
    case Kind::FriendGroups:
      // The friend groups come in one answer.
      answer = IMSTagsDao().get(plat::Value::dictionary(),
                                ims_answer::page<IMSFriendGroup>("IMSFriendGroup page"), &error);
      break;
    case Kind::Friends:
      answer = IMSFriendsDao().get(params, ims_answer::page<IMSFriend>("IMSFriend page"), &error);
      break;
    case Kind::BlackList:
      answer = IMSBlacklistDao().get(params, blacklistPage(), &error);
      break;
    case Kind::Requests:
      answer = IMSFriendRequestDao().get(params, ims_answer::page<IMSFriendRequest>("IMSFriendRequest page"),
                                         &error);
      break;
  }
  // An answer that is no page (no list of items, a total that is no number) is no answer: it
  // never empties a list.
  if (error) {
    ZXU_LOG_ERROR("{}", error.localizedDescription());
    return retry();
  }
  syncBackoff_.reset();
  const auto total = answer.contains("total") ? plat::exactly<std::uint64_t>(answer["total"])
                                              : std::optional<std::uint64_t>();
  // Counted apart from the page's size because offset pages shift when the list changes. With
  // pages of two, A B is followed by B C if someone was added in front: two items arrive but only
  // C is new. When takeOffsetPage returns true, everything gathered is dropped.
  std::size_t added = 0;
  for (const auto& item : answer["items"].arrayItems()) {
    if (!loop.isNew(itemKey(kind, item))) continue;
    items.push_back(item);
    ++added;
  }
  // The friend groups come in one answer: without a total it is the whole list.
  if (loop.takeOffsetPage(answer["items"].arrayItems().size(), added, items.size(),
                          kind == Kind::FriendGroups ? std::optional(total.value_or(items.size())) : total))
    items.clear();
  if (loop.more()) {
    // Read into a variable first because loop is moved into the lambda within the same call, where
    // the order of evaluating arguments is not fixed.
    const plat::Duration wait = loop.waitBeforeNext();
    return scheduleAfter([kind, loop = std::move(loop),
                          items = std::move(items)](const auto& s) { s->fetchFullPage(kind, loop, items); },
                         wait);
  }
  // A partial list must not reach applyFullReload: replacing the table with it would remove
  // everyone who had not been fetched yet.
  if (!loop.finished()) {
    ZXU_LOG_ERROR("{} list did not reach its total after {} pages; stored list kept", info(kind).syncType,
                  loop.pages());
    return;
  }
  // A reload that could not be written is as unfinished as one short of its total: it is asked
  // again later, not at every sync start.
  const bool written =
      applyFullReload(kind, std::min<std::uint64_t>(total.value_or(items.size()), items.size()), items);
  loop.stored(written);
}

// Returns true only when both the list and its revision were written; the caller passes that on to
// the page loop. total arrives capped at the number of gathered items: a server total of 120 with
// 118 items gives 118.
bool IMSMyFriends::applyFullReload(Kind kind, std::uint64_t total, const std::vector<plat::Value>& items) {
  const auto& dao = sources_.friendDao;
  // Comes before the check for a dao because requests are kept in memory only: no table, no stored
  // revision and no notice.
  if (kind == Kind::Requests) {
    auto lists = lists_.lock();
    lists->myNewFriendList = mapItems<IMSFriendRequest>(items);
    return true;
  }
  if (!dao) return false;
  const auto meta = info(kind);
  // The table is replaced whole or not at all; memory and the notice follow only a replace that
  // was written, so what the screens show is what a restart finds.
  bool replaced = false;
  switch (kind) {
    case Kind::FriendGroups: {
      const auto groups = mapItems<IMSFriendGroup>(items);
      replaced = dao->replaceFriendGroupList(groups, 0);
      if (!replaced) break;
      // Taken only after the write has succeeded. The braces of each case end the lock before
      // storeRevision() and updateFriendGroupAmount() take it again below.
      auto lists = lists_.lock();
      lists->friendGroupCount = total;
      lists->friendGroupList = groups;
      break;
    }
    case Kind::Friends: {
      // Held across the write, so that a removal either comes before it (and is left out) or
      // after it (and deletes the row written).
      auto lists = lists_.lock();
      auto friends = mapItems<IMSFriend>(items);
      // The pages may have been read before a removal: if "u7" was on page one and is removed
      // while page two loads, it would otherwise come back with the replace.
      std::erase_if(friends, [&](const IMSFriend& f) { return lists->removedDuringReload.contains(f.uri); });
      replaced = dao->replaceFriendList(friends, 0);
      if (!replaced) break;
      // Cleared only after a written replace. On failure the removals are kept and the stored list
      // stays as it was.
      lists->removedDuringReload.clear();
      // Left-out and unreadable friends must lower the count: 50 items with one removed gives 49.
      // getFriendListByPage rereads the table whenever list size and count differ. The size has to
      // be read before the move on the next line.
      lists->friendCount = std::min<std::uint64_t>(total, friends.size());
      lists->friendList = std::move(friends);
      break;
    }
    case Kind::BlackList: {
      const auto uris = getBlackListFromArray(plat::Value(items));
      replaced = dao->replaceBlackList(uris, 0);
      if (!replaced) break;
      auto lists = lists_.lock();
      lists->blackCount = total;
      lists->blackList = uris;
      break;
    }
    case Kind::Requests:
      break;
  }
  if (!replaced) {
    ZXU_LOG_ERROR("{} reload not written; stored list kept, revision not stored", meta.syncType);
    return false;
  }
  // If only this fails, the new list is in place and the notice still goes out, but the result is
  // false, so the reload does not count as finished.
  const bool stored = storeRevision(kind);
  if (!stored) ZXU_LOG_ERROR("{} reload written; revision not stored", meta.syncType);
  if (kind != Kind::BlackList) updateFriendGroupAmount();
  post(meta.notice);
  return stored;
}

// Counts friends per group from the friend table, not from memory: friends in groups 1, 1 and 2
// give {1: 2, 2: 1}. A group without friends gets no entry. The group list is then read back, so
// memory carries the stored counts.
void IMSMyFriends::updateFriendGroupAmount() {
  const auto& dao = sources_.friendDao;
  if (!dao) return;
  std::map<std::uint32_t, std::uint32_t> amounts;
  for (const auto& contact : dao->getFriendList())
    ++amounts[contact.friendGroupId];
  // The counts are worked out again from the friend table at the next change or reload.
  if (!dao->updateFriendGroupAmount(amounts)) ZXU_LOG_ERROR("friend-group counts not written");
  const auto groups = dao->getFriendGroupList();
  // Table reads and the write are done before the lock is taken, so readers wait only for the
  // assignment.
  auto lists = lists_.lock();
  lists->friendGroupList = groups;
}

// Snapshots and lookups.

std::optional<std::vector<IMSFriend>> IMSMyFriends::friendList() const {
  // nullopt means the list has not been loaded yet, while an empty vector is a loaded list with
  // nobody in it. The same holds for the three snapshots below.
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
std::uint64_t IMSMyFriends::friendCount() const {
  return lists_.get(&Lists::friendCount);
}
std::uint64_t IMSMyFriends::friendGroupCount() const {
  return lists_.get(&Lists::friendGroupCount);
}
std::uint64_t IMSMyFriends::blackCount() const {
  return lists_.get(&Lists::blackCount);
}

bool IMSMyFriends::isMyFriend(const std::string& uri) const {
  return !uri.empty() && getFiendByUri(uri).has_value();
}

// False also covers a blacklist that has not been loaded, so it does not prove that the person is
// not blocked.
bool IMSMyFriends::isInblackList(const std::string& uri) const {
  auto lists = lists_.lock();
  return !uri.empty() && lists->blackList &&
         std::find(lists->blackList->begin(), lists->blackList->end(), uri) != lists->blackList->end();
}

std::optional<std::string> IMSMyFriends::getConvidFromUri(const std::string& uri) const {
  if (const auto contact = getFiendByUri(uri)) return contact->convId;
  return std::nullopt;
}

// Returns a copy, as a pointer into the list could dangle once the lock is released and the list
// is replaced. The search is linear and matches the uri exactly.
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

// An unloaded list and a group without friends both give an empty vector. It takes the lock
// itself, so callers must have released theirs.
std::vector<IMSFriend> IMSMyFriends::getFriendListByGroupId(std::uint32_t id) const {
  auto lists = lists_.lock();
  std::vector<IMSFriend> friends;
  if (!lists->friendList) return friends;
  std::copy_if(lists->friendList->begin(), lists->friendList->end(), std::back_inserter(friends),
               [id](const auto& f) { return f.friendGroupId == id; });
  return friends;
}

// Gives one entry per item, in the same order and with duplicates kept.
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
    // A list that is missing, empty or of another size than friendCount is read again from the
    // table. applyFullReload sets that count; loadFromDB does not.
    if ((!lists->friendList || lists->friendList->empty() ||
         lists->friendList->size() != lists->friendCount) &&
        sources_.friendDao)
      lists->friendList = sources_.friendDao->getFriendList();
    if (groupId == kAll) all = lists->friendList.value_or(std::vector<IMSFriend>{});
  }
  // kAll as the group means everyone at once: start and size are ignored and there is no further
  // page. The callback runs after the lock is released, so it may call back into this object.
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
    // Same refresh rule as for friends, here against blackCount. Without a dao the list in memory
    // is served as it is, empty if it was never loaded.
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
  // Requests not loaded yet are reported as a successful empty page, not as a failure, and no load
  // is started.
  if (!list) {
    if (success) success({}, false);
    return;
  }
  // Here a size equal to kAll is taken as a plain number, unlike in the friend and blacklist
  // pages.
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
    // Also fills the friend list, although only groups are returned, so lookups by uri or group
    // work after this call. An empty list counts as not loaded and is read again on each call.
    if ((!lists->friendList || lists->friendList->empty()) && sources_.friendDao)
      lists->friendList = sources_.friendDao->getFriendList();
    groups = lists->friendGroupList.value_or(std::vector<IMSFriendGroup>{});
  }
  if (success) success(groups);
}
