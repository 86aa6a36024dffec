/*
 * Keeps the group table in step with the group service and carries out the user's group
 * operations. At start the stored revision and its age decide between a full reload and an
 * incremental fetch; either runs as a chain of steps on a serial queue, each handing its page loop
 * and the items gathered so far to the next. The group tables are written after the last page and
 * the revision after them, so a failed write leads to the same data being fetched again. The
 * do-not-disturb list follows the same pattern with its own back-off. Joining, quitting and
 * dismissing change the table only after the service has answered.
 */
#include "im/sdk/contacts/IMSMyGroups.h"

#include <chrono>
#include <exception>
#include <limits>

#include "foundation/ZXULog.h"
#include "foundation/ZXUWriteAnswer.h"
#include "im/sdk/contacts/HTTPOperationHelper.h"
#include "im/sdk/contacts/IMSAnswerShapes.h"
#include "im/sdk/contacts/IMSConversationsNodisturbListDao.h"
#include "im/sdk/contacts/IMSGroupResources.h"
#include "im/sdk/contacts/IMSSyncStep.h"
#include "im/sdk/contacts/model/IMSEntityGroupSync.h"
#include "im/sdk/db/IMConvMuteDB.h"
#include "im/sdk/db/addressbook/IMGroupInfoDao.h"
#include "im/sdk/db/addressbook/IMGroupMemberDao.h"
#include "im/sdk/db/addressbook/IMSAddressBookDB.h"
#include "platform/base/ExactNumber.h"
#include "platform/base/Text.h"
#include "platform/base/Value.h"
#include "platform/notify/Reachability.h"
#include "rest/VXRExtraErrorInfo.h"

using namespace std::chrono_literals;

namespace {

using ims_answer::Kind;

// A join request's outcome (1 joined, 2 waiting for approval, 3 refused).
const ims_answer::Declaration& joinAnswer() {
  // Built at the first call and shared by later ones; the language runs a static's initialisation
  // once even when threads race to it.
  static const auto declared = ims_answer::object("join", {{"result", Kind::Count}});
  return declared;
}

// The user's view of one group: "group_info" a group, with its role and configuration beside it.
const ims_answer::Declaration& userGroup() {
  // Uses the same reader as getUserGroupByGroupId, so an answer that passes here also reads there.
  static const auto declared = ims_answer::shape("user group", [](const plat::Value& json, plat::Error*) {
    return IMSEntityGroupSync<IMSGroup>::modelFromDictionary(json).has_value();
  });
  return declared;
}

// The groups' revision: {"group_rev": n}, n a whole number within 64 bits.
const ims_answer::Declaration& groupRevision() {
  static const auto declared = ims_answer::object("group revision", {{"group_rev", Kind::Count}});
  return declared;
}

// Whole seconds, the fraction dropped: storeRevision writes this form beside the revision and
// getEntityGroup subtracts it again.
std::uint64_t nowSeconds() {
  return static_cast<std::uint64_t>(plat::Date::now().secondsSince1970);
}

// A stored time that is missing or does not read gives 0, which getEntityGroup takes as a revision
// stored in 1970.
std::uint64_t unsignedText(const std::string& text) {
  try {
    return text.empty() ? 0 : std::stoull(text);
  } catch (const std::exception&) {
    return 0;
  }
}

}  // namespace

// The fetches start here and not in the constructor because their steps need weak_from_this, which
// is empty until a shared pointer owns the object. The agents are read on the caller's thread; the
// two fetches are only queued.
std::shared_ptr<IMSMyGroups> IMSMyGroups::groupsWithSources(Sources sources) {
  auto groups = std::make_shared<IMSMyGroups>(std::move(sources));
  groups->getEntityGroup();
  groups->getAgentList();
  groups->getMuteNotificationListFromServer();
  return groups;
}

// uri_ is built from sources_ because the parameter has been moved from by then; sources_ must
// therefore stay declared before uri_. The separate queues keep lookups from waiting behind the
// sync.
IMSMyGroups::IMSMyGroups(Sources sources)
    : sources_(std::move(sources)),
      uri_(std::to_string(sources_.uid)),
      syncQueue_(plat::DispatchQueue::serial("im.groups.sync")),
      lookupQueue_(plat::DispatchQueue::serial("im.groups.lookup")) {}

// A copy of the list as last read from the table; it is empty until groupListFromDB has run once.
std::vector<IMSGroup> IMSMyGroups::groupList() const {
  std::lock_guard lock(mutex_);
  return groupList_;
}

// Reads the whole table at each call and replaces the list in memory with it, so a lookup built on
// this also refreshes groupList(). Without a table the list becomes empty.
std::vector<IMSGroup> IMSMyGroups::groupListFromDB() {
  auto list = sources_.groupDB ? sources_.groupDB->getGroups() : std::vector<IMSGroup>{};
  std::lock_guard lock(mutex_);
  groupList_ = list;
  return list;
}

// The marks form a set guarded by mutex_: a group marked twice is held once, and one removal
// clears it.
void IMSMyGroups::setSyncMemberValue(std::uint64_t gid) {
  std::lock_guard lock(mutex_);
  syncMembers_.insert(gid);
}

bool IMSMyGroups::getSyncMemberValue(std::uint64_t gid) const {
  std::lock_guard lock(mutex_);
  return syncMembers_.count(gid) != 0;
}

void IMSMyGroups::removeSyncMemberValue(std::uint64_t gid) {
  std::lock_guard lock(mutex_);
  syncMembers_.erase(gid);
}

bool IMSMyGroups::networkReachable() {
  return plat::Reachability::shared()->isReachable();
}

// Steps of the group sync wait by syncBackoff_; the do-not-disturb fetch passes its own, so
// failures of one do not lengthen the waits of the other.
void IMSMyGroups::schedule(Step step, bool afterWait) {
  schedule(std::move(step), afterWait, syncBackoff_);
}

void IMSMyGroups::schedule(Step step, bool afterWait, ZXUBackoff& backoff) {
  scheduleSyncStep(*syncQueue_, weak_from_this(), std::move(step), afterWait, backoff);
}

// For waits the page loop asks for between pages that arrived. They are no failures, so no
// back-off takes part.
void IMSMyGroups::scheduleAfter(Step step, plat::Duration wait) {
  scheduleSyncStepAfter(*syncQueue_, weak_from_this(), std::move(step), wait);
}

// No stored revision, or one older than the window, leads to a full reload; a recent one only to
// the changes since. Without an address book nothing starts, as there is no place to keep a
// revision.
void IMSMyGroups::getEntityGroup() {
  if (!sources_.addressBookDB) return;
  const std::uint64_t revision = sources_.addressBookDB->getUpdateTime(IMSAddressBookDB::kGroupList);
  if (revision == IMSAddressBookDB::kNoRevision) {
    fetchRevision();
    return;
  }
  // Unsigned on purpose: a clock that went back wraps to a huge age and reloads everything.
  const std::uint64_t age =
      nowSeconds() - unsignedText(sources_.addressBookDB->getExt(IMSAddressBookDB::kGroupList));
  // Stored at 1000 and read at 1600 gives an age of 600. Stored at 1000 and read at 900 gives 2^64
  // - 100, beyond the window.
  if (age <= kIncrementalWindow) {
    ZXU_LOG_INFO("群组增量更新开始,旧版本号:{}", revision);
    schedule(
        [revision](const auto& self) { self->fetchIncrementPage(IMSPageLoop::byRevision(revision), {}); },
        false);
  } else {
    fetchRevision();
  }
}

void IMSMyGroups::getMuteNotificationListFromServer() {
  // The suffix keeps this reload's key apart from that of the groups, so one running does not hold
  // back the other.
  auto loop = IMSPageLoop::reload(uri_ + " no-disturb", kNoDisturbPageSize, kMaxNoDisturbPages);
  if (!loop) {
    ZXU_LOG_INFO("do-not-disturb reload not started: one runs or the last did not end lately");
    return;
  }
  ZXU_LOG_INFO("获取免打扰开始");
  schedule([loop = std::move(*loop)](const auto& self) { self->fetchNoDisturbPage(loop, {}); }, false);
}

// Fetches one page per step. Loop and items are taken by value, so each step owns its state and a
// retry can ask for the same page with the earlier pages still in hand.
void IMSMyGroups::fetchNoDisturbPage(IMSPageLoop loop, std::vector<plat::Value> items) {
  const auto self = shared_from_this();
  // Copies loop and items when called, so it may be used only before they are moved into the next
  // step.
  const auto retry = [&loop, &items](const std::shared_ptr<IMSMyGroups>& s) {
    s->schedule([loop, items](const auto& again) { again->fetchNoDisturbPage(loop, items); }, true,
                s->noDisturbBackoff_);
  };
  if (!networkReachable() || uri_.empty()) return retry(self);
  IMSConversationsNodisturbListDao dao;
  plat::Error error;
  // Without its list a page tells nothing; replacing the store with the pages before it would
  // unmute every conversation after them.
  const plat::Value answer =
      dao.get(plat::Value::dictionary({{"update_time", 0},
                                       {"offset", static_cast<unsigned long long>(loop.offset())},
                                       {"limit", kNoDisturbPageSize}}),
              ims_answer::rows(), &error);
  if (error) return retry(self);
  noDisturbBackoff_.reset();  // an answer: the next failure waits 1 s again
  std::size_t added = 0;
  for (const auto& entry : answer["items"].arrayItems()) {
    // The id may come as text or as a number; both become text, so the loop can compare entries
    // across pages.
    const plat::Value& convid = entry["convid"];
    const std::string key = convid.isString()   ? convid.stringValue()
                            : convid.isNumber() ? convid.description()
                                                : "";
    // An entry that came with an earlier page is not taken twice. Only new entries count as added,
    // while the received count below covers the whole page.
    if (!loop.isNew(key)) continue;
    items.push_back(entry);
    ++added;
  }
  // The total decides when the server sends one; otherwise a short page is the last, and the
  // list is what came.
  const std::size_t received = answer["items"].arrayItems().size();
  // Suppose a page size of 50. Without a total, a full page of 50 yields the largest number, which
  // is never reached, so the loop goes on; a following page of 20 new entries yields 70, exactly
  // the number held, which ends it. A total that is present but no whole number yields nothing.
  const std::optional<std::uint64_t> total =
      answer.contains("total") ? plat::exactly<std::uint64_t>(answer["total"])
      : received >= static_cast<std::size_t>(kNoDisturbPageSize)
          ? std::optional<std::uint64_t>(std::numeric_limits<std::uint64_t>::max())
          : std::optional<std::uint64_t>(items.size());
  // When the loop answers true, what was gathered so far is dropped, so the count is handed over
  // before the clearing. The last argument tells a total sent by the server from one worked out
  // above.
  if (loop.takeOffsetPage(received, added, items.size(), total, answer.contains("total"))) items.clear();
  if (loop.more()) {
    // Read before the loop is moved into the next step; afterwards it would be asked of a
    // moved-from object.
    const plat::Duration wait = loop.waitBeforeNext();
    return scheduleAfter([loop = std::move(loop),
                          items = std::move(items)](const auto& s) { s->fetchNoDisturbPage(loop, items); },
                         wait);
  }
  if (!loop.finished()) {
    // A list that never ended would unmute every conversation past its last page.
    ZXU_LOG_ERROR("do-not-disturb list did not end after {} pages; mute settings kept", loop.pages());
    return;
  }
  // The list holds in memory whether or not its file took it; one not written is fetched again
  // at the next start.
  loop.stored(true);
  // The notice tells the screens the store changed: without a replacer nothing did.
  if (!sources_.replaceMuteSettings) return;
  // Replaced before the notice goes out, so a screen that reloads on the notice reads the new
  // settings.
  sources_.replaceMuteSettings(plat::Value::dictionary({{"items", plat::Value(std::move(items))}}));
  if (sources_.postNotice) sources_.postNotice(kNoticeNoDisturbLoaded);
  ZXU_LOG_INFO("获取免打扰成功");
}

// Answers whether the file took the list. False covers two cases: an answer without a list, which
// changes nothing, and a failed write, after which the list still holds in memory. An empty list
// is a valid answer and is written as one.
bool IMSMyGroups::replaceMuteSettings(IMConvMuteDB& muteDB, const plat::Value& answer) {
  if (!answer["items"].isArray()) {
    ZXU_LOG_ERROR("do-not-disturb answer without items; mute settings kept");
    return false;
  }
  // Entries without a conversation id would only leave an unusable key behind.
  plat::Value items = plat::Value::array();
  for (const auto& item : answer["items"].arrayItems()) {
    if (item.isDictionary() && !item["convid"].stringValue().empty()) items.push_back(item);
  }
  // Written over the old file at once: a write that fails leaves the old list on disk.
  if (muteDB.saveMuteList(plat::Value::dictionary({{"items", items}}))) return true;
  ZXU_LOG_ERROR("do-not-disturb list not written; it holds in memory and is fetched again at the next start");
  return false;
}

// The returned function shares ownership of the store, so the store lives as long as the function
// does. It reports a change before it returns; used as the sources' replacer, it does so ahead of
// the notice fetchNoDisturbPage posts.
std::function<void(const plat::Value& answer)> IMSMyGroups::muteSettingsReplacer(
    std::shared_ptr<IMConvMuteDB> muteDB, std::function<void()> muteSettingsChanged) {
  return [muteDB = std::move(muteDB), changed = std::move(muteSettingsChanged)](const plat::Value& answer) {
    if (!muteDB) return;
    const bool written = replaceMuteSettings(*muteDB, answer);
    // A list the file did not take still holds in memory: the conversations read it either way.
    if ((written || answer["items"].isArray()) && changed) changed();
  };
}

void IMSMyGroups::fetchRevision() {
  // The loop is asked for before the departures are cleared: if another reload is running, it
  // still needs the ones recorded since it began.
  auto loop = IMSPageLoop::reload(uri_ + " groups", kPageSize);
  if (!loop) {
    ZXU_LOG_INFO("group reload not started: one runs or the last did not end lately");
    return;
  }
  {
    // Departures before this are in the server's pages already.
    std::lock_guard lock(departedMutex_);
    departedDuringReload_.clear();
  }
  schedule([loop = std::move(*loop)](const auto& self) { self->fetchRevision(loop); }, false);
}

// The revision is read before the first page. A group that changes while the pages load then has a
// later revision and comes with the next incremental fetch: with 40 read here and a change at 41,
// the fetch since 40 brings it. Read after the pages, the revision could skip that change.
void IMSMyGroups::fetchRevision(IMSPageLoop loop) {
  const auto retry = [this, &loop] { schedule([loop](const auto& s) { s->fetchRevision(loop); }, true); };
  if (!networkReachable()) return retry();
  IMSSyncEntitiesDao dao;
  plat::Error error;
  const plat::Value answer = dao.get(plat::Value::dictionary({{"objectUri", uri_}}), groupRevision(), &error);
  if (error || !answer.isDictionary()) return retry();
  syncBackoff_.reset();
  const std::uint64_t revision = answer["group_rev"].unsignedLongLongValue();
  ZXU_LOG_INFO("群组全量初始化开始");
  // Called directly, so the first page is fetched in the same step; only later pages and retries
  // go through the queue.
  fetchFullPage(revision, std::move(loop), {});
}

// Gathers the groups page by page and leaves the table alone until the loop has finished. The
// revision passes through every step unchanged and is stored only with the complete list.
void IMSMyGroups::fetchFullPage(std::uint64_t revision, IMSPageLoop loop, std::vector<IMSGroup> groups) {
  // Takes copies of the state when called, so every use has to come before loop and groups are
  // moved on.
  const auto retry = [revision, &loop, &groups](const std::shared_ptr<IMSMyGroups>& self) {
    self->schedule([revision, loop, groups](const auto& s) { s->fetchFullPage(revision, loop, groups); },
                   true);
  };
  const auto self = shared_from_this();
  if (!networkReachable() || uri_.empty()) return retry(self);
  IMSEntitiesGroupsDao dao;
  plat::Error error;
  const plat::Value answer =
      dao.get(plat::Value::dictionary({{"objectUri", uri_},
                                       {"offset", static_cast<unsigned long long>(loop.offset())},
                                       {"limit", kPageSize}}),
              ims_answer::rows(), &error);
  // An answer that is no page (no list of items, a total that is no number) is no answer: it
  // never empties the group table.
  if (error) return retry(self);
  syncBackoff_.reset();  // an answer: the next failure waits 1 s again
  // A missing total stays missing here; unlike the do-not-disturb fetch, nothing is derived from
  // the page's length.
  const auto total = answer.contains("total") ? plat::exactly<std::uint64_t>(answer["total"])
                                              : std::optional<std::uint64_t>();
  std::size_t added = 0;
  for (const auto& item : answer["items"].arrayItems()) {
    auto group = IMSEntityGroupSync<IMSGroup>::modelFromDictionary(item);
    // Every item passes the loop, an unreadable one keyless: it tells where the page starts.
    if (!loop.isNew(group ? std::to_string(group->groupId) : std::string()) || !group) continue;
    groups.push_back(std::move(*group));
    ++added;
  }
  // A true answer discards the groups gathered so far, so the finished list never mixes them with
  // the pages that follow.
  if (loop.takeOffsetPage(answer["items"].arrayItems().size(), added, groups.size(), total)) groups.clear();
  if (loop.more()) {
    // Has to come before the loop is moved into the next step.
    const plat::Duration wait = loop.waitBeforeNext();
    return scheduleAfter([revision, loop = std::move(loop), groups = std::move(groups)](
                             const auto& s) { s->fetchFullPage(revision, loop, groups); },
                         wait);
  }
  if (!loop.finished()) {
    ZXU_LOG_ERROR("group list did not reach its total after {} pages; group table kept", loop.pages());
    return;
  }
  // A reload that could not be written is as unfinished as one short of its total.
  loop.stored(applyFullReload(revision, groups));
}

// Returns true only when the tables and the revision are both written; the caller reports that to
// the page loop.
bool IMSMyGroups::applyFullReload(std::uint64_t revision, const std::vector<IMSGroup>& groups) {
  // Members and groups are replaced in one transaction kept only whole: a write that fails
  // leaves the tables as they were, and the revision unstored has the next start reload them.
  bool replaced = false;
  {
    // Held over both the filter and the write. A departure is either recorded before the filter
    // and left out, or waits for the lock and marks the row after the write; it cannot fall
    // between the two and bring the group back.
    std::lock_guard lock(departedMutex_);
    std::vector<IMSGroup> kept = groups;
    // If the pages held groups 5 and 6 and the user quit 6 meanwhile, only 5 is written.
    std::erase_if(kept, [&](const IMSGroup& g) { return departedDuringReload_.contains(g.groupId); });
    replaced = sources_.groupDB && sources_.groupDB->replaceGroupsAndMembers(kept);
    // Cleared only once they have been applied; after a failed write the departures stay recorded.
    if (replaced) departedDuringReload_.clear();
  }
  // The order of the test matters: the revision is not stored unless the tables were replaced.
  // Stored alone, it would make the next start ask for changes on top of old rows.
  if (!replaced || !storeRevision(revision)) {
    ZXU_LOG_ERROR("group reload not written; revision {} not stored", revision);
    return false;
  }
  if (sources_.postNotice) sources_.postNotice(kNoticeGroupListSynced);
  ZXU_LOG_INFO("群组全量初始化成功");
  return true;
}

// Each page asks for the changes since the revision the loop has reached. The records are kept in
// their raw form until the last page, because a group may appear on several pages and only the
// whole run shows its final state.
void IMSMyGroups::fetchIncrementPage(IMSPageLoop loop, std::vector<plat::Value> records) {
  const auto self = shared_from_this();
  const auto retry = [&loop, &records](const std::shared_ptr<IMSMyGroups>& s) {
    s->schedule([loop, records](const auto& again) { again->fetchIncrementPage(loop, records); }, true);
  };
  if (!networkReachable()) return retry(self);
  IMSSyncEntitiesGroupsDao dao;
  plat::Error error;
  const plat::Value answer =
      dao.get(plat::Value::dictionary({{"objectUri", uri_},
                                       {"rev", static_cast<unsigned long long>(loop.revision())},
                                       {"limit", kPageSize}}),
              ims_answer::changes(), &error);
  // A page that is no list of records (no items, a revision out of range) is no answer.
  const auto page =
      error ? std::nullopt : IMSEntityGroupSync<plat::Value>::syncModelsFromItems(answer["items"]);
  if (!page) return retry(self);
  syncBackoff_.reset();  // an answer: the next failure waits 1 s again
  const auto& items = answer["items"].arrayItems();
  // The last record's revision is where the next request continues; an empty page has none.
  const auto last = page->empty() ? std::nullopt : std::optional(page->back().revision);
  // "e" marks the last page; a page that does not move the revision on ends the loop as well.
  if (loop.takeChangePage(last, answer["e"].integerValue() != 0))
    records.insert(records.end(), items.begin(), items.end());
  if (loop.more()) {
    // Queued without a wait, yet still queued: other steps on the serial queue get their turn
    // between pages.
    return schedule([loop = std::move(loop),
                     records = std::move(records)](const auto& s) { s->fetchIncrementPage(loop, records); },
                    false);
  }
  // Applying part of the changes would not match the revision reached, so the stored one stays and
  // the next pass starts from it again.
  if (loop.unfinished()) {
    ZXU_LOG_ERROR("group changes did not end after {} pages; nothing applied", loop.pages());
    return;
  }
  // Also runs when no record came: the revision is then stored with the current time, which
  // restarts its age for getEntityGroup.
  updateGroupDB(records, loop.revision());
}

// Sorts the records into saves and deletes, applies both and then stores the revision. A failure
// on the way leaves the old revision, so the same records are fetched and applied again; the
// writes must therefore bear repetition.
void IMSMyGroups::updateGroupDB(const std::vector<plat::Value>& records, std::uint64_t revision) {
  std::vector<IMSGroup> saves;
  std::vector<std::uint64_t> deletes;
  // The records were read as a page already.
  using Sync = IMSEntityGroupSync<plat::Value>;
  // Each group may count only once, by its latest record, because saves and deletes are applied as
  // two batches and lose their order. With group 5 removed at 41 and joined again at 43, keeping
  // both records would save it first and delete it last.
  const auto read =
      Sync::latestOfEach(Sync::syncModelsFromItems(plat::Value(records)).value_or(std::vector<Sync>{}),
                         [](const plat::Value& info) {
                           const auto gid = info["group_info"]["gid"].unsignedLongLongValue();
                           // A gid of 0 names no group and gives an empty key instead of "0".
                           return gid == 0 ? std::string() : std::to_string(gid);
                         });
  for (const auto& record : read) {
    if (record.action == 1 || record.action == 2) {
      // Both actions bring the whole group and are written the same way; a record whose group does
      // not read is left out.
      if (auto group = IMSEntityGroupSync<IMSGroup>::modelFromDictionary(*record.group))
        saves.push_back(*group);
    } else if (record.action == IMSEntityGroupSync<IMSGroup>::kActionDelete) {
      // A delete needs only the id, so it does not depend on the rest of the group being readable.
      deletes.push_back((*record.group)["group_info"]["gid"].unsignedLongLongValue());
    } else {
      ZXU_LOG_ERROR("error sync groups {}", record.group->toJSON());
    }
  }
  // Each write runs only if the one before it succeeded, and the first failure also keeps the
  // revision from being stored.
  bool written = sources_.groupDB && sources_.groupDB->deleteGroupDetail();
  if (written && !saves.empty()) written = sources_.groupDB->saveGroups(saves);
  if (written && !deletes.empty())
    written = sources_.groupDB->deleteGroups(deletes) && sources_.memberDB &&
              sources_.memberDB->removeGroupsMembers(deletes);
  if (!written || !storeRevision(revision)) {
    ZXU_LOG_ERROR("group increment not written; revision {} not stored", revision);
    return;
  }
  if (sources_.postNotice) sources_.postNotice(kNoticeGroupListSynced);
  ZXU_LOG_INFO("群组增量更新结束,新版本号:{}", revision);
}

// Stores the revision together with the present time, the pair from which getEntityGroup chooses
// between changes and a full reload. Without an address book it answers false, as for a failed
// write.
bool IMSMyGroups::storeRevision(std::uint64_t revision) {
  return sources_.addressBookDB && sources_.addressBookDB->saveUpdateTime(
                                       IMSAddressBookDB::kGroupList, revision, std::to_string(nowSeconds()));
}

// Reads the table on the caller's thread and answers before it returns. The failure block is never
// called: a missing table gives an empty list.
void IMSMyGroups::getGroupList(const std::function<void(const std::vector<IMSGroup>&)>& success,
                               const Failure& /*failure*/) {
  const auto list = groupListFromDB();
  if (success) success(list);
}

// Reads a single row and answers before it returns; a missing table counts as group not found.
void IMSMyGroups::getGroup(std::uint64_t gid, const std::function<void(const IMSGroup&)>& success,
                           const Failure& failure) {
  const auto group = sources_.groupDB ? sources_.groupDB->getGroupByGroupId(gid) : std::nullopt;
  if (group) {
    if (success) success(*group);
  } else if (failure) {
    failure(HTTPOperationHelper::errorWithCode("IMSDK/GROUP_NOT_FOUND"));
  }
}

// Unlike getGroup it reads the whole table, and so also refreshes the list that groupList() hands
// out.
std::optional<IMSGroup> IMSMyGroups::getGroupByGroupId(std::uint64_t gid) {
  for (const auto& group : groupListFromDB()) {
    if (group.groupId == gid) return group;
  }
  return std::nullopt;
}

std::optional<std::string> IMSMyGroups::getGroupConvidFromGid(std::uint64_t gid) {
  if (const auto group = getGroupByGroupId(gid)) return group->convId;
  return std::nullopt;
}

// The list in memory changes whatever the table answered; the returned flag speaks for the table
// alone, and no table counts as written. The next groupListFromDB puts the table's value in place.
bool IMSMyGroups::setGroupRole(std::uint64_t gid, std::int64_t role) {
  const bool written = !sources_.groupDB || sources_.groupDB->updateGroupRoleLevel(gid, role);
  std::lock_guard lock(mutex_);
  for (auto& group : groupList_) {
    if (group.groupId == gid) group.role = role;
  }
  return written;
}

// A conversation that belongs to no stored group is not ignored.
bool IMSMyGroups::isGroupMessageIgnore(const std::string& convId) {
  for (const auto& group : groupListFromDB()) {
    if (group.convId == convId) return group.messageConfig == kIgnoredMessageConfig;
  }
  return false;
}

// The checks before sending call the failure block at once, on the caller's thread. After a
// successful join the group is fetched and stored before success is reported, so a caller that
// reads the table then normally finds it.
void IMSMyGroups::joinGroup(std::uint64_t gid, const std::string& message,
                            const std::function<void(std::uint64_t)>& success, const Failure& failure) {
  const auto list = groupListFromDB();
  const auto fail = [&failure](const char* code) {
    if (failure) failure(HTTPOperationHelper::errorWithCode(code));
  };
  // Counted in UTF-16 units, not bytes or visible characters: a CJK character is one unit and
  // three UTF-8 bytes, an emoji beyond the basic plane two units.
  if (plat::text::utf16Length(message) > kMaxJoinNoteLength) return fail("IMSDK/JOIN_GROUP_LENGTH_LIMIT");
  for (const auto& group : list) {
    if (group.groupId == gid) return fail("IMSDK/GROUP_EXIST");
  }
  if (gid >= kGroupIdLimit) return fail("IMSDK/GROUP_NUMBER_LIMIT");
  auto dao = std::make_shared<IMSGroupsRequestsDao>();
  dao->postAsynchronous(
      plat::Value::dictionary({{"note", message}}),
      plat::Value::dictionary({{"objectUri", std::to_string(gid)}}), joinAnswer(),
      [weak = weak_from_this(), gid, success](const plat::Value& answer) {
        const std::uint64_t result = answer["result"].unsignedLongLongValue();
        const auto self = weak.lock();
        // Waiting for approval or refused leaves nothing to store, so the result is handed on at
        // once; so is a join that outlived the facade.
        if (result != kJoined || !self) {
          if (success) success(result);
          return;
        }
        self->storeUserGroup(gid, kUserGroupAttempts, [success] {
          // storeUserGroup finishes on the sync queue, so the success block is moved to the main
          // queue.
          plat::DispatchQueue::main()->async([success] {
            if (success) success(kJoined);
          });
        });
      },
      [weak = weak_from_this(), gid, failure](const plat::Error& error) {
        // Already a member: the group belongs in the table all the same.
        const auto body = VXRExtraErrorInfo::fromError(error);
        // The failure is still reported below and does not wait for this store, hence no
        // completion.
        if (const auto self = weak.lock(); self && body && body->code == "IMG/MEMBER_DUPLICATE")
          self->storeUserGroup(gid, kUserGroupAttempts, nullptr);
        if (failure) failure(HTTPOperationHelper::errorWith(error));
      });
}

// Queues a fetch of the group and its store, and runs done at the end whether or not the group
// came. With 3 attempts left, failed fetches count down 3, 2, 1, and the last one calls done
// without a stored group.
void IMSMyGroups::storeUserGroup(std::uint64_t gid, int attemptsLeft, std::function<void()> done) {
  schedule(
      [gid, attemptsLeft, done = std::move(done)](const std::shared_ptr<IMSMyGroups>& self) {
        if (const auto group = self->getUserGroupByGroupId(gid)) {
          if (self->sources_.groupDB)
            ZXU_LOG_IF_NOT_WRITTEN(self->sources_.groupDB->saveGroup(*group),
                                   "the next group sync writes it again");
        } else if (attemptsLeft > 1) {
          // A bounded number of tries a second apart: the join itself has already succeeded.
          return self->schedule(
              [gid, attemptsLeft, done](const auto& s) { s->storeUserGroup(gid, attemptsLeft - 1, done); },
              true);
        }
        if (done) done();
      },
      false);
}

// Blocks on one request, which is why storeUserGroup calls it on the sync queue. A failed request
// and an unreadable answer both give nothing, and both lead to another try there.
std::optional<IMSGroup> IMSMyGroups::getUserGroupByGroupId(std::uint64_t gid) {
  IMSEntitiesGroupsDao dao;
  plat::Error error;
  const plat::Value answer = dao.get(
      plat::Value::dictionary({{"objectUri", uri_}, {"groupId", std::to_string(gid)}}), userGroup(), &error);
  if (error) return std::nullopt;
  return IMSEntityGroupSync<IMSGroup>::modelFromDictionary(answer);
}

// The departure is recorded before success runs, so a caller reading the table in its block sees
// it. Success is reported even if the facade is gone, as the service has already confirmed.
void IMSMyGroups::quitGroup(std::uint64_t gid, const GroupIdSuccess& success, const Failure& failure) {
  auto dao = std::make_shared<IMSEntitiesGroupsDao>();
  std::weak_ptr<IMSMyGroups> weak = weak_from_this();
  dao->deleteAsynchronous(
      plat::Value::dictionary({{"objectUri", uri_}, {"groupId", std::to_string(gid)}}), ims_answer::done(),
      [weak, gid, success](const plat::Value&) {
        if (const auto self = weak.lock()) self->departed(gid);
        if (success) success(gid);
      },
      [failure](const plat::Error& error) {
        if (failure) failure(HTTPOperationHelper::errorWith(error));
      });
}

void IMSMyGroups::departed(std::uint64_t gid) {
  // The same lock applyFullReload holds while it filters and writes. Both the record and the mark
  // are needed: the record stops a running reload from writing the group back, the mark covers a
  // table already written. A record made while no reload runs does no harm, since the next reload
  // clears it first.
  std::lock_guard lock(departedMutex_);
  departedDuringReload_.insert(gid);
  if (sources_.groupDB)
    ZXU_LOG_IF_NOT_WRITTEN(sources_.groupDB->updateGroupCategoryToDelete(gid),
                           "the next group sync writes it again");
}

// Addresses the group itself, where quitGroup addresses the user's membership; locally both end in
// departed.
void IMSMyGroups::dismissGroup(std::uint64_t gid, const GroupIdSuccess& success, const Failure& failure) {
  auto dao = std::make_shared<IMSGroupsDao>();
  std::weak_ptr<IMSMyGroups> weak = weak_from_this();
  dao->deleteAsynchronous(
      plat::Value::dictionary({{"objectUri", std::to_string(gid)}}), ims_answer::done(),
      [weak, gid, success](const plat::Value&) {
        if (const auto self = weak.lock()) self->departed(gid);
        if (success) success(gid);
      },
      [failure](const plat::Error& error) {
        if (failure) failure(HTTPOperationHelper::errorWith(error));
      });
}

// Returns the code of the first rule broken, or nothing. The name is trimmed before it is tested,
// so "   " counts as empty and outer spaces do not count towards the length.
std::optional<std::string> IMSMyGroups::invalidGroupCreation(const std::string& name,
                                                             std::int64_t groupPrivacy) {
  const std::string trimmed = plat::text::trimWhitespaceAndNewlines(name);
  if (trimmed.empty()) return "IMSDK/GROUP_NAME_NULL";
  if (plat::text::utf16Length(trimmed) > kMaxGroupNameLength) return "IMSDK/GROUP_NAME_LENTH_LIMIT";
  if (groupPrivacy < 1 || groupPrivacy > 3) return HTTPOperationHelper::kInvalidArgument;
  return std::nullopt;
}

namespace {

// Holds the block by value, because the request ends after the calling method has returned.
IMSMyGroups::Failure passOn(IMSMyGroups::Failure failure) {
  return [failure = std::move(failure)](const plat::Error& error) {
    if (failure) failure(HTTPOperationHelper::errorWith(error));
  };
}

void failWith(const IMSMyGroups::Failure& failure, const std::string& code) {
  if (failure) failure(HTTPOperationHelper::errorWithCode(code));
}

}  // namespace

void IMSMyGroups::createGroup(const std::string& name, const std::string& introduction,
                              std::int64_t groupPrivacy, std::int64_t invitePolicy,
                              const std::vector<std::string>& members,
                              const std::function<void(const IMSGroup&)>& success, const Failure& failure) {
  // Checked before anything is sent; the failure block then runs before createGroup returns.
  if (const auto code = invalidGroupCreation(name, groupPrivacy)) return failWith(failure, *code);
  plat::Value memberList = plat::Value::array();
  for (const auto& member : members)
    memberList.push_back(member);
  const plat::Value body = plat::Value::dictionary({{"gname", name},
                                                    {"introduction", introduction},
                                                    {"request_policy", groupPrivacy},
                                                    {"invite_policy", invitePolicy},
                                                    {"members", memberList}});
  auto dao = std::make_shared<IMSGroupsDao>();
  dao->postAsynchronous(
      body, plat::Value::dictionary(), ims_answer::record<GroupDetail>("GroupDetail"),
      [weak = weak_from_this(), success, failure](const plat::Value& answer) {
        auto detail = GroupDetail::fromJSON(answer);
        if (!detail) return failWith(failure, HTTPOperationHelper::kAddressBookException);
        // Grade and configuration are set here whatever the answer held, and the group handed to
        // success gets the same two values, so the stored row and the caller's object agree.
        detail->grade = 3;
        detail->cfg = GroupDetail::kDefaultCfg;
        if (const auto self = weak.lock(); self && self->sources_.groupDB)
          ZXU_LOG_IF_NOT_WRITTEN(self->sources_.groupDB->saveGroupDetail(*detail),
                                 "the next group sync writes it again");
        // Built from the answer rather than read back from the table, so success has a complete
        // group even when the table refused the write.
        IMSGroup group;
        group.groupId = detail->gid;
        group.name = detail->name;
        group.role = 3;
        group.messageConfig = GroupDetail::kDefaultCfg;
        group.convId = detail->conversationId;
        group.nameFullSequencer = detail->nameFullSequencer;
        group.nameSimpleSequencer = detail->nameSimpleSequencer;
        group.tag = detail->categoryId;
        if (success) success(group);
      },
      passOn(failure));
}

// Condition 1 sends the text as a keyword and 0 as "gno"; another value is refused before a
// request is made. The found items are handed on as they came and nothing is stored.
void IMSMyGroups::searchGroup(const std::string& text, int condition, std::uint32_t start, std::uint32_t size,
                              const PageSuccess& success, const Failure& failure) {
  if (condition != 0 && condition != 1) return failWith(failure, HTTPOperationHelper::kInvalidArgument);
  auto dao = std::make_shared<IMSGroupsDao>();
  dao->getAsynchronous(
      plat::Value::dictionary(
          {{condition == 1 ? "keyword" : "gno", text}, {"offset", start}, {"limit", size}}),
      ims_answer::rows(),
      [start, size, success](const plat::Value& answer) {
        // hasMore is given the requested start and size, not the number of items that arrived, so
        // a short page does not by itself end the paging.
        if (success) success(answer["items"], hasMore(start, size, answer["total"].unsignedLongLongValue()));
      },
      passOn(failure));
}

void IMSMyGroups::getRecommendGroups(std::uint32_t start, std::uint32_t size, const PageSuccess& success,
                                     const Failure& failure) {
  auto dao = std::make_shared<IMSRecommendGroupDao>();
  dao->getAsynchronous(
      plat::Value::dictionary({{"offset", start}, {"limit", size}}), ims_answer::rows(),
      [start, size, success](const plat::Value& answer) {
        if (success) success(answer["items"], hasMore(start, size, answer["total"].unsignedLongLongValue()));
      },
      passOn(failure));
}

// Items that do not read as an invitation are left out, so a page may hold fewer than size while
// more follow; a caller should continue by the flag and the requested size, not by the length of
// the page.
void IMSMyGroups::getGroupInvitationListByPage(
    std::uint32_t start, std::uint32_t size,
    const std::function<void(const std::vector<IMSGroupInvitation>&, bool)>& success,
    const Failure& failure) {
  auto dao = std::make_shared<IMSEntitiesInviteesDao>();
  dao->getAsynchronous(
      plat::Value::dictionary({{"objectUri", uri_}, {"offset", start}, {"limit", size}}),
      ims_answer::page<IMSGroupInvitation>("IMSGroupInvitation page"),
      [start, size, success](const plat::Value& answer) {
        std::vector<IMSGroupInvitation> invitations;
        for (const auto& item : answer["items"].arrayItems()) {
          if (auto invitation = IMSGroupInvitation::fromJSON(item)) invitations.push_back(*invitation);
        }
        if (success) success(invitations, hasMore(start, size, answer["total"].unsignedLongLongValue()));
      },
      passOn(failure));
}

// Sends the decision and reports back; no table is written here, whether the invitation was
// accepted or not.
void IMSMyGroups::approveGroupInvitation(std::uint64_t gid, bool accept, const GroupIdSuccess& success,
                                         const Failure& failure) {
  auto dao = std::make_shared<IMSGroupsInviteesDao>();
  dao->patchAsynchronous(
      plat::Value::dictionary({{"agree", accept ? 1 : 0}}),
      plat::Value::dictionary({{"objectUri", std::to_string(gid)}}), ims_answer::done(),
      [gid, success](const plat::Value&) {
        if (success) success(gid);
      },
      passOn(failure));
}

void IMSMyGroups::getMyGroupsPrivacy(const std::function<void(std::uint64_t)>& success,
                                     const Failure& failure) {
  auto dao = std::make_shared<IMSEntitiesConfigsDao>();
  dao->getAsynchronous(
      plat::Value::dictionary({{"objectUri", uri_}}),
      ims_answer::record<IMSInvitePrivacy>("IMSInvitePrivacy"),
      [success](const plat::Value& answer) {
        // An answer that does not read falls back on a default IMSInvitePrivacy, so the caller
        // gets that default's setting instead of a failure.
        if (success) success(IMSInvitePrivacy::fromJSON(answer).value_or(IMSInvitePrivacy{}).inviteCfg);
      },
      passOn(failure));
}

void IMSMyGroups::setMyGroupsPrivacy(std::uint64_t privacy, const std::function<void(std::uint64_t)>& success,
                                     const Failure& failure) {
  // Only 1 to 3 are sent; 0 or 4 fails on the spot without a request.
  if (privacy < 1 || privacy > 3) return failWith(failure, HTTPOperationHelper::kInvalidArgument);
  auto dao = std::make_shared<IMSEntitiesConfigsDao>();
  dao->patchAsynchronous(
      plat::Value::dictionary({{"invite_cfg", privacy}}), plat::Value::dictionary({{"objectUri", uri_}}),
      ims_answer::done(),
      [privacy, success](const plat::Value&) {
        // Hands back the value that was sent; it is not read again from the service.
        if (success) success(privacy);
      },
      passOn(failure));
}

// Blocks on one request and stores nothing. A failed request and an unreadable detail both give
// nothing.
std::optional<GroupDetail> IMSMyGroups::getGroupDetailByGroupId(std::uint64_t gid) {
  IMSGroupsDao dao;
  plat::Error error;
  const plat::Value answer = dao.get(plat::Value::dictionary({{"objectUri", std::to_string(gid)}}),
                                     ims_answer::record<GroupDetail>("GroupDetail"), &error);
  if (error) return std::nullopt;
  return GroupDetail::fromJSON(answer);
}
