/*
 * Resolves uids to users through memory, the owner's store and the user centre, and writes what it
 * learns back to the faster levels. Cached lookups and disk writes run on one serial queue, fresh
 * server lookups on a concurrent one, and their results are applied and answered on the main
 * queue. Public reads first compare the signed-in uid with the owner last seen, so that one
 * account's users do not reach the next. Queued disk work carries the owner it was asked for,
 * since the account may change before it runs. Maps of lookups in flight collect the callbacks
 * that wait for one request. Each group of shared state has its own mutex, and callbacks run with
 * none of them held.
 */
#include "usercenter/sdk/UCEUserInfoCache.h"

#include <cinttypes>
#include <cstdio>

#include "platform/app/Application.h"
#include "platform/base/MemoryCache.h"
#include "platform/base/ResetRegistry.h"
#include "platform/base/Value.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/notify/Reachability.h"
#include "rest/NSError+VXRHelper.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCEUserDb.h"
#include "usercenter/sdk/UCErrorCode.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCUser.h"
#include "usercenter/sdk/UCUserInterface.h"

namespace {

std::mutex sharedMutex;
std::shared_ptr<UCEUserInfoCache> sharedCache;

// 0 stands for nobody signed in, and is an owner like any other, with a store of its own.
std::uint64_t signedInUid() {
  const auto current = UCManager::getCurrentUser();
  const auto user = current ? current->user() : nullptr;
  return user ? user->uid() : 0;
}

std::string memoryKey(std::uint64_t uid) {
  return std::to_string(uid);
}

plat::Error uidMissingError() {
  plat::Error error;
  uc_requireArgumentError(&error);
  return error;
}

// Runs the callbacks on the calling thread in the order they joined.
void callAll(const std::vector<UCEUserInfoComplete>& blocks, const std::shared_ptr<UCUser>& user, int type,
             const plat::Error& error) {
  for (const auto& block : blocks)
    if (block) block(user, type, error);
}

}  // namespace

std::shared_ptr<UCEUserInfoQuerying> UCEUserInfoQuerying::userInfoQueryingWithUid(
    std::uint64_t uid, UCEUserInfoComplete competeBlock) {
  // A null result means uid 0 only. Without a callback the entry is still made, so that later
  // callers can join the lookup.
  if (uid == 0) return nullptr;
  auto querying = std::make_shared<UCEUserInfoQuerying>();
  querying->uid = uid;
  if (competeBlock) querying->completeBlocks.push_back(std::move(competeBlock));
  return querying;
}

std::string UCEUserInfoQuerying::description() const {
  char text[96];
  std::snprintf(text, sizeof text, "<UCEUserInfoQuerying: %p> %" PRIu64 " %zu callbacks",
                static_cast<const void*>(this), uid, completeBlocks.size());
  return text;
}

std::shared_ptr<UCEUserInfoCache> UCEUserInfoCache::sharedUserInfoCache() {
  std::lock_guard lock(sharedMutex);
  if (!sharedCache) sharedCache = create();
  plat::ResetRegistry::addOnce<&UCEUserInfoCache::resetSharedForTesting>();
  return sharedCache;
}

void UCEUserInfoCache::resetSharedForTesting() {
  std::lock_guard lock(sharedMutex);
  sharedCache.reset();
}

// Two steps, because shared_from_this works only once a shared_ptr owns the object; registering
// the observers in the constructor would throw.
std::shared_ptr<UCEUserInfoCache> UCEUserInfoCache::create(const std::string& nameSpace) {
  std::shared_ptr<UCEUserInfoCache> cache(new UCEUserInfoCache(nameSpace));
  cache->observeMemoryWarnings();
  return cache;
}

// ioLabel_ is declared before the queues and the memory cache, so it is ready when they are built
// from it. For "default" the labels are com.jw.UCEUserInfoCache.default and the same with
// .network.queue added.
UCEUserInfoCache::UCEUserInfoCache(const std::string& nameSpace)
    : ioLabel_(kQueuePrefix + nameSpace),
      ioQueue_(plat::DispatchQueue::serial(ioLabel_)),
      networkQueue_(plat::DispatchQueue::concurrent(ioLabel_ + ".network.queue")),
      memCache_(std::make_unique<plat::MemoryCache>(ioLabel_)) {
  memCache_->setCountLimit(kMemoryCountLimit);
}

UCEUserInfoCache::~UCEUserInfoCache() {
  plat::NotificationCenter::defaultCenter()->removeObserver(this);
}

void UCEUserInfoCache::observeMemoryWarnings() {
  // The blocks hold the cache weakly; a strong reference would let the registration keep it alive
  // and the destructor would not run.
  std::weak_ptr<UCEUserInfoCache> weak = weak_from_this();
  plat::NotificationCenter::defaultCenter()->addObserver(
      shared_from_this(), plat::kApplicationDidReceiveMemoryWarningNotification,
      [weak](const plat::Notification&) {
        if (const auto self = weak.lock()) self->clearMemory();
      },
      plat::DispatchQueue::main());
  plat::NotificationCenter::defaultCenter()->addObserver(
      shared_from_this(), plat::Reachability::kDidChangeNotification,
      [weak](const plat::Notification& notification) {
        // Zero or below is treated as unreachable, so losing the network starts no lookups.
        if (notification.userInfo[plat::Reachability::kStatusKey].intValue() <= 0) return;
        if (const auto self = weak.lock()) self->networkReturned();
      },
      plat::DispatchQueue::main());
}

// ---- who owns the levels
void UCEUserInfoCache::followSignedInUser() {
  const std::uint64_t uid = signedInUid();
  bool changed = false;
  std::shared_ptr<UCEUserDb> previous;
  {
    std::lock_guard lock(ownerMutex_);
    if (ownerKnown_ && uid == ownerUid_) return;
    // The first call only learns the owner. Memory is emptied from the second owner on: 0 then 5
    // counts as a change, a first sight of 5 does not.
    changed = ownerKnown_;
    ownerKnown_ = true;
    ownerUid_ = uid;
    // Leaves userDb_ null, which makes userDbOf open the new owner's store at its next use.
    previous = std::move(userDb_);
  }
  // The store closes on the disk level's queue; the next one opens there at its first use.
  if (previous) ioQueue_->async([previous = std::move(previous)] {});
  // Users seen by another account are not shown to the next one.
  if (changed) {
    // Done after ownerMutex_ is released. Uids waiting for the network belong to the previous
    // account's screens and are forgotten with its users.
    memCache_->removeAllObjects();
    std::lock_guard lock(offlineMutex_);
    askWhenOnline_.clear();
  }
}

std::shared_ptr<UCEUserDb> UCEUserInfoCache::userDb() {
  followSignedInUser();
  std::uint64_t owner = 0;
  {
    std::lock_guard lock(ownerMutex_);
    owner = ownerUid_;
  }
  return userDbOf(owner);
}

std::uint64_t UCEUserInfoCache::currentOwner() const {
  std::lock_guard lock(ownerMutex_);
  return ownerUid_;
}

std::shared_ptr<UCEUserDb> UCEUserInfoCache::userDbOf(std::uint64_t owner) {
  {
    std::lock_guard lock(ownerMutex_);
    if (owner == ownerUid_ && userDb_) return userDb_;
  }
  // Opened outside the lock: the main thread's check of who is signed in never waits for it.
  auto opened = std::make_shared<UCEUserDb>(owner);
  // The owner may have changed, or another thread may have opened the same store, while the lock
  // was free, so both are checked again. With 5 asked for and 7 signed in, the caller gets a
  // separate store for 5 and userDb_ stays 7's; of two stores opened for 7, the first one set is
  // kept.
  std::lock_guard lock(ownerMutex_);
  if (owner != ownerUid_) return opened;  // a write asked for by the previous account
  if (!userDb_) userDb_ = std::move(opened);
  return userDb_;
}

std::shared_ptr<UCUser> UCEUserInfoCache::memoryEntry(std::uint64_t uid) const {
  const auto entry = memCache_->objectForKey(memoryKey(uid));
  return entry ? entry->as<UCUser>() : nullptr;
}

// ---- lookups

void UCEUserInfoCache::userInfoWithUid(std::uint64_t uid, UCEUserInfoComplete complete) {
  if (uid == 0) {
    if (complete) complete(nullptr, UCEUserInfoCacheTypeNone, uidMissingError());
    return;
  }
  if (const auto user = userInfoFromMemoryWithUid(uid)) {
    if (complete) complete(user, UCEUserInfoCacheTypeMemory, {});
    return;
  }
  getUserInfoFromDao(uid, std::move(complete));
}

std::shared_ptr<UCUser> UCEUserInfoCache::userInfoFromMemoryWithUid(std::uint64_t uid) {
  followSignedInUser();
  return memoryEntry(uid);
}

std::shared_ptr<UCUser> UCEUserInfoCache::userInfoFromMemoryWithUid(std::uint64_t uid, bool cacheNonExist) {
  auto user = userInfoFromMemoryWithUid(uid);
  // getUserInfoFromDao does not refuse uid 0 itself, so each of its callers checks first.
  if (!user && cacheNonExist && uid != 0) getUserInfoFromDao(uid, nullptr);
  return user;
}

bool UCEUserInfoCache::userInfoExistsWithUid(std::uint64_t uid) {
  // Looks at memory alone; a user known only to the store counts as absent.
  return userInfoFromMemoryWithUid(uid) != nullptr;
}

void UCEUserInfoCache::userInfoFromDiskWithUid(std::uint64_t uid, UCEUserInfoComplete complete) {
  if (uid == 0) {
    if (complete) complete(nullptr, UCEUserInfoCacheTypeNone, uidMissingError());
    return;
  }
  // Skips memory, then takes the same path as userInfoWithUid: the user centre is asked first, and
  // the store answers when that fails.
  getUserInfoFromDao(uid, std::move(complete));
}

// `complete` is moved from only when a lookup is found, so after false the caller still owns it
// and can go on.
bool UCEUserInfoCache::joinLookupInFlight(std::uint64_t uid, UCEUserInfoComplete& complete) {
  std::lock_guard lock(networkMutex_);
  const auto inFlight = networkQueryingUids_.find(uid);
  if (inFlight == networkQueryingUids_.end()) return false;
  if (complete) inFlight->second->completeBlocks.push_back(std::move(complete));
  return true;
}

void UCEUserInfoCache::getUserInfoFromDao(std::uint64_t uid, UCEUserInfoComplete complete) {
  auto self = shared_from_this();
  // Always a callback, so that a lookup made only to fill memory also falls back to the store.
  ioQueue_->async([self, uid, answer = orStoredUser(uid, std::move(complete))]() mutable {
    // The callback handed over is the wrapped one, so it keeps its fallback to the store even if
    // the joined request fails.
    if (self->joinLookupInFlight(uid, answer)) return;
    plat::Error error;
    // Blocks the serial queue until it returns; disk reads and writes queued behind it wait.
    const auto user = UCManager::getUserByID(uid, std::nullopt, &error);
    // Memory is changed before the answer is given, so a callback that reads the cache again sees
    // the new state.
    plat::dispatchMainAsync([self, uid, user, error, answer = std::move(answer)] {
      // Kept on disk as well: after a restart without a network the store is what still knows
      // the name shown before.
      if (user)
        self->updateUserInfo(user, uid, true);
      else if (self->isUnexistError(error))
        self->removeUserInfoWithUid(uid);
      answer(user, UCEUserInfoCacheTypeNone, user ? plat::Error{} : error);
    });
  });
}

UCEUserInfoComplete UCEUserInfoCache::orStoredUser(std::uint64_t uid, UCEUserInfoComplete complete) {
  std::weak_ptr<UCEUserInfoCache> weak = weak_from_this();
  return [weak, uid, complete = std::move(complete)](const std::shared_ptr<UCUser>& user, int type,
                                                     const plat::Error& error) {
    // With the cache gone there is no store to ask, and the original answer passes through
    // unchanged.
    const auto self = weak.lock();
    // A user the server says does not exist is not brought back from the store.
    if (user || !self || self->isUnexistError(error)) {
      if (complete) complete(user, type, error);
      return;
    }
    // Noted before the disk read, so the uid is asked for again even when a stored record answers
    // now.
    self->askAgainWhenOnline(uid);
    // Taken before the hop to the disk queue and compared again on the main queue, which catches
    // an account change during the read.
    const std::uint64_t owner = self->currentOwner();
    self->ioQueue_->async([self, uid, owner, type, error, complete] {
      const auto db = self->userDbOf(owner);
      auto stored = db ? db->getUserInfoWithUid(uid) : nullptr;
      // A record that does not read back as this user answers none.
      if (stored && stored->uid() != uid) stored = nullptr;
      plat::dispatchMainAsync([self, uid, owner, type, error, complete, stored] {
        // Read for an account since signed out: the next one is not shown its users.
        if (stored && owner == self->currentOwner()) {
          // Not written back to disk, where it came from. The caller gets an empty error although
          // the server lookup failed.
          self->updateUserInfo(stored, uid, false);
          if (complete) complete(stored, UCEUserInfoCacheTypeNone, {});
          return;
        }
        if (complete) complete(nullptr, type, error);
      });
    });
  };
}

void UCEUserInfoCache::askAgainWhenOnline(std::uint64_t uid) {
  std::lock_guard lock(offlineMutex_);
  // A set, so a uid that fails many times is asked for once.
  askWhenOnline_.insert(uid);
}

void UCEUserInfoCache::networkReturned() {
  std::set<std::uint64_t> uids;
  {
    std::lock_guard lock(offlineMutex_);
    // Taking the whole set leaves it empty: a uid that fails again goes into the next round, and
    // no lookup is started with the lock held.
    uids.swap(askWhenOnline_);
  }
  // Each answer goes to memory and disk and redraws the labels that show the uid.
  for (const auto uid : uids)
    userInfoFromNetworkWithUid(uid, nullptr);
}

void UCEUserInfoCache::userInfoFromNetworkWithUid(std::uint64_t uid, UCEUserInfoComplete complete) {
  if (uid == 0) {
    // Nothing would hold the callback of a lookup that is never made.
    if (complete) complete(nullptr, UCEUserInfoCacheTypeNone, uidMissingError());
    return;
  }
  auto self = shared_from_this();
  networkQueue_->async([self, uid, complete = std::move(complete)]() mutable {
    self->cacheUserInfoFromNetwork(uid, std::move(complete));
  });
}

// Runs on the network queue and blocks its thread for the request. It joins a running lookup or
// registers a new one, asks, then collects whoever joined meanwhile and answers them together.
void UCEUserInfoCache::cacheUserInfoFromNetwork(std::uint64_t uid, UCEUserInfoComplete complete) {
  std::shared_ptr<UCEUserInfoQuerying> querying;
  {
    // The search and the insert share one lock; otherwise two threads could both find nothing and
    // send two requests for the same uid.
    std::lock_guard lock(networkMutex_);
    const auto inFlight = networkQueryingUids_.find(uid);
    if (inFlight != networkQueryingUids_.end()) {
      if (complete) inFlight->second->completeBlocks.push_back(std::move(complete));
      return;
    }
    querying = UCEUserInfoQuerying::userInfoQueryingWithUid(uid, std::move(complete));
    if (!querying) return;
    networkQueryingUids_[uid] = querying;
  }
  {
    std::lock_guard lock(databaseMutex_);
    const auto disk = datebaseQueryingUids_.find(uid);
    if (disk != datebaseQueryingUids_.end()) {
      // Once registered, the entry can gain callbacks from other threads, so the list needs
      // networkMutex_ here too. The order is databaseMutex_ first, then networkMutex_; taking them
      // the other way round elsewhere could deadlock.
      std::lock_guard inner(networkMutex_);
      for (auto& block : disk->second->completeBlocks)
        querying->completeBlocks.push_back(std::move(block));
      datebaseQueryingUids_.erase(disk);
    }
  }

  plat::Error error;
  std::shared_ptr<UCUser> user;
  // A uid remembered as not existing is answered with the kept error and no request.
  if (!unexistError(uid, &error)) user = getUserInfoWithErrorHandled(uid, &error);

  std::vector<UCEUserInfoComplete> blocks;
  {
    // Taking the callbacks and erasing the entry under one lock means a caller either joined in
    // time and is answered, or finds no entry and starts its own request.
    std::lock_guard lock(networkMutex_);
    blocks = std::move(querying->completeBlocks);
    networkQueryingUids_.erase(uid);
  }
  {
    std::lock_guard lock(databaseMutex_);
    const auto disk = datebaseQueryingUids_.find(uid);
    if (disk != datebaseQueryingUids_.end())
      blocks.insert(blocks.end(), disk->second->completeBlocks.begin(), disk->second->completeBlocks.end());
  }
  auto self = shared_from_this();
  plat::dispatchMainAsync([self, uid, user, error, blocks = std::move(blocks)] {
    // Only the server's "does not exist" removes the record; any other failure leaves it and puts
    // the uid down for another try.
    if (user)
      self->updateUserInfo(user, uid);
    else if (self->isUnexistError(error))
      self->removeUserInfoWithUid(uid);
    else
      self->askAgainWhenOnline(uid);
    if (user)
      callAll(blocks, user, UCEUserInfoCacheTypeMemory, {});
    else
      callAll(blocks, nullptr, UCEUserInfoCacheTypeNone, error);
  });
}

// One error is kept per kind, so the answer carries the latest error of that kind, which may stem
// from another uid.
bool UCEUserInfoCache::unexistError(std::uint64_t uid, plat::Error* error) const {
  std::lock_guard lock(unexistMutex_);
  if (unexistUsers_.count(uid)) return plat::setError(error, unexistUserError_), true;
  if (unexistAccounts_.count(uid)) return plat::setError(error, unexistAccountError_), true;
  return false;
}

bool UCEUserInfoCache::isUnexistError(const plat::Error& error) const {
  // An error from outside the service, or one without a code, is no proof that the user is gone,
  // so it counts as false and cached records survive.
  if (!error || !vxr_isVQJError(error)) return false;
  const auto code = vxr_errorCode(error);
  return code && (*code == UCuserNotExist.code() || *code == UCaccountNotExist.code());
}

std::shared_ptr<UCUser> UCEUserInfoCache::getUserInfoWithErrorHandled(std::uint64_t uid, plat::Error* error) {
  plat::Error failure;
  auto user = UCManager::getUserByID(uid, std::string(kUserRealm), false, &failure);
  if (!user && failure && vxr_isVQJError(failure)) {
    // An absent code equals neither constant, so nothing is remembered for it.
    const auto code = vxr_errorCode(failure);
    // Nothing takes a uid out of these sets again, so it stays marked for the life of the cache.
    std::lock_guard lock(unexistMutex_);
    if (code == UCuserNotExist.code()) {
      unexistUserError_ = failure;
      unexistUsers_.insert(uid);
    } else if (code == UCaccountNotExist.code()) {
      unexistAccountError_ = failure;
      unexistAccounts_.insert(uid);
    }
  }
  // `error` is written only on failure; after a success it keeps what the caller had in it.
  if (!user) plat::setError(error, failure);
  return user;
}

std::shared_ptr<UCUser> UCEUserInfoCache::userInfoFromNetSyncWithUid(std::uint64_t uid, plat::Error* error) {
  auto user = getUserInfoWithErrorHandled(uid, error);
  if (user) {
    auto self = shared_from_this();
    // Posted, not awaited: when this returns, memory may not hold the user yet.
    plat::dispatchMainAsync([self, user, uid] { self->updateUserInfo(user, uid); });
  }
  return user;
}

std::shared_ptr<UCUser> UCEUserInfoCache::userInfoSyncWithUid(std::uint64_t uid, plat::Error* error) {
  if (plat::isMainThread()) {
    plat::setError(error, plat::Error{kErrorDomain, kErrorCalledOnMainThread, {}});
    return nullptr;
  }
  if (uid == 0) return plat::setError(error, uidMissingError()), nullptr;
  if (auto user = userInfoFromMemoryWithUid(uid)) return user;
  // A disk hit is returned as it is, without being put into memory or checked for age.
  if (auto user = userInfoFromDiskSyncWithUid(uid)) return user;
  return userInfoFromNetSyncWithUid(uid, error);
}

// The error argument is not used; null can mean no store, no record or one that could not be read.
std::shared_ptr<UCUser> UCEUserInfoCache::userInfoFromDiskSyncWithUid(std::uint64_t uid, plat::Error*) {
  if (uid == 0) return nullptr;
  const auto db = userDb();
  return db ? db->getUserInfoWithUid(uid) : nullptr;
}

void UCEUserInfoCache::cacheUserInfoFromDatabase(std::uint64_t uid, UCEUserInfoComplete complete) {
  auto self = shared_from_this();
  ioQueue_->async([self, uid, complete = std::move(complete)]() mutable {
    if (self->joinLookupInFlight(uid, complete)) return;
    {
      std::lock_guard lock(self->databaseMutex_);
      const auto disk = self->datebaseQueryingUids_.find(uid);
      if (disk != self->datebaseQueryingUids_.end()) {
        if (complete) disk->second->completeBlocks.push_back(std::move(complete));
        return;
      }
      auto querying = UCEUserInfoQuerying::userInfoQueryingWithUid(uid, std::move(complete));
      if (!querying) return;
      self->datebaseQueryingUids_[uid] = querying;
    }
    const auto db = self->userDb();
    if (auto user = db ? db->getUserInfoWithUid(uid) : nullptr) {
      std::vector<UCEUserInfoComplete> blocks;
      {
        std::lock_guard lock(self->databaseMutex_);
        const auto disk = self->datebaseQueryingUids_.find(uid);
        if (disk != self->datebaseQueryingUids_.end()) {
          blocks = std::move(disk->second->completeBlocks);
          self->datebaseQueryingUids_.erase(disk);
        }
      }
      plat::dispatchMainAsync([self, uid, user, blocks = std::move(blocks)] {
        self->updateUserInfo(user, uid, false);
        callAll(blocks, user, UCEUserInfoCacheTypeNone, {});
      });
      return;
    }
    plat::dispatchMainAsync([self, uid] { self->userInfoFromNetworkWithUid(uid, nullptr); });
  });
}

// ---- storing and dropping

void UCEUserInfoCache::updateUserInfo(const std::shared_ptr<UCUser>& user, std::uint64_t uid, bool toDisk) {
  if (uid == 0) return;
  if (!user) return removeUserInfoWithUid(uid);
  // Comes before the memory write: were the account change noticed only afterwards, the entry just
  // stored would be emptied along with the old ones.
  followSignedInUser();
  // Memory is keyed by the uid asked for, while the store uses the record's own uid.
  memCache_->setObject(memoryKey(uid), plat::Value(user));
  // What shows the user's name follows the record kept last, so a changed nickname shows at once
  // wherever the person is drawn.
  if (user->uid() == uid) {
    // The views are told on the main thread: directly when already there, otherwise by a posted
    // block that keeps the user alive.
    if (plat::isMainThread())
      UCUserInterface::userInfoUpdated(*user);
    else
      plat::dispatchMainAsync([user] { UCUserInterface::userInfoUpdated(*user); });
  }
  if (!toDisk) return;
  // Fixed now, so a save that runs after a sign-out still lands in the store of the account that
  // asked for it.
  const std::uint64_t owner = currentOwner();
  ioQueue_->async([self = shared_from_this(), owner, user] {
    if (const auto db = self->userDbOf(owner)) db->saveUserInfo(user);
  });
}

void UCEUserInfoCache::removeUserInfoWithUid(std::uint64_t uid, bool fromDisk) {
  if (uid == 0) return;
  // Memory goes at once on the calling thread; the row goes later, in turn with the saves queued
  // before it, so an earlier save cannot bring it back.
  memCache_->removeObjectForKey(memoryKey(uid));
  if (!fromDisk) return;
  followSignedInUser();
  const std::uint64_t owner = currentOwner();
  ioQueue_->async([self = shared_from_this(), owner, uid] {
    if (const auto db = self->userDbOf(owner)) db->removeUserInfoWithUid(uid);
  });
}

void UCEUserInfoCache::clearMemory() {
  memCache_->removeAllObjects();
}

std::uint64_t UCEUserInfoCache::maxMemoryCost() const {
  std::lock_guard lock(ownerMutex_);
  return maxMemoryCost_;
}

void UCEUserInfoCache::setMaxMemoryCost(std::uint64_t cost) {
  std::lock_guard lock(ownerMutex_);
  maxMemoryCost_ = cost;
}

void UCEUserInfoCache::waitForDiskWork() {
  // Must not be called from work on the disk queue, which is serial and would wait for itself.
  // Answers already posted to the main queue may still be pending afterwards.
  ioQueue_->sync([] {});
}

std::size_t UCEUserInfoCache::networkCallbacksWaiting(std::uint64_t uid) {
  std::lock_guard lock(networkMutex_);
  const auto inFlight = networkQueryingUids_.find(uid);
  // A lookup started without a callback also gives 0, so 0 does not prove that no request is
  // running.
  return inFlight == networkQueryingUids_.end() ? 0 : inFlight->second->completeBlocks.size();
}
