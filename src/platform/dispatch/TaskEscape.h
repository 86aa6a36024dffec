#pragma once
// What happens to an exception a queued task lets out: it is logged with the queue's label and
// the queue goes on with its next task, so one bad answer never ends the process. A test harness
// installs a handler that fails the running test, so such a throw cannot hide.

#include <functional>
#include <string>

namespace plat {

class TaskEscape {
 public:
  using Handler = std::function<void(const std::string& queue, const std::string& what)>;

  // Who is told of an escaped exception, on the thread that ran the task; by default a line on
  // standard error. Null puts the default back. Answers the handler it replaces.
  static Handler setHandler(Handler handler);
  // Runs the task; whatever it throws is reported under the queue's label and goes no further.
  static void run(const std::string& queue, const std::function<void()>& task);
};

}  // namespace plat
