#pragma once
// The stand-in for the closed usage-statistics package: it records every call with its
// arguments, in order, and sends nothing. The shell and tests read the record.

#include <string>
#include <vector>

#include "platform/base/Value.h"

namespace plat {

class UsageStatistics {
 public:
  struct Call {
    std::string operation;  // "start", "setAppVersion", "event", "beginLogPageView", ...
    Value arguments;        // the call's arguments in order
  };

  static void startWithAppkey(const std::string& appKey, int reportPolicy, const Value& channelId);
  static void setAppVersion(const std::string& version);
  static void setEncryptEnabled(bool enabled);
  static void setLogEnabled(bool enabled);
  static void event(const std::string& name, const Value& attributes);
  static void event(const std::string& name, const Value& attributes, long long durations);
  static void beginLogPageView(const std::string& pageName);
  static void endLogPageView(const std::string& pageName);
  static void logPageView(const std::string& pageName, long long seconds);

  static std::vector<Call> calls();
  static bool isStarted();
  static void reset();
};

}  // namespace plat
