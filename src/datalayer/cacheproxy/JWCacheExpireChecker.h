#pragma once
// The process-wide register of expiry tasks, one per API (keyed "<ns>:<name>"); a later task of
// the same API replaces the earlier one. A task that asks to run at start is started when it is
// registered, in the background: the registering call never waits for it.

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "platform/base/Value.h"
#include "platform/dispatch/DispatchGroup.h"
#include "platform/dispatch/DispatchQueue.h"

class VXRCacheExpireCheckerTask;
struct VXRApi;

class JWCacheExpireChecker : public std::enable_shared_from_this<JWCacheExpireChecker> {
 public:
  static constexpr const char* kQueueLabel = "com.jw.cache.expire.checker";
  static constexpr const char* kCacheExpireNotification = "jwNotificationCacheExpire";

  // Made on first use; from then on it listens to "jwNotificationCacheExpire".
  static std::shared_ptr<JWCacheExpireChecker> sharedInstance();
  // Drops the shared checker and its tasks; the next use makes a fresh one. For tests.
  static void resetSharedInstance();

  JWCacheExpireChecker();
  ~JWCacheExpireChecker();
  JWCacheExpireChecker(const JWCacheExpireChecker&) = delete;
  JWCacheExpireChecker& operator=(const JWCacheExpireChecker&) = delete;

  // registerTask(task, true).
  void registerTask(std::shared_ptr<VXRCacheExpireCheckerTask> task);
  // Stores the task under its API. When it triggers at start it runs without POST fields: with
  // `async` on the global default-priority queue, otherwise in this checker's group on its own
  // serial queue.
  void registerTask(std::shared_ptr<VXRCacheExpireCheckerTask> task, bool async);
  // The task registered for the API; nullptr when there is none.
  std::shared_ptr<VXRCacheExpireCheckerTask> taskForApi(const VXRApi& api) const;
  std::size_t taskCount() const;
  static std::string keyForApi(const VXRApi& api);

  // Hooks kept for callers; they do nothing.
  void loadDefine(const plat::Value&) {}
  void loadDefine() {}
  void loadDefineForAddOn(const plat::Value&) {}
  void inform(const plat::Value&) {}

  // Where tasks registered without the asynchronous flag run; wait on the group to see them end.
  plat::DispatchGroup& dispatchGroup() { return dispatchGroup_; }
  const plat::DispatchQueuePtr& dispatchQueue() const { return dispatchQueue_; }

 private:
  void listen();

  mutable std::mutex mutex_;
  std::map<std::string, std::shared_ptr<VXRCacheExpireCheckerTask>> tasks_;
  plat::DispatchGroup dispatchGroup_;
  plat::DispatchQueuePtr dispatchQueue_;
};
