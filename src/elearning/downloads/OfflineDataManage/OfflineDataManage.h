#pragma once
// The offline learning-data queue. A screen whose call failed without a network hands it here
// (addApiRoutine); the queue keeps it per account in the user defaults and, when the learner
// synchronises, sends the queued calls again one at a time, oldest first. A call that succeeds
// leaves the queue; one that fails in transport (code 100901) is set aside for the rest of the
// run and is pending again at its end; one the server refuses is dropped (a refused record would
// otherwise block every run). Only the first pending record is ever in flight, and a record
// leaves the pending list only when its call has finished, so a stop, a restart or a crash loses
// and repeats nothing.
//
// Stored form, per account (the user-defaults value "lastLoginAccount"), "<digest>" being the MD5
// of the UTF-8 text as 32 upper-case hexadecimal digits:
//   OFFLINEDATAOBJECT_<digest of "OfflineData&<account>">            pending list, JSON array
//   OFFLINEDATAOBJECT_<digest of "SynchronousFailedData&<account>">  set-aside list, JSON array
//   <digest of "LastSynchronousTime&<account>">                      waiting-since time, a date
// Each record is one JSON object with a member per present field (OfflineDataObject).
//
// The lists in memory always belong to the account they were loaded for: when "lastLoginAccount"
// has changed, the next operation first loads the new account's lists (as reloadOfflineData
// does), so one account's records are never written under another's keys. A call still in
// flight when the account changes finishes against its own account's stored lists and posts
// nothing. Replayed calls go only to the e-learning service bases of the current configuration
// (main, document, job): a record kept for another address is dropped with a warning, since the
// replay would carry the current user's signature there.
//
// Each record belongs to the person who was studying (OfflineDataObject::account, their uid) and
// is sent only under that person's session, whatever token it holds by then: a run passes over
// another person's records and keeps them, nothing is sent while nobody is signed in, and when the
// network comes back a run starts by itself only for a record of whoever is signed in. A record
// saved under a session whose user is not read yet is that session's, and is named after its user
// as soon as the session knows it. A record whose person is not known (kept before records named
// one, saved while nobody was signed in, or under a session that ended before its user was read)
// goes under a session of the list's own account. A call handed over after its person's session
// ended (ApiRoutine's person) is kept for that person, in the lists of the sign-in it was asked in,
// never for whoever is signed in by then. Each replay carries the record's key, by which
// the service keeps the record once however often it arrives.
//
// "OfflineDataManageArrayChangeNotification" (default centre, no object, no user info) follows
// every finished call of the current account, after the lists were saved; a call the server took
// is then also told as a settled study report (BaseModel::kStudyProgressChanged), so the pages
// that show what was studied follow a record sent on a run of the queue's own. Main thread only.
//
// A save that does not reach the disk (a full disk) keeps the lists in memory, where they go on
// as before, and the user defaults write them again once they can; the learner is told once, by
// the failure tip of kNotSavedTipKey, until a save reaches the disk again.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "appframework/Message.h"
#include "elearning/downloads/OfflineDataManage/OfflineDataObject.h"
#include "elearning/shell/core/ApiRoutine.h"
#include "platform/base/Value.h"

class UCCurrentUser;

class OfflineDataManage : public appfw::MessageResponder,
                          public std::enable_shared_from_this<OfflineDataManage> {
 public:
  static constexpr const char* kArrayChangeNotification = "OfflineDataManageArrayChangeNotification";
  // The strings table's keys of the tips the queue shows.
  static constexpr const char* kNoNetworkTipKey = "ls_sync_no_network";
  // Posted when a failed report went into the queue (the settings list shows its count).
  static constexpr const char* kSetListNeedToUpdate = "setlistNeedToUpdate";
  static constexpr const char* kNotSavedTipKey = "ls_records_not_saved";
  static constexpr std::int32_t kIdle = 0;
  static constexpr std::int32_t kRunning = 1;
  using Records = std::vector<std::shared_ptr<OfflineDataObject>>;

  // The one queue, made idle on first use and loaded for the current account.
  static std::shared_ptr<OfflineDataManage> sharedInstance();
  // Forgets the queue, as a new process would; the next sharedInstance loads from the store.
  static void resetSharedInstance();

  OfflineDataManage() = default;

  // Queues a record of the routine's call (see OfflineDataObject).
  void addApiRoutine(const ::ApiRoutine& routine);
  // The one rule for a report of study (time read, a span watched) whose call failed: it is kept
  // here when the network was off as it was sent or is off now, however late the failure
  // arrives and whether or not the screen that sent it is still there, and the settings list is
  // told (kSetListNeedToUpdate). Answers whether it was kept.
  static bool keepFailedStudyReport(const ::ApiRoutine& routine, bool sentOffline);
  // Appends to the pending list and saves; the first record while no waiting-since time is set
  // sets it to now.
  void addOfflineData(std::shared_ptr<OfflineDataObject> record);
  int getOfflineDataCount();
  int getSynchronousFailedCount();

  // Starts a run unless one is running: merges the set-aside records, sets the waiting-since time
  // to now and sends the first pending record. Without a network the run ends at once with the
  // failure tip over the application window.
  void startSynchronousOfflineData();
  // While running: cancels the call in flight (its record stays first) and goes idle.
  void stopSynchronousOfflineData();
  // Goes idle and loads the lists of the account now in "lastLoginAccount" (after a sign-in); a
  // call in flight is not cancelled. Then, from the main queue, a run starts when online and a
  // record of whoever is signed in waits.
  void reloadOfflineData();
  // Loads both lists and the time of the current account and merges the set-aside records.
  void loadData();
  // Appends the set-aside records to the pending list and saves, when there are any.
  void addSyncFailedDataToOfflineData();
  // Saves the pending list, the set-aside list and the waiting-since time, in this order; answers
  // whether all three reached the disk.
  [[nodiscard]] bool saveDataToCache();
  void cleanSyncFailedData();
  void cleanOfflineData();

  bool respondsToApiRoutine() const override { return true; }
  // The result of a replayed call.
  void ApiRoutine(appfw::Message& message) override;

  std::int32_t status() const { return status_; }
  const std::optional<plat::Date>& lastSynchronousDate() const { return lastSynchronousDate_; }
  const Records& offlineDataArray() const { return offlineDataArray_; }
  const Records& synchronousFailedArray() const { return synchronousFailedArray_; }
  const std::shared_ptr<::ApiRoutine>& currentSynchronousApi() const { return currentSynchronousApi_; }
  // The account whose lists are loaded.
  const std::string& account() const { return account_; }
  // The person studying now, whom a record is saved by and sent under: the user-centre uid of the
  // user signed in (the one whose signature a call carries); "" while nobody is signed in or the
  // session's user is not read yet.
  static std::string signedInAccount();

  // The given keys (before the object store's class prefix) of the loaded account, and of any.
  std::string getOfflineDataCacheKey() const { return offlineDataCacheKeyFor(account_); }
  std::string getSynchronousFailedDataCacheKey() const { return synchronousFailedDataCacheKeyFor(account_); }
  std::string getLastSynchronousTimeCacheKey() const { return lastSynchronousTimeCacheKeyFor(account_); }
  static std::string offlineDataCacheKeyFor(const std::string& account);
  static std::string synchronousFailedDataCacheKeyFor(const std::string& account);
  static std::string lastSynchronousTimeCacheKeyFor(const std::string& account);

  // A stored list; missing or unreadable text gives an empty list. `keysMade` is set when a
  // record had no key yet (it was given one, not yet stored).
  static Records loadRecords(const std::string& givenKey, bool* keysMade = nullptr);
  [[nodiscard]] static bool saveRecords(const std::string& givenKey, const Records& records);

 private:
  struct InFlight {
    std::shared_ptr<::ApiRoutine> routine;
    std::shared_ptr<OfflineDataObject> record;
    std::string account;
  };

  // Whether the record may go now: it is the person's signed in now.
  bool maySendNow(const OfflineDataObject& record) const;
  bool isUnnamed(const OfflineDataObject& record) const;
  // Records saved under a session whose user was not read yet take that user's uid once the
  // session knows it; a session that ended first leaves them without a person.
  void nameUnnamedRecords();
  bool hasRecordToSendNow();
  // Appends a record to the stored pending list of an account not loaded now.
  void keepForOtherAccount(const std::string& account, std::shared_ptr<OfflineDataObject> record);
  // Starts a run whenever the network comes back while records of the signed-in user wait.
  void sendWhenOnline();
  // Starts a run when idle and online while a record of whoever is signed in waits.
  void startIfDue();
  void followAccount();
  void SynchronousNextData();
  // Ends a run: set-aside records pending again, idle, no call. The waiting-since time is cleared
  // when nothing was set aside, unless kept.
  void endRun(bool keepWaitingSince);
  [[nodiscard]] bool saveLastSynchronousTimeToCache();
  [[nodiscard]] bool saveLists();
  // Tells the learner once when a save failed; a save that worked makes the next failure told.
  bool told(bool saved);
  bool isServiceBase(const std::optional<std::string>& base) const;
  // The in-flight call of this account, if any, is found again in freshly loaded lists.
  void adoptInFlightRecord();
  void finishForOtherAccount(const InFlight& call, bool setAside) const;
  void postArrayChange() const;

  std::int32_t status_ = kIdle;
  Records offlineDataArray_;
  Records synchronousFailedArray_;
  std::optional<plat::Date> lastSynchronousDate_;
  std::shared_ptr<::ApiRoutine> currentSynchronousApi_;
  std::vector<InFlight> inFlight_;
  std::string account_;
  std::weak_ptr<UCCurrentUser> unnamedSession_;
  std::vector<std::weak_ptr<OfflineDataObject>> unnamed_;
  bool notSavedTold_ = false;
};
