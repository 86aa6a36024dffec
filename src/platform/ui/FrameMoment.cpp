/*
 * Saves the thread's held moment and puts it back on destruction, so nested objects must end in
 * reverse order.
 */
#include "platform/ui/FrameMoment.h"

namespace plat {
namespace {

thread_local std::optional<Duration> held;

}  // namespace

FrameMoment::FrameMoment() : FrameMoment(now()) {}

FrameMoment::FrameMoment(Duration at) : outer_(held) {
  held = at;
}

FrameMoment::~FrameMoment() {
  held = outer_;
}

Duration FrameMoment::now() {
  return held ? *held : Clock::current().monotonic();
}

}  // namespace plat
