/*
 * Keeps one shared checker and its map of expiry tasks. Two locks divide the state: the file-level
 * mutex guards the shared pointer, the checker's own mutex guards the map. Registering stores the
 * task first and then, if it triggers at start, hands its run to a queue, so a lookup can find the
 * task before its run has ended.
 */
#include "datalayer/cacheproxy/JWCacheExpireChecker.h"

#include "datalayer/VXRApi.h"
#include "datalayer/cacheproxy/VXRCacheExpireCheckerTask.h"
#include "platform/base/ResetRegistry.h"
#include "platform/notify/NotificationCenter.h"

namespace {

std::mutex sharedMutex;
std::shared_ptr<JWCacheExpireChecker> shared;

}  // namespace

std::shared_ptr<JWCacheExpireChecker> JWCacheExpireChecker::sharedInstance() {
  const std::lock_guard lock(sharedMutex);
  if (!shared) {
    shared = std::make_shared<JWCacheExpireChecker>();
    // listen() calls shared_from_this(), which needs a shared_ptr that already owns the object, so
    // it can't move into the constructor.
    shared->listen();
  }
  plat::ResetRegistry::addOnce<&JWCacheExpireChecker::resetSharedInstance>();
  return shared;
}

void JWCacheExpireChecker::resetSharedInstance() {
  const std::lock_guard lock(sharedMutex);
  shared.reset();
}

JWCacheExpireChecker::JWCacheExpireChecker() : dispatchQueue_(plat::DispatchQueue::serial(kQueueLabel)) {}

JWCacheExpireChecker::~JWCacheExpireChecker() {
  plat::NotificationCenter::defaultCenter()->removeObserver(this);
}

void JWCacheExpireChecker::listen() {
  // The block holds a weak pointer, since a strong one would keep the checker alive for as long as
  // the block itself is kept.
  std::weak_ptr<JWCacheExpireChecker> weak = weak_from_this();
  plat::NotificationCenter::defaultCenter()->addObserver(shared_from_this(), kCacheExpireNotification,
                                                         [weak](const plat::Notification& notification) {
                                                           if (auto self = weak.lock())
                                                             self->inform(notification.userInfo);
                                                         });
}

std::string JWCacheExpireChecker::keyForApi(const VXRApi& api) {
  return api.ns + ":" + api.name;
}

void JWCacheExpireChecker::registerTask(std::shared_ptr<VXRCacheExpireCheckerTask> task) {
  registerTask(std::move(task), true);
}

void JWCacheExpireChecker::registerTask(std::shared_ptr<VXRCacheExpireCheckerTask> task, bool async) {
  if (!task) return;
  {
    // The lock covers the map alone and is released before any run is queued. Tasks without a
    // proxy all share one key, so the last of them stays.
    const std::lock_guard lock(mutex_);
    tasks_[keyForApi(task->api())] = task;
  }
  if (!task->triggerAtStart()) return;
  // The run owns the task, which therefore survives being replaced in the map before its turn
  // comes.
  auto run = [task] { task->trigger(); };
  if (async) {
    plat::DispatchQueue::global(plat::DispatchQueue::Priority::Default)->async(std::move(run));
  } else {
    dispatchGroup_.async(dispatchQueue_, std::move(run));
  }
}

std::shared_ptr<VXRCacheExpireCheckerTask> JWCacheExpireChecker::taskForApi(const VXRApi& api) const {
  const std::lock_guard lock(mutex_);
  const auto it = tasks_.find(keyForApi(api));
  return it == tasks_.end() ? nullptr : it->second;
}

std::size_t JWCacheExpireChecker::taskCount() const {
  const std::lock_guard lock(mutex_);
  return tasks_.size();
}
