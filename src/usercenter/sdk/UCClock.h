#pragma once
// The signer's clock: the last server time learned, moved on by a boot-time stopwatch, so the
// MAC nonce follows the server even when the device date is wrong. A significant change of the
// system time (kSignificantTimeChangeNotification on the default centre) resynchronises it with
// the server on the clock's own queue.

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "platform/base/Error.h"
#include "platform/base/Value.h"
#include "platform/notify/NotificationCenter.h"
#include "usercenter/sdk/UCTimeKeeper.h"

namespace plat {
class OperationQueue;
}

class UCClock {
 public:
  static constexpr const char* kSignificantTimeChangeNotification =
      "UIApplicationSignificantTimeChangeNotification";

  // Asks the server for its time: the time, nothing when the answer holds none, or an error.
  using ServerTimeSource = std::function<std::optional<plat::Date>(plat::Error* error)>;

  // Starts on the device's current date.
  UCClock();
  // Stops observing and waits for a resynchronisation under way.
  ~UCClock();
  UCClock(const UCClock&) = delete;
  UCClock& operator=(const UCClock&) = delete;

  // The base plus the whole seconds elapsed since it was set; nothing when the base is cleared.
  std::optional<plat::Date> currentTime() const;
  // A different value (nothing differs from any date) becomes the base and restarts the watch;
  // an equal one changes nothing.
  void setCurrentTime(std::optional<plat::Date> time);

  // The source synchronousServerTime asks; without one it fails.
  void setServerTimeSource(ServerTimeSource source);
  // Sets the clock from the server. An error is handed on and answers false; an answer without
  // a time leaves the clock and answers true.
  bool synchronousServerTime(plat::Error* error = nullptr);

 private:
  mutable std::mutex mutex_;
  std::optional<plat::Date> base_;
  UCTimeKeeper timeKeeper_;
  ServerTimeSource source_;
  std::unique_ptr<plat::OperationQueue> queue_;
  std::weak_ptr<plat::NotificationCenter> center_;
  plat::NotificationCenter::Token observation_;
};
