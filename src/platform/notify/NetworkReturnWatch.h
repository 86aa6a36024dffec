#pragma once
// Tells a block each time the reachability notices say the network is back (Wi-Fi or WWAN), for
// the caches that keep what failed while it was away. The watch observes the default
// notification centre of the moment it is armed; arming it again after the centre was replaced
// observes the new one, and arming it twice on one centre observes once. Thread-safe; the block
// runs on the thread that posted the notice.

#include <functional>
#include <memory>
#include <mutex>

#include "platform/notify/NotificationCenter.h"

namespace plat {

class NetworkReturnWatch {
 public:
  explicit NetworkReturnWatch(std::function<void()> onReturn);
  ~NetworkReturnWatch();
  NetworkReturnWatch(const NetworkReturnWatch&) = delete;
  NetworkReturnWatch& operator=(const NetworkReturnWatch&) = delete;

  void arm();

 private:
  const std::shared_ptr<const std::function<void()>> onReturn_;
  std::mutex mutex_;
  std::weak_ptr<NotificationCenter> center_;
  NotificationCenter::Token token_;
};

}  // namespace plat
