/*
 * Passes the text of a performance record through unchanged and answers nullopt for everything
 * else.
 */
#include "foundation/ZXUPerformanceLogFormatter.h"

#include "foundation/ZXULog.h"

std::optional<std::string> ZXUPerformanceLogFormatter::formatLogMessage(const ZXULogMessage& message) {
  if (message.context != ZXULogContextPerformance || message.message.empty()) return std::nullopt;
  return message.message;
}
