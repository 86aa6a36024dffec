#pragma once
// A page-script object that moves a test's manual clock on when the page calls it, as time
// passing while a script runs: wait() lets five seconds go by (timers due meanwhile fire); now()
// answers the monotonic milliseconds after a millisecond spent busy (nothing fires: the thread
// is the script's). A page spins with it as it would on Date.now():
//
//   var t = clock.now(); while (clock.now() - t < 2500) { ... }

#include <chrono>
#include <string>
#include <vector>

#include "platform/web/ScriptContext.h"
#include "support/ManualClockFixture.h"

namespace support {

class ScriptClock : public plat::ScriptExport {
 public:
  explicit ScriptClock(ManualClockScope& time) : time_(time) {}
  std::vector<std::string> scriptMethodNames() const override { return {"wait", "now"}; }
  plat::Value callScriptMethod(plat::ScriptContext&, const std::string& method,
                               const std::vector<plat::Value>&) override {
    if (method == "now") {
      time_.clock().pass(std::chrono::milliseconds(1));
      return plat::Value(static_cast<double>(
          std::chrono::duration_cast<std::chrono::milliseconds>(time_.clock().monotonic()).count()));
    }
    time_.clock().advance(std::chrono::seconds(5));
    return {};
  }

 private:
  ManualClockScope& time_;
};

}  // namespace support
