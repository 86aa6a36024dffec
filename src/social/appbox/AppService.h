#pragma once
// The app list's loader: asks the manager's list service on the global queue and answers on the
// main queue. One for the process, with the categories of its last answer.

#include <functional>
#include <memory>
#include <vector>

#include "platform/base/Error.h"
#include "platform/base/Guarded.h"
#include "social/appbox/ABModels.h"

class AppService : public std::enable_shared_from_this<AppService> {
 public:
  using Success = std::function<void(const std::vector<ABCategory>& categories)>;
  using Failure = std::function<void(const plat::Error& error)>;

  static std::shared_ptr<AppService> instance();
  static void resetInstance();

  // `cache` is the list service's force flag: YES asks the server, not the cache.
  void getAppInfoListFromNetWithSuccess(Success success, Failure failure, bool cache);

  std::vector<ABCategory> appInfoArr() const;

 private:
  plat::Guarded<std::vector<ABCategory>> appInfoArr_;
};
