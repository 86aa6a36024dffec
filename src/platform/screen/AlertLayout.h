#pragma once
// Where the alert on top of a window shows and where its buttons are, in the window's
// coordinates. The screen draws the alert there, and the screen page presses the button a click
// lands on (alerts are not views, so hit testing cannot find them).
//
// An alert is a panel 270 points wide in the middle of the window: title (bold 17) and message
// (13) 16 points from its sides, 20 above and below them, then the buttons 44 points high, side
// by side when there are two, else one under the other. An action sheet stands 8 points from the
// sides and bottom: a panel of the title, message and buttons (57 points high), and the cancel
// button in a panel of its own 8 points below. An alert's text fields stand under the message,
// 30 points high and 8 apart.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Geometry.h"

namespace plat {

class TextField;
class Window;

struct AlertLayout {
  static constexpr double kAlertWidth = 270;
  static constexpr double kAlertButtonHeight = 44;
  static constexpr double kSheetButtonHeight = 57;
  static constexpr double kSheetMargin = 8;

  struct Button {
    std::string title;
    Rect rect;
    bool cancel = false;
    bool destructive = false;
    bool enabled = true;
  };

  bool sheet = false;
  std::string title;
  std::string message;
  Rect panel;        // the title, the message and the buttons (a sheet's without its cancel)
  Rect cancelPanel;  // a sheet's cancel button panel (null when none)
  Rect titleRect;
  Rect messageRect;
  // In the alert's own order: the index is what pressing a button takes.
  std::vector<Button> buttons;
  std::vector<std::shared_ptr<TextField>> fields;
  std::vector<Rect> fieldRects;
  // Whether the keyboard on show types into one of the alert's own fields: it then stands above
  // the alert and takes the touches on its keys. Else the alert stands above the keyboard (a field
  // of the page under it took the focus) and takes every touch, the keyboard's too.
  bool typedInto = false;

  // The alert on top: a presented alert controller, else the last alert view shown.
  static std::optional<AlertLayout> forWindow(const Window& window);
  // The button under the point (-1: none).
  long buttonAt(Point p) const;
  // The text field under the point (null: none).
  std::shared_ptr<TextField> fieldAt(Point p) const;
};

}  // namespace plat
