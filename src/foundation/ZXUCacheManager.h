#pragma once
// A memory level in front of a local level, every operation offered synchronously (on the
// caller's thread) or asynchronously: one task at a time, in call order, on the serial queue
// "zxu.foundation.ZXUCacheManager.Operation", with the completion posted to the completion queue
// (the main queue unless set). Options choose the levels: 1 memory, 2 local; the forms without
// options use all (7).

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "foundation/ZXUFileCache.h"
#include "foundation/ZXUMemoryCache.h"
#include "platform/base/Error.h"
#include "platform/base/Guarded.h"
#include "platform/base/Object.h"
#include "platform/base/Value.h"
#include "platform/dispatch/DispatchQueue.h"

using ZXUCacheOptions = unsigned;
inline constexpr ZXUCacheOptions ZXUCacheOptionMemory = 1;
inline constexpr ZXUCacheOptions ZXUCacheOptionLocal = 2;
inline constexpr ZXUCacheOptions ZXUCacheOptionsAll = 7;

// Where an asynchronous lookup found its object.
enum class ZXUCacheType { None = 0, Memory = 1, Local = 2 };

class ZXUCacheManager : public plat::Object {
 public:
  static constexpr const char* kErrorDomain = "zxu.foundation.cachemanager";
  static constexpr long long kErrorNotFound = -1011;
  static constexpr const char* kNotFoundDescription = "query object failed(not found)";
  static constexpr const char* kOperationQueueLabel = "zxu.foundation.ZXUCacheManager.Operation";

  // (manager, key, object, cache type, error). With an error set there is no object and the
  // type is None.
  using ObjectCompletion =
      std::function<void(ZXUCacheManager& manager, const std::string& key, const plat::Value& object,
                         ZXUCacheType type, const plat::Error& error)>;
  using Completion = std::function<void(ZXUCacheManager& manager, const plat::Error& error)>;

  // Made on first use with no namespace.
  static std::shared_ptr<ZXUCacheManager> sharedInstance();
  // Drops the shared manager; the next use makes a fresh one (tests).
  static void resetSharedInstance();
  // The local level's folder is the caches directory unless a root is given.
  static std::shared_ptr<ZXUCacheManager> create(const std::optional<std::string>& nameSpace = std::nullopt,
                                                 const std::optional<std::string>& rootPath = std::nullopt);
  ZXUCacheManager(const std::optional<std::string>& nameSpace, const std::optional<std::string>& rootPath);

  const std::shared_ptr<ZXUMemoryCache>& memoryCache() const { return memoryCache_; }
  const std::shared_ptr<ZXULocalCache>& localCache() const { return localCache_; }
  const plat::DispatchQueuePtr& asyncOperationQueue() const { return asyncOperationQueue_; }
  plat::DispatchQueuePtr completionQueue() const;
  // nullptr returns to the main queue.
  void setCompletionQueue(plat::DispatchQueuePtr queue);
  // Kept and answered; no operation uses it.
  double maxCacheAge() const;
  void setMaxCacheAge(double seconds);

  // ---- Synchronous ----
  // Memory first, then (when still not found) the local level.
  bool hasObjectForKey(const std::string& key, ZXUCacheOptions options = ZXUCacheOptionsAll);
  // The first level that has an object answers; the error goes to each level asked.
  plat::Value objectForKey(const std::string& key, plat::Error* error = nullptr);
  plat::Value objectForKey(const std::string& key, ZXUCacheOptions options, plat::Error* error = nullptr);
  // Writes, removals and trims reach the chosen levels and answer true whatever the levels
  // answered; errors come only through the out-parameter.
  [[nodiscard]] bool setObject(const plat::Value& object, const std::string& key,
                               plat::Error* error = nullptr);
  [[nodiscard]] bool setObject(const plat::Value& object, const std::string& key, ZXUCacheOptions options,
                               plat::Error* error = nullptr);
  [[nodiscard]] bool removeObjectForKey(const std::string& key, plat::Error* error = nullptr);
  [[nodiscard]] bool removeObjectForKey(const std::string& key, ZXUCacheOptions options,
                                        plat::Error* error = nullptr);
  [[nodiscard]] bool trimToDate(plat::Date date, plat::Error* error = nullptr);
  [[nodiscard]] bool trimToDate(plat::Date date, ZXUCacheOptions options, plat::Error* error = nullptr);
  [[nodiscard]] bool removeAllObjectsWithError(plat::Error* error = nullptr);
  [[nodiscard]] bool removeAllObjectsWithOptions(ZXUCacheOptions options, plat::Error* error = nullptr);

  // ---- Asynchronous ----
  // Memory, then the local level; a miss completes with the error kErrorNotFound.
  void objectForKey(const std::string& key, ObjectCompletion completion);
  // Complete with (key, object, None, the last error a level reported).
  void setObject(const plat::Value& object, const std::string& key, ObjectCompletion completion);
  void setObject(const plat::Value& object, const std::string& key, ZXUCacheOptions options,
                 ObjectCompletion completion);
  // Complete with (key, null, None, error).
  void removeObjectForKey(const std::string& key, ObjectCompletion completion);
  void removeObjectForKey(const std::string& key, ZXUCacheOptions options, ObjectCompletion completion);
  void trimToDate(plat::Date date, Completion completion);
  void trimToDate(plat::Date date, ZXUCacheOptions options, Completion completion);
  void removeAllObjectsWithCompletion(Completion completion);
  void removeAllObjectsWithOptions(ZXUCacheOptions options, Completion completion);

  // Post the completion to the completion queue; nothing without a completion.
  void performCompletionBlockWithBlock(const ObjectCompletion& completion, const std::string& key,
                                       const plat::Value& object, ZXUCacheType type,
                                       const plat::Error& error);
  void performCompletionBlockWithBlock(const Completion& completion, const plat::Error& error);

  std::string className() const override { return "ZXUCacheManager"; }

 private:
  std::shared_ptr<ZXUCacheManager> self();
  void submit(std::function<void(ZXUCacheManager&)> task);

  std::shared_ptr<ZXUMemoryCache> memoryCache_;
  std::shared_ptr<ZXULocalCache> localCache_;
  plat::DispatchQueuePtr asyncOperationQueue_;
  struct Settings {
    plat::DispatchQueuePtr completionQueue;
    double maxCacheAge = 0;
  };
  plat::Guarded<Settings> settings_;
};
