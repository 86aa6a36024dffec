#include "foundation/ZXUCacheManager.h"

#include "foundation/ZXUWriteAnswer.h"

#include "foundation/ZXUSandbox.h"
#include "platform/files/Bundle.h"

namespace {

std::mutex sharedMutex;
std::shared_ptr<ZXUCacheManager>& sharedSlot() {
  static std::shared_ptr<ZXUCacheManager> manager;
  return manager;
}

bool has(ZXUCacheOptions options, ZXUCacheOptions level) {
  return (options & level) != 0;
}

}  // namespace

std::shared_ptr<ZXUCacheManager> ZXUCacheManager::sharedInstance() {
  std::lock_guard lock(sharedMutex);
  auto& manager = sharedSlot();
  if (!manager) manager = create();
  return manager;
}

void ZXUCacheManager::resetSharedInstance() {
  std::lock_guard lock(sharedMutex);
  sharedSlot().reset();
}

std::shared_ptr<ZXUCacheManager> ZXUCacheManager::create(const std::optional<std::string>& nameSpace,
                                                         const std::optional<std::string>& rootPath) {
  return std::make_shared<ZXUCacheManager>(
      nameSpace,
      rootPath ? rootPath : std::optional<std::string>(ZXUSandbox::sharedInstance()->libCachePath()));
}

ZXUCacheManager::ZXUCacheManager(const std::optional<std::string>& nameSpace,
                                 const std::optional<std::string>& rootPath)
    : memoryCache_(ZXUMemoryCache::create(nameSpace)),
      localCache_(ZXUFileCache::create(nameSpace, rootPath)),
      asyncOperationQueue_(plat::DispatchQueue::serial(kOperationQueueLabel)) {}

plat::DispatchQueuePtr ZXUCacheManager::completionQueue() const {
  auto queue = settings_.get(&Settings::completionQueue);
  return queue ? queue : plat::DispatchQueue::main();
}

void ZXUCacheManager::setCompletionQueue(plat::DispatchQueuePtr queue) {
  settings_.set(&Settings::completionQueue, std::move(queue));
}

double ZXUCacheManager::maxCacheAge() const {
  return settings_.get(&Settings::maxCacheAge);
}

void ZXUCacheManager::setMaxCacheAge(double seconds) {
  settings_.set(&Settings::maxCacheAge, seconds);
}

// ---- Synchronous ----

bool ZXUCacheManager::hasObjectForKey(const std::string& key, ZXUCacheOptions options) {
  bool found = false;
  if (has(options, ZXUCacheOptionMemory)) found = memoryCache_->hasObjectForKey(key);
  if (has(options, ZXUCacheOptionLocal) && !found) found = localCache_->hasObjectForKey(key);
  return found;
}

plat::Value ZXUCacheManager::objectForKey(const std::string& key, plat::Error* error) {
  return objectForKey(key, ZXUCacheOptionsAll, error);
}

plat::Value ZXUCacheManager::objectForKey(const std::string& key, ZXUCacheOptions options,
                                          plat::Error* error) {
  plat::Value object;
  if (has(options, ZXUCacheOptionMemory)) object = memoryCache_->objectForKey(key, error);
  if (has(options, ZXUCacheOptionLocal) && object.isNull()) object = localCache_->objectForKey(key, error);
  return object;
}

bool ZXUCacheManager::setObject(const plat::Value& object, const std::string& key, plat::Error* error) {
  return setObject(object, key, ZXUCacheOptionsAll, error);
}

bool ZXUCacheManager::setObject(const plat::Value& object, const std::string& key, ZXUCacheOptions options,
                                plat::Error* error) {
  if (has(options, ZXUCacheOptionMemory)) memoryCache_->setObject(object, key, error);
  // The manager answers for both levels as it always has; a file the local level could not write
  // is said in the log, the memory level keeps it until the next start.
  if (has(options, ZXUCacheOptionLocal))
    ZXU_LOG_IF_NOT_WRITTEN(localCache_->setObject(object, key, error), "kept in memory only");
  return true;
}

bool ZXUCacheManager::removeObjectForKey(const std::string& key, plat::Error* error) {
  return removeObjectForKey(key, ZXUCacheOptionsAll, error);
}

bool ZXUCacheManager::removeObjectForKey(const std::string& key, ZXUCacheOptions options,
                                         plat::Error* error) {
  if (has(options, ZXUCacheOptionMemory)) memoryCache_->removeObjectForKey(key, error);
  if (has(options, ZXUCacheOptionLocal))
    ZXU_LOG_IF_NOT_WRITTEN(localCache_->removeObjectForKey(key, error), "the file keeps it");
  return true;
}

bool ZXUCacheManager::trimToDate(plat::Date date, plat::Error* error) {
  return trimToDate(date, ZXUCacheOptionsAll, error);
}

bool ZXUCacheManager::trimToDate(plat::Date date, ZXUCacheOptions options, plat::Error* error) {
  if (has(options, ZXUCacheOptionMemory)) memoryCache_->trimToDate(date, error);
  if (has(options, ZXUCacheOptionLocal)) localCache_->trimToDate(date, error);
  return true;
}

bool ZXUCacheManager::removeAllObjectsWithError(plat::Error* error) {
  return removeAllObjectsWithOptions(ZXUCacheOptionsAll, error);
}

bool ZXUCacheManager::removeAllObjectsWithOptions(ZXUCacheOptions options, plat::Error* error) {
  if (has(options, ZXUCacheOptionMemory)) memoryCache_->removeAllObjectsWithError(error);
  if (has(options, ZXUCacheOptionLocal))
    ZXU_LOG_IF_NOT_WRITTEN(localCache_->removeAllObjectsWithError(error), "the files keep them");
  return true;
}

// ---- Asynchronous ----

std::shared_ptr<ZXUCacheManager> ZXUCacheManager::self() {
  return std::static_pointer_cast<ZXUCacheManager>(shared_from_this());
}

void ZXUCacheManager::submit(std::function<void(ZXUCacheManager&)> task) {
  asyncOperationQueue_->async([manager = self(), task = std::move(task)] { task(*manager); });
}

void ZXUCacheManager::objectForKey(const std::string& key, ObjectCompletion completion) {
  submit([key, completion = std::move(completion)](ZXUCacheManager& manager) {
    plat::Error error;
    auto object = manager.memoryCache_->objectForKey(key, &error);
    if (!object.isNull()) {
      manager.performCompletionBlockWithBlock(completion, key, object, ZXUCacheType::Memory, error);
      return;
    }
    object = manager.localCache_->objectForKey(key, &error);
    if (!object.isNull()) {
      manager.performCompletionBlockWithBlock(completion, key, object, ZXUCacheType::Local, error);
      return;
    }
    const auto description =
        plat::Bundle::main().localizedString(kNotFoundDescription, kNotFoundDescription, "Localizable");
    manager.performCompletionBlockWithBlock(
        completion, key, {}, ZXUCacheType::None,
        plat::Error::withDescription(kErrorDomain, kErrorNotFound, description));
  });
}

void ZXUCacheManager::setObject(const plat::Value& object, const std::string& key,
                                ObjectCompletion completion) {
  setObject(object, key, ZXUCacheOptionsAll, std::move(completion));
}

void ZXUCacheManager::setObject(const plat::Value& object, const std::string& key, ZXUCacheOptions options,
                                ObjectCompletion completion) {
  submit([object, key, options, completion = std::move(completion)](ZXUCacheManager& manager) {
    plat::Error error;
    if (has(options, ZXUCacheOptionMemory)) manager.memoryCache_->setObject(object, key, &error);
    if (has(options, ZXUCacheOptionLocal))
      ZXU_LOG_IF_NOT_WRITTEN(manager.localCache_->setObject(object, key, &error),
                             "its completion hears the error");
    manager.performCompletionBlockWithBlock(completion, key, object, ZXUCacheType::None, error);
  });
}

void ZXUCacheManager::removeObjectForKey(const std::string& key, ObjectCompletion completion) {
  removeObjectForKey(key, ZXUCacheOptionsAll, std::move(completion));
}

void ZXUCacheManager::removeObjectForKey(const std::string& key, ZXUCacheOptions options,
                                         ObjectCompletion completion) {
  submit([key, options, completion = std::move(completion)](ZXUCacheManager& manager) {
    plat::Error error;
    if (has(options, ZXUCacheOptionMemory)) manager.memoryCache_->removeObjectForKey(key, &error);
    if (has(options, ZXUCacheOptionLocal))
      ZXU_LOG_IF_NOT_WRITTEN(manager.localCache_->removeObjectForKey(key, &error),
                             "its completion hears the error");
    manager.performCompletionBlockWithBlock(completion, key, {}, ZXUCacheType::None, error);
  });
}

void ZXUCacheManager::trimToDate(plat::Date date, Completion completion) {
  trimToDate(date, ZXUCacheOptionsAll, std::move(completion));
}

void ZXUCacheManager::trimToDate(plat::Date date, ZXUCacheOptions options, Completion completion) {
  submit([date, options, completion = std::move(completion)](ZXUCacheManager& manager) {
    if (has(options, ZXUCacheOptionMemory)) manager.memoryCache_->trimToDate(date, nullptr);
    if (has(options, ZXUCacheOptionLocal)) manager.localCache_->trimToDate(date, nullptr);
    manager.performCompletionBlockWithBlock(completion, plat::Error());
  });
}

void ZXUCacheManager::removeAllObjectsWithCompletion(Completion completion) {
  removeAllObjectsWithOptions(ZXUCacheOptionsAll, std::move(completion));
}

void ZXUCacheManager::removeAllObjectsWithOptions(ZXUCacheOptions options, Completion completion) {
  submit([options, completion = std::move(completion)](ZXUCacheManager& manager) {
    plat::Error error;
    if (has(options, ZXUCacheOptionMemory)) manager.memoryCache_->removeAllObjectsWithError(&error);
    if (has(options, ZXUCacheOptionLocal))
      ZXU_LOG_IF_NOT_WRITTEN(manager.localCache_->removeAllObjectsWithError(&error),
                             "its completion hears the error");
    manager.performCompletionBlockWithBlock(completion, error);
  });
}

void ZXUCacheManager::performCompletionBlockWithBlock(const ObjectCompletion& completion,
                                                      const std::string& key, const plat::Value& object,
                                                      ZXUCacheType type, const plat::Error& error) {
  if (!completion) return;
  // An error always comes without an object.
  const bool failed = !error.empty();
  completionQueue()->async([manager = self(), completion, key, object = failed ? plat::Value() : object,
                            type = failed ? ZXUCacheType::None : type,
                            error] { completion(*manager, key, object, type, error); });
}

void ZXUCacheManager::performCompletionBlockWithBlock(const Completion& completion,
                                                      const plat::Error& error) {
  if (!completion) return;
  completionQueue()->async([manager = self(), completion, error] { completion(*manager, error); });
}
