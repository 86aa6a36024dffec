#pragma once
// The device's proximity sensor: monitoring is switched on while something wants to know whether
// the phone is held at the ear, and each change of the state is then posted on the default
// notification centre. With monitoring off the state reads "not near" and nothing is posted.
//
// Stand-in: there is no sensor, so tests move an object near or away with setProximityState.

#include "platform/base/Guarded.h"

namespace plat {

class ProximityMonitor {
 public:
  static constexpr const char* kStateDidChangeNotification = "UIDeviceProximityStateDidChangeNotification";

  static bool isMonitoringEnabled();
  static void setMonitoringEnabled(bool enabled);
  // Whether an object is near the sensor; false while monitoring is off.
  static bool proximityState();

  // ---- The stand-in's settable state ----
  // Puts an object near (true) or away; while monitoring is on a change posts the notice on the
  // calling thread.
  static void setProximityState(bool near);
  // Monitoring off, nothing near (tests).
  static void reset();

 private:
  struct State {
    bool enabled = false;
    bool near = false;
  };
  static Guarded<State> state_;
};

}  // namespace plat
