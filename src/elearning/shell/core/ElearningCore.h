#pragma once
// The start-up of the e-learning shell's core, made once by the process entry (and by tests on a
// fresh sandbox) before any e-learning call: registers the core's data-object classes by name
// (the request routine creates response objects by their class name) and adds the module's
// service addresses (the main, job, log and document bases of the configuration as it is at the
// moment of each request) to the hosts the user centre signs requests for.

class ElearningCore {
 public:
  static constexpr const char* kSigningHostSourceName = "elearning";

  static void start();
};
