#pragma once
// The edit menu a finger held on a text field or a text view brings, as the platform gives every
// text input: 剪切 and 拷贝 for a selection (never of a secure field), 粘贴 while the general
// pasteboard holds text, 全选 while some text is not selected. A paste or a cut goes through the
// input's typing path, so its delegate refuses them as it refuses typing (a length limit).
// Holding also gives the input the focus, as it does on the phone. Main thread only.

#include <memory>
#include <vector>

#include "platform/dispatch/TimerHandle.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/MenuController.h"

namespace plat {

class View;

class TextEditMenu {
 public:
  static constexpr double kPressDuration = 0.5;
  static constexpr double kAllowableMovement = 10;

  // The items for the input (a View that is a TextInput) as it stands now.
  static std::vector<MenuItem> itemsFor(const std::shared_ptr<View>& input);
  // Focuses the input and shows its menu; false when it takes no focus or offers nothing.
  static bool show(const std::shared_ptr<View>& input);

  // A finger on the input, in window coordinates: held still for the press duration, it brings
  // the menu.
  void pressBegan(const std::shared_ptr<View>& input, Point at);
  void pressMoved(Point at);
  // Whether this press brought the menu (then its lift is no tap).
  bool pressEnded();

 private:
  TimerHandle timer_;
  Point start_;
  bool shown_ = false;
};

}  // namespace plat
