#pragma once
// One tag's times, or one measurement taken elsewhere; all in milliseconds.

#include <cmath>
#include <optional>
#include <string>

class ZXUPerformanceLogRecord {
 public:
  std::string name;
  double startTime = 0;
  double stopTime = 0;  // 0 until stopped

  // The value set explicitly, else the distance between stop and start.
  double elapsed() const { return elapsed_ ? *elapsed_ : std::fabs(stopTime - startTime); }
  void setElapsed(double milliseconds) { elapsed_ = milliseconds; }

 private:
  std::optional<double> elapsed_;
};
