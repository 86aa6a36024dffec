#pragma once
// A stopwatch on the time since boot, so that a changed device date never moves it. The boot
// time comes from the platform clock: tests drive it with the manual clock.

#include <cstdint>

#include "platform/base/Guarded.h"

class UCTimeKeeper {
 public:
  enum Format : std::uint16_t { Seconds = 0, Milliseconds = 1, Microseconds = 2, Nanoseconds = 3 };

  // Started.
  UCTimeKeeper();
  // A process-wide stopwatch; clocks make their own.
  static UCTimeKeeper& sharedInstance();

  // Whole seconds since boot.
  static std::int64_t uptime();
  // 0 while stopped; else the seconds since the start in the unit of the format.
  double timeElapsed() const;
  void resetKeeper();
  void stopKeeper();

  // Seconds since boot at the start; 0 while stopped.
  std::uint64_t startTime() const;
  void setStartTime(std::uint64_t value);
  std::uint16_t convertFormat() const;
  void setConvertFormat(std::uint16_t value);
  // 1, 1000, 1e6 or 1e9 for the four formats; 1 for any other.
  double convertFactor() const;

 private:
  struct Fields {
    std::uint64_t startTime = 0;
    std::uint16_t convertFormat = Seconds;
  };
  plat::Guarded<Fields> fields_;
};
