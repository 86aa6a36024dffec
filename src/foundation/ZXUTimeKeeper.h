#pragma once
// Measures elapsed time on the monotonic tick clock (one tick is one nanosecond here) in a chosen
// unit: `convertFormat` 0 seconds (the default), 1 milliseconds, 2 microseconds, 3 nanoseconds;
// any other value counts as seconds. A start time of 0 means stopped.

#include <cstdint>
#include <memory>
#include <mutex>

class ZXUTimeKeeper {
 public:
  static std::shared_ptr<ZXUTimeKeeper> sharedInstance();
  static void resetSharedInstance();

  // Starts running now.
  ZXUTimeKeeper();

  void resetKeeper();
  void stopKeeper();
  // In the chosen unit; 0 when stopped.
  double timeElapsed();

  std::uint16_t convertFormat() const;
  void setConvertFormat(std::uint16_t format);
  // Computes the factor from ticks to the chosen unit, keeps it and answers it.
  double convertFactor();
  void setConvertFactor(double factor);

  std::uint64_t startTime() const;
  void setStartTime(std::uint64_t ticks);

  // The tick clock now.
  static std::uint64_t ticks();

 private:
  mutable std::mutex mutex_;
  std::uint64_t startTime_ = 0;
  std::uint16_t convertFormat_ = 0;
  double convertFactor_ = 0;
};
