#include "platform/app/TerminationSignals.h"

#include <pthread.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "platform/dispatch/DispatchQueue.h"
#include "platform/dispatch/RunLoop.h"

namespace plat {

namespace {

std::atomic<int> requests{0};

}  // namespace

void TerminationSignals::install() {
  static std::once_flag once;
  std::call_once(once, [] {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    // The watcher lives as long as the process: nothing else can wake it from sigwait.
    std::thread([set] {
      for (;;) {
        int signal = 0;
        if (sigwait(&set, &signal) != 0) continue;
        if (requests.fetch_add(1) > 0) std::_Exit(128 + signal);
        // From the main queue: a request that comes while the app still launches stops the run
        // loop once it runs, instead of being forgotten when it starts.
        DispatchQueue::main()->async([] { RunLoop::stop(); });
      }
    }).detach();
  });
}

int TerminationSignals::received() {
  return requests.load();
}

}  // namespace plat
