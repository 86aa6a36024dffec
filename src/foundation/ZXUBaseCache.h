#pragma once
// The common part of every cache level: a name (its namespace), a private serial queue and a
// platform memory cache, both made on first request. Levels are made with their create()
// functions, which also listen for the application's memory-warning, termination and
// background notices (see the handle* hooks); the listening ends with the cache.

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "foundation/ZXUCacheProtocol.h"
#include "platform/base/MemoryCache.h"
#include "platform/base/Object.h"
#include "platform/dispatch/DispatchQueue.h"

namespace plat {
class NotificationCenter;
}

class ZXUBaseCache : public plat::Object, public ZXUCacheProtocol {
 public:
  static constexpr const char* kPrefix = "zxu.foundation";
  static constexpr const char* kDefaultName = "Default";

  // "Default" for no namespace or an empty one.
  explicit ZXUBaseCache(const std::optional<std::string>& nameSpace = std::nullopt);
  ~ZXUBaseCache() override;

  const std::string& name() const { return name_; }
  // "zxu.foundation.<name>".
  plat::DispatchQueuePtr ioQueue();
  // Named "<class name>:zxu.foundation.<name>".
  plat::MemoryCache& cache();

  // Does nothing; true.
  virtual bool trimToDate(plat::Date date, plat::Error* error = nullptr);

  virtual void handleReceiveMemoryWarning() {}
  virtual void handleWillTerminate() {}
  virtual void handleWillEnterBackground() {}

 protected:
  // Makes the level and starts listening for the application's notices.
  template <class T, class... Args>
  static std::shared_ptr<T> make(Args&&... args) {
    auto cache = std::make_shared<T>(std::forward<Args>(args)...);
    cache->observeApplication();
    return cache;
  }

 private:
  void observeApplication();

  std::string name_;
  std::once_flag queueOnce_;
  plat::DispatchQueuePtr ioQueue_;
  std::once_flag cacheOnce_;
  std::unique_ptr<plat::MemoryCache> cache_;
  std::shared_ptr<plat::NotificationCenter> center_;
};

// Clears the caller's error out-parameter.
void handleErrorToNil(plat::Error* error);
