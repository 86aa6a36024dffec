#pragma once
// Ends the test program when a step that holds the main thread does not end within its bound:
// nothing on the main thread could report it, and the run would hang instead of failing.
//
//   {
//     const support::Watchdog watchdog("closing the page");
//     webView.reset();
//   }

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "support/RunMainUntil.h"

namespace support {

class Watchdog {
 public:
  explicit Watchdog(std::string what, std::chrono::milliseconds bound = std::chrono::seconds(20))
      : what_(std::move(what)), thread_([this, bound] {
          if (runMainUntil(
                  Pump::None, [this] { return done_.load(); }, bound))
            return;
          std::fprintf(stderr, "watchdog: %s did not end within %lld ms\n", what_.c_str(),
                       static_cast<long long>(bound.count()));
          std::fflush(stderr);
          std::_Exit(EXIT_FAILURE);
        }) {}
  ~Watchdog() {
    done_ = true;
    thread_.join();
  }
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;

 private:
  std::string what_;
  std::atomic<bool> done_{false};
  std::thread thread_;
};

}  // namespace support
