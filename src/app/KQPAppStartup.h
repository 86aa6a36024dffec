#pragma once
// The app's explicit start-up: what each module needs before anything else runs (the classes
// the component declarations may name, registered with the class factory by their names, and
// the hooks that join modules which cannot see each other).

class KQPAppStartup {
 public:
  // Idempotent.
  static void registerClasses();
};
