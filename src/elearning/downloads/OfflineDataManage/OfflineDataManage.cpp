/*
 * Keeps study reports that could not be sent, in stored lists per account, and sends them again
 * one at a time. A report enters through addApiRoutine() and is saved at once; a run starts by
 * hand, after a reload or when the network changes. SynchronousNextData() sends the oldest record
 * the present session may send, ApiRoutine() settles its result and calls it again, and endRun()
 * closes the run. Records whose call was lost are set aside until the run ends, so one run does
 * not repeat them. inFlight_ outlives a change of account and ties a late result to its record.
 * The lists belong to account_, so followAccount() has to run before they are used.
 */
#include "elearning/downloads/OfflineDataManage/OfflineDataManage.h"

#include <algorithm>
#include <cassert>

#include "appframework/NetworkStatus.h"
#include "appframework/ObjectStore.h"
#include "appframework/TextDigest.h"
#include "appframework/TipCenter.h"
#include "elearning/shell/core/AppConfig.h"
#include "elearning/shell/core/BaseModel.h"
#include "elearning/shell/core/writeDebugWindow.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "foundation/ZXUWriteAnswer.h"
#include "platform/base/ResetRegistry.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/files/UserDefaults.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Window.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCMacToken.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCUser.h"

namespace {

constexpr const char* kRecordClass = "OfflineDataObject";

std::shared_ptr<OfflineDataManage>& instance() {
  static std::shared_ptr<OfflineDataManage> shared;
  return shared;
}

std::string withoutTrailingSlashes(std::string address) {
  while (!address.empty() && address.back() == '/')
    address.pop_back();
  return address;
}

void assertMainThread() {
  assert(plat::isMainThread() && "the offline queue is used on the main thread only");
}

}  // namespace

// Loading and observing happen after construction because sendWhenOnline() uses
// shared_from_this(), which needs an owning shared pointer to exist already.
std::shared_ptr<OfflineDataManage> OfflineDataManage::sharedInstance() {
  assertMainThread();
  auto& shared = instance();
  if (!shared) {
    shared = std::make_shared<OfflineDataManage>();
    plat::ResetRegistry::addOnce<&OfflineDataManage::resetSharedInstance>();
    shared->loadData();
    shared->sendWhenOnline();
  }
  return shared;
}

void OfflineDataManage::resetSharedInstance() {
  instance().reset();
}

// The text in front of the account keeps the three entries of one account apart: account 42 hashes
// "OfflineData&42" here and differently prefixed texts below. Changing a prefix would leave the
// stored lists unfound.
std::string OfflineDataManage::offlineDataCacheKeyFor(const std::string& account) {
  return appfw::md5Upper("OfflineData&" + account);
}

std::string OfflineDataManage::synchronousFailedDataCacheKeyFor(const std::string& account) {
  return appfw::md5Upper("SynchronousFailedData&" + account);
}

std::string OfflineDataManage::lastSynchronousTimeCacheKeyFor(const std::string& account) {
  return appfw::md5Upper("LastSynchronousTime&" + account);
}

// A missing entry or unreadable JSON gives an empty list, and a single element that cannot be read
// is skipped while the others are kept. keysMade is set when an element had no stored key, so the
// caller knows that the list has to be written back.
OfflineDataManage::Records OfflineDataManage::loadRecords(const std::string& givenKey, bool* keysMade) {
  Records records;
  const plat::Value stored =
      plat::UserDefaults::standard()->objectForKey(appfw::ObjectStore::storeKey(kRecordClass, givenKey));
  const std::string* json = stored.asString();
  if (!json) return records;
  plat::Error error;
  const plat::Value list = plat::Value::fromJSON(*json, &error);
  if (error) return records;
  for (const auto& element : list.arrayItems()) {
    auto record = OfflineDataObject::fromStored(element);
    if (!record) continue;
    if (keysMade && !element["recordKey"].isString()) *keysMade = true;
    records.push_back(std::move(record));
  }
  return records;
}

// The list is written whole as one JSON text, so each save replaces the earlier list, and an empty
// list is stored as an empty array.
bool OfflineDataManage::saveRecords(const std::string& givenKey, const Records& records) {
  plat::Value list = plat::Value::array();
  for (const auto& record : records)
    list.push_back(record->toDictionary());
  return appfw::ObjectStore::saveText(kRecordClass, givenKey, list.toJSON());
}

// Naming comes first: a reload replaces the lists, and the records waiting for a name would no
// longer be in the list that gets saved.
void OfflineDataManage::followAccount() {
  nameUnnamedRecords();
  if (BaseModel::lastLoginAccount() != account_) reloadOfflineData();
}

namespace {

// The session of now, when there is one: a user holding a token.
std::shared_ptr<UCCurrentUser> currentSession() {
  auto current = UCManager::getCurrentUser();
  const auto token = current ? current->macToken() : nullptr;
  if (!token || token->accessToken().empty()) return nullptr;
  return current;
}

// A person's uid, as a record names it: digits, never the 0 of a user not read.
bool namesPerson(const std::string& owner) {
  return !owner.empty() && owner != "0" &&
         std::ranges::all_of(owner, [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

// Files the report under the person it was made for. If that person's session is not the present
// one, the record goes to their account's list, in memory when it is the loaded one and otherwise
// straight into storage.
void OfflineDataManage::addApiRoutine(const ::ApiRoutine& routine) {
  if (routine.hasPerson() && !routine.isPersonsSessionNow()) {
    // Kept for the person it was asked for, in their own lists, whoever is signed in now.
    const std::string person = routine.personUid() == 0 ? "" : std::to_string(routine.personUid());
    auto record = OfflineDataObject::offlineDataObjectWithApiRoutine(routine, person);
    const std::string account = routine.personAccount();
    followAccount();
    if (account == account_) return addOfflineData(std::move(record));
    keepForOtherAccount(account, std::move(record));
    return;
  }
  // Empty when there is no session or its user has no uid yet. The record is still queued in both
  // cases, but only a present session lets it be named later.
  const std::string person = signedInAccount();
  auto record = OfflineDataObject::offlineDataObjectWithApiRoutine(routine, person);
  if (const auto session = currentSession(); session && person.empty()) {
    // The session's user is not read yet: the record is that session's until it is.
    if (unnamedSession_.lock() != session) unnamed_.clear();
    unnamedSession_ = session;
    unnamed_.push_back(record);
  }
  addOfflineData(std::move(record));
}

// Works on the stored list, as the lists in memory belong to another account. The waiting-since
// time is written only when there is none, so an older time is not moved forward.
void OfflineDataManage::keepForOtherAccount(const std::string& account,
                                            std::shared_ptr<OfflineDataObject> record) {
  auto pending = loadRecords(offlineDataCacheKeyFor(account));
  pending.push_back(std::move(record));
  const auto defaults = plat::UserDefaults::standard();
  const std::string timeKey = lastSynchronousTimeCacheKeyFor(account);
  bool saved = saveRecords(offlineDataCacheKeyFor(account), pending);
  if (!defaults->objectForKey(timeKey).isDate())
    saved = defaults->setObject(plat::Value(plat::Date::now()), timeKey) && defaults->synchronize() && saved;
  ZXU_LOG_IF_NOT_WRITTEN(told(saved), "the user defaults write it again once they can; the person was told");
}

// Answers whether the report was taken over. It is when it was not sent for lack of a session, was
// sent offline, or failed while there is no network now; a failure with the network up is left to
// the caller.
bool OfflineDataManage::keepFailedStudyReport(const ::ApiRoutine& routine, bool sentOffline) {
  if (!routine.failed()) return false;
  // A report that was not sent, as its person's session had ended, goes again under theirs.
  const bool unsent = routine.errorMsgCode() == ::ApiRoutine::kCodeNotSignedIn;
  if (!unsent && !sentOffline && appfw::NetworkStatus::currentStatus() != appfw::NetworkStatus::kNone)
    return false;
  sharedInstance()->addApiRoutine(routine);
  plat::NotificationCenter::defaultCenter()->post(kSetListNeedToUpdate);
  return true;
}

std::string OfflineDataManage::signedInAccount() {
  const auto session = currentSession();
  const auto user = session ? session->user() : nullptr;
  if (!user || user->uid() == 0) return "";
  return std::to_string(user->uid());
}

bool OfflineDataManage::isUnnamed(const OfflineDataObject& record) const {
  return std::ranges::any_of(unnamed_, [&](const auto& weak) { return weak.lock().get() == &record; });
}

// Gives the uid to records queued before the session's user was known. If the session has changed
// or ended, they are let go without a name; if the uid is still missing, they stay for the next
// call.
void OfflineDataManage::nameUnnamedRecords() {
  std::erase_if(unnamed_, [](const auto& weak) { return weak.expired(); });
  if (unnamed_.empty()) return;
  const auto session = unnamedSession_.lock();
  if (!session || session != currentSession()) {
    unnamed_.clear();
    return;
  }
  const std::string person = signedInAccount();
  if (person.empty()) return;
  bool named = false;
  for (const auto& weak : unnamed_) {
    const auto record = weak.lock();
    if (!record) continue;
    record->setAccount(person);
    // The lists need saving only if one of them still holds a named record; a record may have left
    // them since it was queued.
    named = named || std::ranges::find(offlineDataArray_, record) != offlineDataArray_.end() ||
            std::ranges::find(synchronousFailedArray_, record) != synchronousFailedArray_.end();
  }
  unnamed_.clear();
  if (named)
    ZXU_LOG_IF_NOT_WRITTEN(saveLists(),
                           "the lists stay in memory and go out with the next save; the person was told");
}

// Decides whose session a record may go out under. An unnamed record needs the very session it was
// made in, a named one needs its owner's uid: a record of 1001 stays while 1002 is signed in. A
// record with neither is judged by the account whose list it is in.
bool OfflineDataManage::maySendNow(const OfflineDataObject& record) const {
  const auto session = currentSession();
  if (!session) return false;
  if (isUnnamed(record)) return session == unnamedSession_.lock();
  const std::string person = signedInAccount();
  if (const auto owner = record.account(); owner && namesPerson(*owner)) return *owner == person;
  // No person known: the list's account, by the uid or the name its keys hold.
  if (person.empty()) return false;
  const auto user = session->user();
  return account_ == person || (user && !user->userName().empty() && account_ == user->userName());
}

bool OfflineDataManage::hasRecordToSendNow() {
  followAccount();
  const auto sendable = [&](const auto& record) { return maySendNow(*record); };
  return std::ranges::any_of(offlineDataArray_, sendable) ||
         std::ranges::any_of(synchronousFailedArray_, sendable);
}

// The waiting-since time is set by the first record and kept for later ones, so it tells how long
// the oldest has waited.
void OfflineDataManage::addOfflineData(std::shared_ptr<OfflineDataObject> record) {
  assertMainThread();
  if (!record) return;
  followAccount();
  offlineDataArray_.push_back(std::move(record));
  if (!lastSynchronousDate_) lastSynchronousDate_ = plat::Date::now();
  ZXU_LOG_IF_NOT_WRITTEN(saveDataToCache(),
                         "the lists stay in memory and go out with the next save; the person was told");
}

int OfflineDataManage::getOfflineDataCount() {
  followAccount();
  return static_cast<int>(offlineDataArray_.size());
}

int OfflineDataManage::getSynchronousFailedCount() {
  followAccount();
  return static_cast<int>(synchronousFailedArray_.size());
}

// Does nothing while a run is going. Otherwise records set aside earlier join the queue again
// before the first one is sent.
void OfflineDataManage::startSynchronousOfflineData() {
  assertMainThread();
  followAccount();
  if (status_ == kRunning) return;
  addSyncFailedDataToOfflineData();
  lastSynchronousDate_ = plat::Date::now();
  ZXU_LOG_IF_NOT_WRITTEN(saveLastSynchronousTimeToCache(),
                         "the time stays in memory and goes out with the next save; the person was told");
  // A call of this account still in flight from before a reload carries on as this run's call;
  // sending its record again would report it twice.
  for (const auto& call : inFlight_) {
    // Setting status and current call here is enough to adopt it: when its result arrives,
    // ApiRoutine() sees it as the current call and continues the run.
    if (call.account != account_ || !call.routine->isQueued()) continue;
    status_ = kRunning;
    currentSynchronousApi_ = call.routine;
    return;
  }
  SynchronousNextData();
}

void OfflineDataManage::sendWhenOnline() {
  // The screens tell a learner who saved a record offline that it is sent once the network is
  // back: the queue keeps that word itself rather than waiting for a run started by hand.
  const std::weak_ptr<OfflineDataManage> weak = weak_from_this();
  plat::NotificationCenter::defaultCenter()->addObserver(
      shared_from_this(), plat::Reachability::kChangedNotification,
      [weak](const plat::Notification&) {
        if (const auto queue = weak.lock()) queue->startIfDue();
      },
      plat::DispatchQueue::main());
}

void OfflineDataManage::startIfDue() {
  // A queue that a reset has replaced may still get a notice or a delayed block; it must not send
  // beside the new one.
  if (shared_from_this() != instance() || status_ == kRunning) return;
  if (appfw::NetworkStatus::currentStatus() == appfw::NetworkStatus::kNone) return;
  // Only for a record of whoever is signed in now: another's waits for its own sign-in.
  if (hasRecordToSendNow()) startSynchronousOfflineData();
}

// The record of the stopped call stays in the pending list, since records leave it only on a
// result, so the next run sends it again.
void OfflineDataManage::stopSynchronousOfflineData() {
  assertMainThread();
  if (status_ != kRunning) return;
  status_ = kIdle;
  auto routine = std::move(currentSynchronousApi_);
  currentSynchronousApi_.reset();
  if (!routine) return;
  // Forgotten before cancelling, so the cancel report is not taken for someone else's cancel.
  std::erase_if(inFlight_, [&](const InFlight& call) { return call.routine == routine; });
  routine->cancel();
}

// Calls in flight are not cancelled. They stay in inFlight_ with the account they were sent for,
// so their results can still be settled after the lists have been replaced.
void OfflineDataManage::reloadOfflineData() {
  assertMainThread();
  status_ = kIdle;
  currentSynchronousApi_.reset();
  loadData();
  // After a sign-in: what the person saved offline goes now that their session is current, once
  // the sign-in itself is done.
  const std::weak_ptr<OfflineDataManage> weak = weak_from_this();
  plat::DispatchQueue::main()->async([weak] {
    if (const auto queue = weak.lock()) queue->startIfDue();
  });
}

void OfflineDataManage::loadData() {
  account_ = BaseModel::lastLoginAccount();
  std::erase_if(inFlight_, [](const InFlight& call) { return !call.routine->isQueued(); });
  bool keysMade = false;
  offlineDataArray_ = loadRecords(getOfflineDataCacheKey(), &keysMade);
  synchronousFailedArray_ = loadRecords(getSynchronousFailedDataCacheKey(), &keysMade);
  adoptInFlightRecord();
  // A record's key must be the same at every send: one made now is stored now.
  if (keysMade && synchronousFailedArray_.empty())
    ZXU_LOG_IF_NOT_WRITTEN(saveLists(),
                           "the lists stay in memory and go out with the next save; the person was told");
  addSyncFailedDataToOfflineData();
  const plat::Value time = plat::UserDefaults::standard()->objectForKey(getLastSynchronousTimeCacheKey());
  lastSynchronousDate_ = time.isDate() ? std::optional(time.dateValue()) : std::nullopt;
}

// Loading makes new objects, while ApiRoutine() looks for the record by pointer. Putting the
// in-flight object in place of its equal lets the result find and remove it.
void OfflineDataManage::adoptInFlightRecord() {
  for (const auto& call : inFlight_) {
    if (call.account != account_) continue;
    const auto same = std::find_if(offlineDataArray_.begin(), offlineDataArray_.end(),
                                   [&](const auto& record) { return record->equals(*call.record); });
    if (same != offlineDataArray_.end()) *same = call.record;
  }
}

// Set-aside records go to the end, behind those already waiting. With nothing set aside there is
// no change and no save.
void OfflineDataManage::addSyncFailedDataToOfflineData() {
  if (synchronousFailedArray_.empty()) return;
  offlineDataArray_.insert(offlineDataArray_.end(), synchronousFailedArray_.begin(),
                           synchronousFailedArray_.end());
  synchronousFailedArray_.clear();
  ZXU_LOG_IF_NOT_WRITTEN(saveDataToCache(),
                         "the lists stay in memory and go out with the next save; the person was told");
}

// Both lists are written before the results are combined, so a failure of the first does not keep
// the second from being written.
bool OfflineDataManage::saveLists() {
  const bool pending = saveRecords(getOfflineDataCacheKey(), offlineDataArray_);
  const bool setAside = saveRecords(getSynchronousFailedDataCacheKey(), synchronousFailedArray_);
  return told(pending && setAside);
}

bool OfflineDataManage::saveLastSynchronousTimeToCache() {
  const auto defaults = plat::UserDefaults::standard();
  const bool written = lastSynchronousDate_ ? defaults->setObject(plat::Value(*lastSynchronousDate_),
                                                                  getLastSynchronousTimeCacheKey())
                                            : defaults->removeObject(getLastSynchronousTimeCacheKey());
  // Flushed with the lists: records without a waiting-since time would read as never synchronised.
  return told(defaults->synchronize() && written);
}

// Passes the result through and shows the tip on the first of several failures in a row; a
// successful write arms it again.
bool OfflineDataManage::told(bool saved) {
  if (saved) {
    notSavedTold_ = false;
  } else if (!notSavedTold_) {
    notSavedTold_ = true;
    appfw::TipCenter::shared().presentFailureTips(localStringByKey(kNotSavedTipKey),
                                                  plat::Window::keyWindow());
  }
  return saved;
}

// The lists' result is kept in a variable so that the time is written even when they failed.
bool OfflineDataManage::saveDataToCache() {
  const bool lists = saveLists();
  return saveLastSynchronousTimeToCache() && lists;
}

void OfflineDataManage::cleanSyncFailedData() {
  assertMainThread();
  followAccount();
  synchronousFailedArray_.clear();
  ZXU_LOG_IF_NOT_WRITTEN(saveDataToCache(),
                         "the lists stay in memory and go out with the next save; the person was told");
}

// A call in flight is left alone. Its result then finds no record to remove, and a running run
// ends on the empty list.
void OfflineDataManage::cleanOfflineData() {
  assertMainThread();
  followAccount();
  offlineDataArray_.clear();
  synchronousFailedArray_.clear();
  ZXU_LOG_IF_NOT_WRITTEN(saveDataToCache(),
                         "the lists stay in memory and go out with the next save; the person was told");
}

// Slashes at the end are ignored on both sides, and an address that is not configured matches
// nothing.
bool OfflineDataManage::isServiceBase(const std::optional<std::string>& base) const {
  if (!base) return true;  // the routine's own default, the main service
  const auto config = AppConfig::shareInstance();
  const std::string wanted = withoutTrailingSlashes(*base);
  for (const auto* known : {&config->httpUrlBase, &config->httpUrlBaseDocument, &config->httpUrlBaseJob})
    if (!known->empty() && withoutTrailingSlashes(*known) == wanted) return true;
  return false;
}

// Leaves the loop by sending one record or by ending the run. It loops again only after dropping a
// record, so the next one is tried without waiting for a result.
void OfflineDataManage::SynchronousNextData() {
  while (true) {
    if (offlineDataArray_.empty()) {
      endRun(false);
      return;
    }
    if (appfw::NetworkStatus::currentStatus() == appfw::NetworkStatus::kNone) {
      appfw::TipCenter::shared().presentFailureTips(localStringByKey(kNoNetworkTipKey),
                                                    plat::Window::keyWindow());
      endRun(true);
      return;
    }
    // The oldest record of whoever is signed in: another account's records are passed over and
    // kept, to go under their own sign-in.
    const auto next = std::ranges::find_if(offlineDataArray_, [&](const auto& r) { return maySendNow(*r); });
    if (next == offlineDataArray_.end()) {
      endRun(true);
      return;
    }
    auto record = *next;
    if (!isServiceBase(record->httpBaseUrl())) {
      writeDebugTrace("offline record of " + record->resClassName().value_or("(null)") +
                      " dropped: its address is no service of this configuration");
      // The record has to leave the list before the loop goes on: it would otherwise be the oldest
      // sendable one again and the loop would not end. The copy in "record" stays valid after the
      // erase.
      offlineDataArray_.erase(next);
      ZXU_LOG_IF_NOT_WRITTEN(saveDataToCache(),
                             "the lists stay in memory and go out with the next save; the person was told");
      postArrayChange();
      continue;
    }
    auto routine = record->getApiRoute();
    routine->setResponder(shared_from_this());
    status_ = kRunning;
    currentSynchronousApi_ = routine;
    // Entered before sending, because ApiRoutine() ignores the result of a call it does not find
    // here.
    inFlight_.push_back({routine, record, account_});
    routine->send_url(record->sendingUrl().value_or(""), record->resClassName());
    return;
  }
}

// Puts the set-aside records back into the queue and goes idle. The waiting-since time is cleared
// only after a complete run: if two of three records went through and one was lost, the list did
// run empty, but the lost one returns and the time stays.
void OfflineDataManage::endRun(bool keepWaitingSince) {
  const bool setAside = !synchronousFailedArray_.empty();
  offlineDataArray_.insert(offlineDataArray_.end(), synchronousFailedArray_.begin(),
                           synchronousFailedArray_.end());
  synchronousFailedArray_.clear();
  status_ = kIdle;
  currentSynchronousApi_.reset();
  if (!keepWaitingSince && !setAside) lastSynchronousDate_.reset();
  ZXU_LOG_IF_NOT_WRITTEN(saveDataToCache(),
                         "the lists stay in memory and go out with the next save; the person was told");
}

// Settles the result of one sent record. Messages that are no final result, and results of calls
// no longer in inFlight_, such as one stopped by hand, are ignored.
void OfflineDataManage::ApiRoutine(appfw::Message& message) {
  auto* routine = asApiRoutine(message);
  if (!routine || !(routine->succeed() || routine->failed() || routine->cancelled())) return;
  const auto found = std::find_if(inFlight_.begin(), inFlight_.end(),
                                  [&](const InFlight& call) { return call.routine.get() == routine; });
  if (found == inFlight_.end()) return;
  // Copied before the erase, which makes the iterator invalid; followAccount() below may change
  // the list as well.
  const InFlight call = *found;
  inFlight_.erase(found);
  // Decided before followAccount(), as a reload there clears the current call.
  const bool current = call.routine == currentSynchronousApi_;

  if (routine->cancelled()) {
    // Not our stop (that forgets the call first) but a class-wide cancel by a model sending the
    // same kind of call: the run cannot go on, and the record stays first for the next one.
    if (current) endRun(true);
    return;
  }

  // Not sent because its person's session ended as it was due: it goes again like a lost one.
  const bool setAside = routine->failed() && (routine->errorMsgCode() == ::ApiRoutine::kCodeTransport ||
                                              routine->errorMsgCode() == ::ApiRoutine::kCodeNotSignedIn);
  if (routine->failed() && !setAside)
    writeDebugTrace("offline record of " + routine->resClassName().value_or("(null)") + " refused, code " +
                    std::to_string(routine->errorMsgCode()) + ": dropped");

  // The account may have changed while the call was under way. The result then belongs in the
  // stored lists of the account it was sent for, not in those now in memory.
  followAccount();
  if (call.account != account_) {
    finishForOtherAccount(call, setAside);
    if (current) currentSynchronousApi_.reset();
    return;
  }
  const auto it = std::find(offlineDataArray_.begin(), offlineDataArray_.end(), call.record);
  // The record can be gone when the queue was emptied during the call. It is then not set aside
  // either, so a lost call does not bring it back.
  if (it != offlineDataArray_.end()) {
    offlineDataArray_.erase(it);
    if (setAside) synchronousFailedArray_.push_back(call.record);
  }
  // A result that arrives after its run ended has no end of run to bring it back.
  if (status_ != kRunning) {
    offlineDataArray_.insert(offlineDataArray_.end(), synchronousFailedArray_.begin(),
                             synchronousFailedArray_.end());
    synchronousFailedArray_.clear();
  }
  ZXU_LOG_IF_NOT_WRITTEN(saveDataToCache(),
                         "the lists stay in memory and go out with the next save; the person was told");
  postArrayChange();
  // A record the server took is a study report settled here rather than by its model: the pages
  // that show what was studied hear it as they hear every other.
  if (routine->succeed()) plat::NotificationCenter::defaultCenter()->post(BaseModel::kStudyProgressChanged);
  if (current) {
    currentSynchronousApi_.reset();
    // The status is read again because the run may have been stopped or the lists reloaded since
    // the record was sent; a result then settles its record without starting another.
    if (status_ == kRunning) SynchronousNextData();
  }
}

// Edits the stored lists directly. Records are matched by equality, as loading makes new objects.
// If the record is no longer pending there, nothing is written, even for a lost call.
void OfflineDataManage::finishForOtherAccount(const InFlight& call, bool setAside) const {
  auto pending = loadRecords(offlineDataCacheKeyFor(call.account));
  const auto same = std::find_if(pending.begin(), pending.end(),
                                 [&](const auto& record) { return record->equals(*call.record); });
  if (same == pending.end()) return;
  pending.erase(same);
  ZXU_LOG_IF_NOT_WRITTEN(saveRecords(offlineDataCacheKeyFor(call.account), pending),
                         "the stored list of that account keeps the record");
  // A record that was taken or refused is finished by its removal; a lost one moves to that
  // account's failed list, which joins its queue when that account is loaded.
  if (!setAside) return;
  auto failed = loadRecords(synchronousFailedDataCacheKeyFor(call.account));
  failed.push_back(call.record);
  ZXU_LOG_IF_NOT_WRITTEN(saveRecords(synchronousFailedDataCacheKeyFor(call.account), failed),
                         "the record is not kept aside for that account");
}

void OfflineDataManage::postArrayChange() const {
  plat::NotificationCenter::defaultCenter()->post(kArrayChangeNotification);
}
