/*
 * Ends the process through std::exit, or calls the stored handler in its place and then returns to
 * the caller.
 */
#include "platform/app/ProcessExit.h"

#include <cstdlib>
#include <mutex>

#include "platform/base/ResetRegistry.h"

namespace plat {

namespace {

struct State {
  std::mutex mutex;
  ProcessExit::Handler handler;
};

State& state() {
  static State s;
  return s;
}

void resetHandler() {
  ProcessExit::setHandler(nullptr);
}

}  // namespace

void ProcessExit::exit(int status) {
  Handler handler;
  {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    // Copied so that it runs after the lock is released: a handler that itself calls setHandler
    // would otherwise block on this mutex.
    handler = s.handler;
  }
  if (handler) {
    handler(status);
    return;
  }
  std::exit(status);
}

void ProcessExit::setHandler(Handler handler) {
  auto& s = state();
  {
    std::lock_guard lock(s.mutex);
    s.handler = std::move(handler);
  }
  ResetRegistry::addOnce<&resetHandler>();
}

}  // namespace plat
