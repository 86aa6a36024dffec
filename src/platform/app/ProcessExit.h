#pragma once
// Ending the process at once with a status, as the app does after handing itself to the
// installer. A handler set in its place (tests, a host that must shut down first) is called
// instead, so the request can be observed without the process ending.

#include <functional>

namespace plat {

class ProcessExit {
 public:
  using Handler = std::function<void(int status)>;
  // Never returns unless a handler is set.
  static void exit(int status);
  // Null puts the real exit back.
  static void setHandler(Handler handler);
};

}  // namespace plat
