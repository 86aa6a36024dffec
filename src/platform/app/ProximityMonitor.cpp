/*
 * Keeps the enabled flag and the last reading under one lock and posts a notification when a
 * reading changes while monitoring is on; a disabled monitor reads as not near.
 */
#include "platform/app/ProximityMonitor.h"

#include "platform/base/ResetRegistry.h"
#include "platform/notify/NotificationCenter.h"

namespace plat {

Guarded<ProximityMonitor::State> ProximityMonitor::state_;

bool ProximityMonitor::isMonitoringEnabled() {
  return state_.get(&State::enabled);
}

void ProximityMonitor::setMonitoringEnabled(bool enabled) {
  ResetRegistry::addOnce<&ProximityMonitor::reset>();
  state_.set(&State::enabled, enabled);
}

bool ProximityMonitor::proximityState() {
  const auto state = state_.get();
  return state.enabled && state.near;
}

void ProximityMonitor::setProximityState(bool near) {
  ResetRegistry::addOnce<&ProximityMonitor::reset>();
  bool post = false;
  state_.with([&](State& state) {
    // Compared before near is overwritten. While monitoring is disabled the reading is still
    // stored, but nothing is posted.
    post = state.enabled && state.near != near;
    state.near = near;
  });
  if (post) NotificationCenter::defaultCenter()->post(kStateDidChangeNotification);
}

void ProximityMonitor::reset() {
  state_.set(State{});
}

}  // namespace plat
