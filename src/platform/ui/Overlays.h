#pragma once
// The layers a screen presents over its page that are of the app's own making (a sheet, a menu,
// a popover, a dialog): laid on what holds them by present(), and known as presented while they
// stay there. A page's own views, however they look, present nothing. Main thread only.

#include <memory>

#include "platform/ui/View.h"

namespace plat {

class Overlays {
 public:
  // Lays `layer` on top of `host` (a window, or the view of the page it is presented over) and
  // notes it as presented there.
  static void present(View& host, const ViewPtr& layer);
  // Whether `view` is a layer presented over a page and still lies where it was presented.
  static bool isPresented(const View& view);
};

}  // namespace plat
