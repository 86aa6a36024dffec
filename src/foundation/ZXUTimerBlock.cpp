/*
 * Turns a plain task into a timer action: the interval is brought into range, the task is wrapped
 * in a handler that the timer's lambda keeps alive, and the scheduled variant builds the same
 * timer before starting it on the main queue.
 */
#include "foundation/ZXUTimerBlock.h"

#include <chrono>
#include <cmath>

namespace {

plat::Duration interval(double seconds) {
  // NaN and negative intervals become the shortest one; huge ones are held at about a century.
  if (!(seconds > 0)) return plat::Duration::zero();
  // 3.0e9 seconds are 3e18 nanoseconds, which still fits a signed 64-bit count (about 9.2e18), so
  // the cast does not overflow.
  return std::chrono::duration_cast<plat::Duration>(std::chrono::duration<double>(std::fmin(seconds, 3.0e9)));
}

}  // namespace

void ZXUTimerBlockHandler::zxu_handleBlockWithTimer(plat::Timer&) {
  if (block_) block_();
}

std::shared_ptr<plat::Timer> zxu_timerWithTimeInterval(double seconds, plat::Task block, bool repeats) {
  auto handler = std::make_shared<ZXUTimerBlockHandler>(std::move(block));
  return plat::Timer::timer(interval(seconds), repeats,
                            [handler](plat::Timer& timer) { handler->zxu_handleBlockWithTimer(timer); });
}

std::shared_ptr<plat::Timer> zxu_scheduledTimerWithTimeInterval(double seconds, plat::Task block,
                                                                bool repeats) {
  auto timer = zxu_timerWithTimeInterval(seconds, std::move(block), repeats);
  timer->schedule(plat::DispatchQueue::main());
  return timer;
}
