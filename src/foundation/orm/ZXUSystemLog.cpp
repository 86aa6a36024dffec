/*
 * Sends each line to a replaceable function or, when none is set, to standard error, under one
 * mutex.
 */
#include "foundation/orm/ZXUSystemLog.h"

#include <cstdio>
#include <mutex>

namespace ZXUSystemLog {

namespace {
std::mutex& sinkMutex() {
  static std::mutex m;
  return m;
}
std::function<void(const std::string&)>& sink() {
  static std::function<void(const std::string&)> s;
  return s;
}
}  // namespace

void write(const std::string& line) {
  std::lock_guard lock(sinkMutex());
  if (sink()) {
    // Runs with the mutex held, so the sink must not call write or setSinkForTesting.
    sink()(line);
    return;
  }
  std::fprintf(stderr, "%s\n", line.c_str());
}

void setSinkForTesting(std::function<void(const std::string&)> s) {
  std::lock_guard lock(sinkMutex());
  sink() = std::move(s);
}

}  // namespace ZXUSystemLog
