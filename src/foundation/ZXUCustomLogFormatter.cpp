#include "foundation/ZXUCustomLogFormatter.h"

#include <unistd.h>

#include <cerrno>
#include <ctime>

#include <fmt/core.h>

#include "foundation/ZXULog.h"

namespace {

// Whole seconds and the milliseconds into them; times before 1970 still count their
// milliseconds forward from the start of their second.
std::pair<std::chrono::seconds, long long> splitMilliseconds(std::chrono::system_clock::time_point time) {
  using namespace std::chrono;
  const auto since = time.time_since_epoch();
  auto secs = duration_cast<seconds>(since);
  auto millis = duration_cast<milliseconds>(since - secs).count();
  if (millis < 0) {
    millis += 1000;
    secs -= seconds(1);
  }
  return {secs, millis};
}

// "yyyy-MM-dd HH:mm:ss" in local time.
std::string formatSecond(std::chrono::seconds secs) {
  const std::time_t t = static_cast<std::time_t>(secs.count());
  std::tm local{};
  ::localtime_r(&t, &local);
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", local.tm_year + 1900, local.tm_mon + 1,
                     local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
}

}  // namespace

std::optional<std::string> ZXUCustomLogFormatter::formatLogMessage(const ZXULogMessage& message) {
  if (message.context != ZXULogContextDefault) return std::nullopt;
  const auto [secs, millis] = splitMilliseconds(message.timestamp);
  if (secs != cachedSecond_) {
    cachedSecond_ = secs;
    cachedDate_ = formatSecond(secs);
    cachedPid_ = static_cast<int>(::getpid());
  }
  return fmt::format("{}:{:03} {}[{}:{}] [{}] {}:{} {}\n", cachedDate_, millis, processName(), cachedPid_,
                     message.threadID, levelWord(message.flag), message.function, message.line,
                     message.message);
}

const char* ZXUCustomLogFormatter::levelWord(std::uint64_t flag, const char* otherwise) {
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
      return otherwise;
  }
}

std::string ZXUCustomLogFormatter::formatDate(std::chrono::system_clock::time_point time) {
  const auto [secs, millis] = splitMilliseconds(time);
  return fmt::format("{}:{:03}", formatSecond(secs), millis);
}

const std::string& ZXUCustomLogFormatter::processName() {
  static const std::string name = program_invocation_short_name;
  return name;
}
