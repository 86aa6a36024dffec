#pragma once
// Running a job on the main thread from wherever a notification or answer arrives.

#include <utility>

#include "platform/dispatch/DispatchQueue.h"

namespace microblog_main {

// Runs `work` at once when already on the main thread, else queues it on the main queue.
template <class F>
void onMain(F work) {
  if (plat::isMainThread()) {
    work();
  } else {
    plat::DispatchQueue::main()->async(std::move(work));
  }
}

}  // namespace microblog_main
