#include "platform/dispatch/Clock.h"

#include <time.h>

#include <condition_variable>
#include <cstdlib>
#include <map>
#include <mutex>
#include <thread>
#include <tuple>

#include "platform/base/NoDestructor.h"

namespace plat {

namespace {

// The machine's clocks, with one thread that fires timers when they fall due.
class RealClock final : public Clock {
 public:
  ~RealClock() override { stop(); }

  // Fires no timer from now on; the clocks still read.
  void stop() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
  }

  std::chrono::system_clock::time_point now() const override { return std::chrono::system_clock::now(); }
  Duration monotonic() const override { return std::chrono::steady_clock::now().time_since_epoch(); }
  Duration sinceBoot() const override {
    timespec ts{};
    clock_gettime(CLOCK_BOOTTIME, &ts);
    return std::chrono::seconds(ts.tv_sec) + std::chrono::nanoseconds(ts.tv_nsec);
  }

  TimerId addTimer(Duration due, std::function<void()> fire) override {
    std::lock_guard lock(mutex_);
    const TimerId id = next_++;
    timers_.emplace(std::make_tuple(due, id), std::move(fire));
    if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    wake_.notify_all();
    return id;
  }

  void cancelTimer(TimerId id) override {
    std::lock_guard lock(mutex_);
    for (auto it = timers_.begin(); it != timers_.end(); ++it) {
      if (std::get<1>(it->first) == id) {
        timers_.erase(it);
        return;
      }
    }
  }

 private:
  void run() {
    pthread_setname_np(pthread_self(), "plat.timers");
    std::unique_lock lock(mutex_);
    while (!stopping_) {
      if (timers_.empty()) {
        wake_.wait(lock);
        continue;
      }
      const auto due = std::get<0>(timers_.begin()->first);
      const auto at = std::chrono::steady_clock::time_point(
          std::chrono::duration_cast<std::chrono::steady_clock::duration>(due));
      if (std::chrono::steady_clock::now() < at) {
        wake_.wait_until(lock, at);
        continue;
      }
      auto fire = std::move(timers_.begin()->second);
      timers_.erase(timers_.begin());
      lock.unlock();
      fire();
      fire = nullptr;
      lock.lock();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::map<std::tuple<Duration, TimerId>, std::function<void()>> timers_;
  TimerId next_ = 1;
  bool stopping_ = false;
  std::thread thread_;
};

// The clock is read by whatever runs while the process exits (a shared player stopped by its
// static's destructor, a queue's last job), in whatever order the statics go: its storage is never
// destroyed.
std::mutex& installMutex() {
  static NoDestructor<std::mutex> mutex;
  return *mutex;
}

std::shared_ptr<Clock>& installed() {
  static NoDestructor<std::shared_ptr<Clock>> clock(Clock::real());
  return *clock;
}

}  // namespace

double Clock::secondsSince1970() const {
  return std::chrono::duration<double>(now().time_since_epoch()).count();
}

std::shared_ptr<Clock> Clock::real() {
  // Its timers stop where a destroyed static would have stopped them, at exit.
  static const NoDestructor<std::shared_ptr<RealClock>> clock(std::make_shared<RealClock>());
  static const bool stopsAtExit = std::atexit([] { (*clock)->stop(); }) == 0;
  (void)stopsAtExit;
  return *clock;
}

Clock& Clock::current() {
  return *currentShared();
}

std::shared_ptr<Clock> Clock::currentShared() {
  std::lock_guard lock(installMutex());
  return installed();
}

void Clock::install(std::shared_ptr<Clock> clock) {
  std::lock_guard lock(installMutex());
  installed() = clock ? std::move(clock) : real();
}

}  // namespace plat
