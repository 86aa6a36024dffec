/*
 * Runs a task inside a catch-all and passes what it throws to one process-wide handler, or to
 * standard error when none is set.
 */
#include "platform/dispatch/TaskEscape.h"

#include <cstdio>
#include <exception>
#include <mutex>
#include <utility>

namespace plat {

namespace {

struct Escapes {
  std::mutex mutex;
  TaskEscape::Handler handler;
};

Escapes& escapes() {
  static Escapes e;
  return e;
}

void report(const std::string& queue, const std::string& what) {
  // The handler is copied under the lock and called without it, so it may itself call setHandler
  // without deadlock.
  TaskEscape::Handler handler;
  {
    auto& e = escapes();
    std::lock_guard lock(e.mutex);
    handler = e.handler;
  }
  if (handler) {
    handler(queue, what);
  } else {
    std::fprintf(stderr, "queue \"%s\": a task ended with an uncaught exception: %s\n", queue.c_str(),
                 what.c_str());
  }
}

}  // namespace

TaskEscape::Handler TaskEscape::setHandler(Handler handler) {
  auto& e = escapes();
  std::lock_guard lock(e.mutex);
  return std::exchange(e.handler, std::move(handler));
}

void TaskEscape::run(const std::string& queue, const std::function<void()>& task) {
  try {
    task();
  } catch (const std::exception& error) {
    report(queue, error.what());
  } catch (...) {
    // A thrown value not derived from std::exception has no what() to quote.
    report(queue, "an exception of unknown type");
  }
}

}  // namespace plat
