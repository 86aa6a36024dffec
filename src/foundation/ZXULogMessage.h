#pragma once
// One message on its way to the loggers, and the formatter role every logger gives it to.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

struct ZXULogMessage {
  std::uint64_t flag = 0;   // exactly one ZXULogFlag (other values are written as verbose)
  std::uint64_t level = 0;  // the mask the call site saw
  int context = 0;          // 0 ordinary, 1 performance
  std::chrono::system_clock::time_point timestamp;  // taken at the call
  std::uint64_t threadID = 0;                       // the system-wide id of the calling thread
  // The call site's source file and function: static strings (__FILE__, __PRETTY_FUNCTION__, a
  // source location's), kept as they are, since every line written would copy them.
  const char* file = "";
  const char* function = "";
  int line = 0;
  std::string message;
};

// Turns a message into the text one logger writes. A formatter belongs to one logger and is only
// used on the logging queue, so it needs no lock.
class ZXULogFormatter {
 public:
  virtual ~ZXULogFormatter() = default;
  // The text to write, or nothing when this logger writes nothing for the message.
  virtual std::optional<std::string> formatLogMessage(const ZXULogMessage& message) = 0;
  virtual void didAddToLogger() {}
  virtual void willRemoveFromLogger() {}
};
