#pragma once
// A block-based alert: the platform alert view with one handler per button. The message can be
// changed while the alert shows.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/AlertView.h"

namespace appfw {

class BlockAlert {
 public:
  using Action = std::function<void()>;
  struct Button {
    std::string title;
    Action action;
  };

  // The cancel button (when it has a title) is button 0, the others follow in order.
  static std::shared_ptr<plat::AlertView> make(std::string title, std::string message, Button cancel,
                                               std::vector<Button> others = {});
};

}  // namespace appfw
