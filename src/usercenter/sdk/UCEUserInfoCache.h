#pragma once
// The one place screens turn a uid into a UCUser: a memory level, a disk level belonging to the
// signed-in user, and the user centre. Concurrent network lookups of one uid are merged into a
// single request; uids the server reported as not existing are remembered and answered again
// without a request. Asynchronous answers arrive on the main queue, except a memory hit, which
// calls back at once on the caller's thread.
//
// A record is dropped only when the server says the user or account does not exist; a network
// failure keeps whatever was cached, and a lookup it fails answers the disk record (a name read
// before a restart offline is still shown), the server being asked again once the network is
// back (a change of the reachability to reachable). The disk level follows the signed-in
// user: a change of user reopens it in the new user's folder, and a change of user (sign-out
// included) empties the memory level before the next answer. A lookup of uid 0 answers at once
// with the require-argument error. The memory level holds at most kMemoryCountLimit users, the
// least recently used going first.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/base/Error.h"
#include "platform/dispatch/DispatchQueue.h"

namespace plat {
class MemoryCache;
}
class UCEUserDb;
class UCUser;

// Where an answer came from: 3 for memory or a network lookup that found the user, 0 otherwise.
enum UCEUserInfoCacheType : int { UCEUserInfoCacheTypeNone = 0, UCEUserInfoCacheTypeMemory = 3 };

using UCEUserInfoComplete =
    std::function<void(const std::shared_ptr<UCUser>& user, int cacheType, const plat::Error& error)>;

// One lookup in flight and the callbacks waiting for it.
struct UCEUserInfoQuerying {
  std::uint64_t uid = 0;
  std::vector<UCEUserInfoComplete> completeBlocks;

  // Nothing for uid 0.
  static std::shared_ptr<UCEUserInfoQuerying> userInfoQueryingWithUid(std::uint64_t uid,
                                                                      UCEUserInfoComplete competeBlock);
  std::string description() const;
};

class UCEUserInfoCache : public std::enable_shared_from_this<UCEUserInfoCache> {
 public:
  static constexpr const char* kQueuePrefix = "com.jw.UCEUserInfoCache.";
  static constexpr const char* kUserRealm = "uc.vqj.jw";
  static constexpr const char* kErrorDomain = "UCEUserInfoCacheErrorDomain";
  // The synchronous lookup was called on the main thread, where it would wait for itself.
  static constexpr long long kErrorCalledOnMainThread = 1;
  static constexpr std::size_t kMemoryCountLimit = 1000;

  static std::shared_ptr<UCEUserInfoCache> sharedUserInfoCache();
  // Tests start from a fresh shared cache.
  static void resetSharedForTesting();

  static std::shared_ptr<UCEUserInfoCache> create(const std::string& nameSpace = "default");
  ~UCEUserInfoCache();
  UCEUserInfoCache(const UCEUserInfoCache&) = delete;
  UCEUserInfoCache& operator=(const UCEUserInfoCache&) = delete;

  const std::string& ioQueueLabel() const { return ioLabel_; }

  // Memory, then the user centre's cached lookup; a found user goes to memory and disk. When
  // that lookup fails (other than the server saying the user does not exist), the disk record of
  // the uid answers, if any, and the uid is asked for again when the network returns.
  void userInfoWithUid(std::uint64_t uid, UCEUserInfoComplete complete);
  std::shared_ptr<UCUser> userInfoFromMemoryWithUid(std::uint64_t uid);
  // With `cacheNonExist` and no memory entry, starts the queued part of the lookup without a
  // callback so that a later read finds it.
  std::shared_ptr<UCUser> userInfoFromMemoryWithUid(std::uint64_t uid, bool cacheNonExist);
  bool userInfoExistsWithUid(std::uint64_t uid);
  void userInfoFromDiskWithUid(std::uint64_t uid, UCEUserInfoComplete complete = nullptr);
  // A fresh lookup at the server, merged with any other in flight for the uid; the answer goes
  // to memory and disk.
  void userInfoFromNetworkWithUid(std::uint64_t uid, UCEUserInfoComplete complete);
  // Memory, disk (a record of any age), then the server. Refused on the main thread.
  std::shared_ptr<UCUser> userInfoSyncWithUid(std::uint64_t uid, plat::Error* error = nullptr);
  std::shared_ptr<UCUser> userInfoFromDiskSyncWithUid(std::uint64_t uid, plat::Error* error = nullptr);

  // Nothing for uid 0; no user removes the uid from memory and disk.
  void updateUserInfo(const std::shared_ptr<UCUser>& user, std::uint64_t uid, bool toDisk = true);
  void removeUserInfoWithUid(std::uint64_t uid, bool fromDisk = true);
  void clearMemory();

  std::uint64_t maxMemoryCost() const;
  void setMaxMemoryCost(std::uint64_t cost);

  // Waits until the work queued so far on the disk queue is done (the disk queue also runs the
  // user centre's cached lookups, so this can wait for one of them).
  void waitForDiskWork();
  // How many callbacks wait for the network lookup of the uid (0 when none is in flight).
  std::size_t networkCallbacksWaiting(std::uint64_t uid);

 private:
  explicit UCEUserInfoCache(const std::string& nameSpace);
  void observeMemoryWarnings();

  // A lookup of the uid already asking the server takes `complete` along (true); false when none is.
  bool joinLookupInFlight(std::uint64_t uid, UCEUserInfoComplete& complete);
  void getUserInfoFromDao(std::uint64_t uid, UCEUserInfoComplete complete);
  // `complete`, except that a failure other than the server's "does not exist" answers the
  // signed-in user's stored record of the uid when there is one (into memory, without an error),
  // and the uid is asked for again when the network returns.
  UCEUserInfoComplete orStoredUser(std::uint64_t uid, UCEUserInfoComplete complete);
  void askAgainWhenOnline(std::uint64_t uid);
  // Asks the server again for every uid whose lookup failed since the network was last back.
  void networkReturned();
  void cacheUserInfoFromNetwork(std::uint64_t uid, UCEUserInfoComplete complete);
  std::shared_ptr<UCUser> getUserInfoWithErrorHandled(std::uint64_t uid, plat::Error* error);
  std::shared_ptr<UCUser> userInfoFromNetSyncWithUid(std::uint64_t uid, plat::Error* error);
  void cacheUserInfoFromDatabase(std::uint64_t uid, UCEUserInfoComplete complete);

  // The remembered not-exist error of the uid, if any.
  bool unexistError(std::uint64_t uid, plat::Error* error) const;
  bool isUnexistError(const plat::Error& error) const;
  // The memory entry without checking who is signed in.
  std::shared_ptr<UCUser> memoryEntry(std::uint64_t uid) const;
  // The disk level of the signed-in user; reopens it and empties memory when the user changed.
  // Opens the store: not for the main thread.
  std::shared_ptr<UCEUserDb> userDb();
  // The disk level of the given owner, opened on first use (off the main thread).
  std::shared_ptr<UCEUserDb> userDbOf(std::uint64_t owner);
  // The owner followSignedInUser last set.
  std::uint64_t currentOwner() const;
  // Empties memory and moves the disk level when the signed-in user changed since the last use;
  // opens no store, so the main thread may call it.
  void followSignedInUser();

  std::string ioLabel_;
  plat::DispatchQueuePtr ioQueue_;
  plat::DispatchQueuePtr networkQueue_;
  std::unique_ptr<plat::MemoryCache> memCache_;

  std::mutex networkMutex_;
  std::map<std::uint64_t, std::shared_ptr<UCEUserInfoQuerying>> networkQueryingUids_;
  std::mutex databaseMutex_;
  std::map<std::uint64_t, std::shared_ptr<UCEUserInfoQuerying>> datebaseQueryingUids_;

  mutable std::mutex unexistMutex_;
  std::set<std::uint64_t> unexistUsers_;
  std::set<std::uint64_t> unexistAccounts_;
  plat::Error unexistUserError_;
  plat::Error unexistAccountError_;

  // Uids whose lookup failed for want of the network, asked for again when it returns.
  std::mutex offlineMutex_;
  std::set<std::uint64_t> askWhenOnline_;

  mutable std::mutex ownerMutex_;
  std::uint64_t ownerUid_ = 0;
  bool ownerKnown_ = false;
  std::shared_ptr<UCEUserDb> userDb_;
  std::uint64_t maxMemoryCost_ = 200;
};
