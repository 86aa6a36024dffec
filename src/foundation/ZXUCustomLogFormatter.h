#pragma once
// The system's log line:
//   "<date> <process>[<pid>:<thread>] [<LEVEL>] <function>:<line> <message>\n"
// with the date as "yyyy-MM-dd HH:mm:ss:SSS" in local time (a colon before the milliseconds).
// Messages of any context but 0 give no line.

#include <chrono>
#include <optional>
#include <string>

#include "foundation/ZXULogMessage.h"

class ZXUCustomLogFormatter : public ZXULogFormatter {
 public:
  static constexpr const char* kDateFormat = "yyyy-MM-dd HH:mm:ss:SSS";

  std::optional<std::string> formatLogMessage(const ZXULogMessage& message) override;
  void didAddToLogger() override { ++loggerCount_; }
  void willRemoveFromLogger() override { --loggerCount_; }
  int loggerCount() const { return loggerCount_; }

  // "ERROR", "WARN", "INFO", "DEBUG", and `otherwise` ("VERBOSE") for 16 and every other flag.
  static const char* levelWord(std::uint64_t flag, const char* otherwise = "VERBOSE");
  // The time stamp in kDateFormat, local time.
  static std::string formatDate(std::chrono::system_clock::time_point time);
  // This process's name as the lines carry it.
  static const std::string& processName();

 private:
  int loggerCount_ = 0;
  // The line's start up to the seconds ("yyyy-MM-dd HH:mm:ss") and the process id, made again
  // only when a message falls in another second than the last one.
  std::chrono::seconds cachedSecond_{std::chrono::seconds::min()};
  std::string cachedDate_;
  int cachedPid_ = 0;
};
