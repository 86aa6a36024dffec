#pragma once
// The views that say, where they stand on a page, that a load failed (a list's "could not load"
// with its retry, a header's "progress not loaded"). A page says a failure once: a notice that
// comes over a window while the phone has no network and one of these is on show there tells
// nothing the page does not, and goes unseen (ProgressHUD). A page that does not say its failure
// in place keeps its notice. Main thread only.

#include <memory>

namespace plat {

class View;

class FailureSaidInPlace {
 public:
  // From now on `view` says a load failed, whenever it is on show.
  static void say(const std::shared_ptr<View>& view);
  // It says something else now (loaded, or an empty list that loaded).
  static void stopSaying(const View& view);
  static bool says(const View& view);
  // One that says it is on show in the window: in it, neither it nor what holds it hidden or
  // faded out.
  static bool onShowIn(const View& window);
};

}  // namespace plat
