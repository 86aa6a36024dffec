#pragma once
// A request to end the process (SIGTERM, or SIGINT from a terminal) stops the main run loop, so
// the app leaves it as after any clean exit and its will-terminate work runs. A second request
// while that work is under way ends the process at once with 128 + the signal.
//
// install() blocks both signals in the calling thread, so it must run before any other thread
// starts (threads inherit the mask); one watcher thread then takes them with sigwait. Calling it
// again does nothing.

namespace plat {

class TerminationSignals {
 public:
  static void install();
  // The number of requests taken so far.
  static int received();
};

}  // namespace plat
