#include "foundation/ZXUCustomLogFormatter.h"

#include <unistd.h>

#include <cerrno>
#include <ctime>

#include <fmt/core.h>

#include "foundation/ZXULog.h"

std::optional<std::string> ZXUCustomLogFormatter::formatLogMessage(const ZXULogMessage& message) {
  if (message.context != ZXULogContextDefault) return std::nullopt;
  return fmt::format("{} {}[{}:{}] [{}] {}:{} {}\n", formatDate(message.timestamp), processName(),
                     static_cast<int>(::getpid()), message.threadID, levelWord(message.flag),
                     message.function, message.line, message.message);
}

const char* ZXUCustomLogFormatter::levelWord(std::uint64_t flag) {
  switch (flag) {
    case ZXULogFlagError:
      return "ERROR";
    case ZXULogFlagWarning:
      return "WARN";
    case ZXULogFlagInfo:
      return "INFO";
    case ZXULogFlagDebug:
      return "DEBUG";
    default:
      return "VERBOSE";
  }
}

std::string ZXUCustomLogFormatter::formatDate(std::chrono::system_clock::time_point time) {
  using namespace std::chrono;
  const auto since = time.time_since_epoch();
  auto secs = duration_cast<seconds>(since);
  auto millis = duration_cast<milliseconds>(since - secs).count();
  if (millis < 0) {  // times before 1970 still show the milliseconds into their second
    millis += 1000;
    secs -= seconds(1);
  }
  const std::time_t t = static_cast<std::time_t>(secs.count());
  std::tm local{};
  ::localtime_r(&t, &local);
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}:{:03}", local.tm_year + 1900, local.tm_mon + 1,
                     local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, millis);
}

const std::string& ZXUCustomLogFormatter::processName() {
  static const std::string name = program_invocation_short_name;
  return name;
}
