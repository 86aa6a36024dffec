#pragma once
// A banner notification at the top of a controller's view: a label with the message on the
// tint colour, removed after its duration on the clock. At most one banner shows in a view; a
// new one replaces it.

#include <string>

#include "platform/dispatch/Clock.h"
#include "platform/ui/Color.h"

namespace plat {

class Label;
class ViewController;

class BannerNotification {
 public:
  static constexpr long kTag = 0xBA77E5;
  static void show(ViewController& controller, Color tint, const std::string& message, Duration duration);
  // The banner showing in the controller's view, or nullptr.
  static std::shared_ptr<Label> current(ViewController& controller);
};

}  // namespace plat
