#pragma once
// What the modules leave for the app to join: the hooks a module exposes for a sibling it cannot
// see (a lookup, a codec, a screen, an upload), and the container events a module raises for
// another component to handle. install() sets the hooks that need nobody signed in; the rest
// come with each sign-in from the IM services. The table lists every one with a check of whether
// the running app has it, so a hook left empty shows up in the app's own tests.

#include <functional>
#include <string>
#include <vector>

struct KQPAppHook {
  std::string name;
  // Whether it is in place; `afterSignIn` ones only once a user's IM services are up.
  std::function<bool()> installed;
  bool afterSignIn = false;
};

class KQPAppHooks {
 public:
  // Idempotent.
  static void install();
  static const std::vector<KQPAppHook>& table();
  // The events raised by one module that the app's component declaration hands to another.
  static const std::vector<std::string>& wiredEvents();
  // Whether the declared components registered a handler for the event whose component exists.
  static bool eventReachesAHandler(const std::string& eventName);
};
