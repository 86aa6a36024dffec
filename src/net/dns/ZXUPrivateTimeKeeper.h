#pragma once
// A stopwatch on the monotonic clock: ticks are nanoseconds of the current platform clock, so a
// test's manual clock moves it. Elapsed time is given in the unit of `convertFormat`.

#include <cstdint>
#include <memory>
#include <mutex>

class ZXUPrivateTimeKeeper {
 public:
  enum ConvertFormat : std::uint16_t { Seconds = 0, Milliseconds = 1, Microseconds = 2, Nanoseconds = 3 };

  // Starts now, counting seconds.
  ZXUPrivateTimeKeeper();
  static ZXUPrivateTimeKeeper& sharedInstance();

  void stopKeeper();   // start 0: elapsed reads 0
  void resetKeeper();  // start now
  // (now − start) × convertFactor, or 0 when stopped.
  double timeElapsed();

  std::uint16_t convertFormat() const;
  void setConvertFormat(std::uint16_t format);
  // The unit per tick for the current format (also stores it).
  double convertFactor();
  void setConvertFactor(double factor);
  std::uint64_t startTime() const;
  void setStartTime(std::uint64_t ticks);

  // The current tick count.
  static std::uint64_t now();

 private:
  mutable std::mutex mutex_;
  std::uint16_t convertFormat_ = Seconds;
  std::uint64_t startTime_ = 0;
  double convertFactor_ = 1e-9;
};
