#pragma once
// One user-information lookup as a cancellable operation, started directly by its owner (a name
// label). A memory hit answers before start() returns; a cancelled operation never calls back.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/base/Error.h"

class UCEUserInfoCache;
class UCUser;

class UCEUserInfoOperation : public std::enable_shared_from_this<UCEUserInfoOperation> {
 public:
  using Complete = std::function<void(const std::shared_ptr<UCEUserInfoOperation>& operation,
                                      const std::shared_ptr<UCUser>& user, const plat::Error& error)>;

  // Asks `cache`, or the shared cache when none is given.
  static std::shared_ptr<UCEUserInfoOperation> initWithUid(std::uint64_t uid, Complete complete,
                                                           std::shared_ptr<UCEUserInfoCache> cache = nullptr);

  std::uint64_t qwUid() const { return qwUid_; }
  bool isConcurrent() const { return true; }
  void start() { main(); }
  void main();
  void cancel() { cancelled_ = true; }
  bool isCancelled() const { return cancelled_; }

 private:
  UCEUserInfoOperation(std::uint64_t uid, Complete complete, std::shared_ptr<UCEUserInfoCache> cache);

  std::uint64_t qwUid_;
  Complete complete_;
  std::shared_ptr<UCEUserInfoCache> cache_;
  std::atomic<bool> cancelled_{false};
};
