/*
 * Keeps a server-based time as a base date plus a stopwatch, both behind one mutex, and renews the
 * base on request or when the system time jumps. Renewal by notification runs on the clock's own
 * queue, so the notifying thread does not wait for the server.
 */
#include "usercenter/sdk/UCClock.h"

#include "platform/dispatch/OperationQueue.h"

UCClock::UCClock() : base_(plat::Date::now()), queue_(std::make_unique<plat::OperationQueue>("UCClock", 1)) {
  const auto center = plat::NotificationCenter::defaultCenter();
  center_ = center;
  // The destructor removes the observation and drains the queue, so `this` outlives both.
  observation_ = center->addObserver(kSignificantTimeChangeNotification, [this](const plat::Notification&) {
    queue_->addOperation([this] { synchronousServerTime(); });
  });
}

UCClock::~UCClock() {
  // The observer goes first, so that no new resynchronisation is queued behind the cancel and the
  // wait.
  if (const auto center = center_.lock()) center->removeObserver(observation_);
  queue_->cancelAllOperations();
  queue_->waitUntilAllOperationsAreFinished();
}

std::optional<plat::Date> UCClock::currentTime() const {
  const std::lock_guard lock(mutex_);
  if (!base_) return std::nullopt;
  return plat::Date{base_->secondsSince1970 + timeKeeper_.timeElapsed()};
}

void UCClock::setCurrentTime(std::optional<plat::Date> time) {
  const std::lock_guard lock(mutex_);
  if (time && base_ && *time == *base_) return;
  base_ = time;
  timeKeeper_.resetKeeper();
}

void UCClock::setServerTimeSource(ServerTimeSource source) {
  const std::lock_guard lock(mutex_);
  source_ = std::move(source);
}

bool UCClock::synchronousServerTime(plat::Error* error) {
  ServerTimeSource source;
  {
    const std::lock_guard lock(mutex_);
    // The source is called on a copy without the lock, because setCurrentTime takes the same mutex
    // and would deadlock.
    source = source_;
  }
  if (!source) {
    plat::setError(error, plat::Error::withDescription("UCClock", -1, "no server time source"));
    return false;
  }
  plat::Error failure;
  const auto time = source(&failure);
  if (failure) {
    plat::setError(error, failure);
    return false;
  }
  if (time) setCurrentTime(*time);
  return true;
}
