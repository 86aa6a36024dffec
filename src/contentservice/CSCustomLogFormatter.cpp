#include "contentservice/CSCustomLogFormatter.h"

#include <unistd.h>

#include <fmt/format.h>

#include "foundation/ZXUCustomLogFormatter.h"
#include "foundation/ZXULog.h"
#include "platform/base/Error.h"
#include "platform/base/Value.h"

const char* CSCustomLogFormatter::levelWord(std::uint64_t flag) {
  return ZXUCustomLogFormatter::levelWord(flag, "UPLoad");
}

std::optional<std::string> CSCustomLogFormatter::formatLogMessage(const ZXULogMessage& message) {
  if (message.context != kRecordContext || message.message.empty()) return std::nullopt;
  const std::string header =
      fmt::format("{} {}[{}:{}] [{}] {}:{}", ZXUCustomLogFormatter::formatDate(message.timestamp),
                  ZXUCustomLogFormatter::processName(), static_cast<int>(::getpid()), message.threadID,
                  levelWord(message.flag), message.function, message.line);
  plat::Error parseError;
  plat::Value info = plat::Value::fromJSON(message.message, &parseError);
  if (parseError) info = plat::Value(message.message);
  const plat::Value line = plat::Value::dictionary({{"log_header", header}, {"log_info", info}});
  return line.toJSON(true) + "|";
}
