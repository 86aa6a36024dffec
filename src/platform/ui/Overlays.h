#pragma once
// The layers a screen presents over its page that are of the app's own making (a sheet, a menu,
// a popover, a dialog): laid on what holds them by present(), and known as presented while they
// stay there. A page's own views, however they look, present nothing. Main thread only.

#include <memory>

#include "platform/ui/View.h"

namespace plat {

class ViewController;

class Overlays {
 public:
  // Lays `layer` on top of `host` (a window, or the view of the page it is presented over) and
  // notes it as presented there.
  static void present(View& host, const ViewPtr& layer);
  // Whether `view` is a layer presented over a page and still lies where it was presented.
  static bool isPresented(const View& view);
  // Lays `controller`'s view over the whole of `host` as a layer of its own (a browser shown over
  // every page, not pushed): outside any container, nothing else would tell the controller it is
  // on screen, so it hears its appearance here as a presented page does. Taken away by withdraw.
  static void presentController(View& host, const std::shared_ptr<ViewController>& controller);
  // Takes a controller's layer away, the controller hearing it disappear; nothing when its view is
  // not on show.
  static void withdraw(ViewController& controller);
};

}  // namespace plat
