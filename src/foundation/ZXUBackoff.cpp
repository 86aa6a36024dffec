#include "foundation/ZXUBackoff.h"

#include <algorithm>
#include <future>
#include <random>

#include "platform/notify/Reachability.h"

namespace {

struct DefaultSource {
  std::mutex mutex;
  ZXUBackoff::RandomSource installed;
  std::mt19937_64 generator{std::random_device{}()};
};

DefaultSource& defaultSource() {
  static DefaultSource source;
  return source;
}

double defaultRandom() {
  auto& source = defaultSource();
  std::lock_guard lock(source.mutex);
  if (source.installed) return source.installed();
  return std::uniform_real_distribution<double>(0.0, 1.0)(source.generator);
}

}  // namespace

ZXUBackoff::ZXUBackoff() : ZXUBackoff(Policy{}) {}

ZXUBackoff::ZXUBackoff(Policy policy, RandomSource random)
    : policy_(policy), random_(random ? std::move(random) : RandomSource(&defaultRandom)) {
  center_ = plat::NotificationCenter::defaultCenter();
  observer_ =
      center_->addObserver(plat::Reachability::kDidChangeNotification,
                           [flag = reachabilityChanged_](const plat::Notification&) { flag->store(true); });
}

ZXUBackoff::~ZXUBackoff() {
  center_->removeObserver(observer_);
}

plat::Duration ZXUBackoff::nextDelay() {
  std::lock_guard lock(mutex_);
  if (reachabilityChanged_->exchange(false)) failures_ = 0;
  const unsigned doublings = std::min(failures_, 30u);
  ++failures_;
  if (doublings == 0) return policy_.first;
  const auto base = std::min(policy_.cap, policy_.first * (std::int64_t{1} << doublings));
  const double share = std::clamp(random_(), 0.0, 1.0);
  return base / 2 + std::chrono::duration_cast<plat::Duration>(base / 2 * share);
}

void ZXUBackoff::reset() {
  std::lock_guard lock(mutex_);
  failures_ = 0;
  reachabilityChanged_->store(false);
}

unsigned ZXUBackoff::failures() const {
  std::lock_guard lock(mutex_);
  return failures_;
}

void ZXUBackoff::setDefaultRandomSource(RandomSource random) {
  auto& source = defaultSource();
  std::lock_guard lock(source.mutex);
  source.installed = std::move(random);
}

void zxu_waitOnPlatformClock(plat::Duration delay) {
  const auto clock = plat::Clock::currentShared();
  auto fired = std::make_shared<std::promise<void>>();
  auto done = fired->get_future();
  clock->addTimer(clock->monotonic() + delay, [fired] { fired->set_value(); });
  done.wait();
}
