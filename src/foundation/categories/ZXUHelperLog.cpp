#include "foundation/categories/ZXUHelperLog.h"

#include <cstdio>
#include <memory>
#include <mutex>

namespace {

std::mutex sinkMutex;
std::shared_ptr<const ZXUHelperLogSink>& installedSink() {
  static std::shared_ptr<const ZXUHelperLogSink> sink;
  return sink;
}

std::shared_ptr<const ZXUHelperLogSink> currentSink() {
  std::lock_guard lock(sinkMutex);
  return installedSink();
}

const char* levelWord(std::uint64_t flag) {
  if (flag & ZXUHelperLog::kFlagError) return "ERROR";
  if (flag & ZXUHelperLog::kFlagWarning) return "WARN";
  if (flag & ZXUHelperLog::kFlagInfo) return "INFO";
  if (flag & ZXUHelperLog::kFlagDebug) return "DEBUG";
  return "VERBOSE";
}

}  // namespace

void ZXUHelperLog::setSink(ZXUHelperLogSink sink) {
  std::shared_ptr<const ZXUHelperLogSink> next;
  if (sink.isEnabled && sink.write) next = std::make_shared<const ZXUHelperLogSink>(std::move(sink));
  std::lock_guard lock(sinkMutex);
  installedSink() = std::move(next);
}

bool ZXUHelperLog::isEnabled(std::uint64_t flag) {
  const auto sink = currentSink();
  if (sink) return sink->isEnabled(flag);
  return (flag & (kFlagError | kFlagWarning | kFlagInfo)) != 0;
}

void ZXUHelperLog::write(std::uint64_t flag, const char* file, const char* function, int line,
                         std::string message) {
  const auto sink = currentSink();
  if (sink) {
    sink->write(flag, file, function, line, std::move(message));
    return;
  }
  std::fprintf(stderr, "[%s] %s:%d %s\n", levelWord(flag), function, line, message.c_str());
}
