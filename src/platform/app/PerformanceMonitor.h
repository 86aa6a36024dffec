#pragma once
// The stand-in for the closed application-performance and crash-monitoring agent: it keeps what
// it was asked (the option value and the app key it was started with, in order) and monitors
// nothing. The shell and tests read the record.

#include <string>
#include <vector>

namespace plat {

class PerformanceMonitor {
 public:
  struct Call {
    enum class Kind { SetOption, Start } kind;
    long option = 0;
    std::string appKey;
  };

  static void setOption(long option);
  static void startWithAppKey(const std::string& appKey);
  static bool isStarted();
  static std::vector<Call> calls();
  static void reset();
};

}  // namespace plat
