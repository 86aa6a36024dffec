#pragma once
// The foundation's start-up, made once by the process entry before anything else runs: the
// level file is watched and read, the loggers (system log, terminal, rolling files) are
// installed, the performance file logger is enabled and the process-wide serial queue exists.
// Tests start it on a fresh sandbox and stop it afterwards.

#include "foundation/ZXULog.h"

class ZXUFoundation {
 public:
  static void start(const ZXULog::Outputs& outputs = {});
  // Writes what is queued and drops every process-wide state of the foundation (loggers, level,
  // performance tags, shared sandbox, shared managers), so the next start begins from nothing.
  static void stop();
};
