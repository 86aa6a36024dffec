#pragma once
// The one bounded back-off of the app's retry loops (the IM reconnection, the upload token
// retries, the contact syncs). The first wait is `first` exactly (1 s by default); each further
// consecutive failure doubles the base, never beyond `cap` (60 s by default), and waits a random
// time between half the base and the whole of it, so clients that failed together do not come
// back together. reset() after a success starts again from `first`; so does any change of network
// reachability (observed for the back-off's lifetime).
//
// The random source is injected (tests give a fixed one); waits run on the platform clock, so a
// manual clock drives them. May be used from any thread.

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

#include "platform/dispatch/Clock.h"
#include "platform/notify/NotificationCenter.h"

class ZXUBackoff {
 public:
  // A number in [0, 1).
  using RandomSource = std::function<double()>;
  struct Policy {
    plat::Duration first = std::chrono::seconds(1);
    plat::Duration cap = std::chrono::seconds(60);
  };

  // 1 s first, 60 s at most, the default random source.
  ZXUBackoff();
  explicit ZXUBackoff(Policy policy, RandomSource random = nullptr);
  ~ZXUBackoff();
  ZXUBackoff(const ZXUBackoff&) = delete;
  ZXUBackoff& operator=(const ZXUBackoff&) = delete;

  // Counts one more failure and answers the wait before the retry it calls for.
  plat::Duration nextDelay();
  void reset();
  // Consecutive failures counted since the last reset.
  unsigned failures() const;

  // The source of back-offs made without one (by default a seeded generator); tests install a
  // fixed one and put the default back with nullptr.
  static void setDefaultRandomSource(RandomSource random);

 private:
  const Policy policy_;
  RandomSource random_;
  mutable std::mutex mutex_;
  unsigned failures_ = 0;
  std::shared_ptr<std::atomic<bool>> reachabilityChanged_ = std::make_shared<std::atomic<bool>>(false);
  std::shared_ptr<plat::NotificationCenter> center_;
  plat::NotificationCenter::Token observer_;
};

// Blocks the calling thread until `delay` has passed on the platform clock, for the synchronous
// retry loops that run on their caller's thread (never the main thread).
void zxu_waitOnPlatformClock(plat::Duration delay);
