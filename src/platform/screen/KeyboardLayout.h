#pragma once
// The keys of the on-screen keyboard as the screen draws it, in the window's coordinates: three
// rows of letters, then backspace, the space bar and return. The screen page types the key a
// click lands on, so the drawn keyboard works like the typing from the computer's own.

#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Geometry.h"

namespace plat {

class Window;

struct KeyboardLayout {
  struct Key {
    std::string label;
    std::string text;  // what it types ("" for the special keys)
    std::string key;   // "Backspace" or "Enter" for those; "" for the others
    Rect rect;
  };

  Rect frame;
  std::vector<Key> keys;

  // Null while the keyboard is hidden.
  static std::optional<KeyboardLayout> forWindow(const Window& window);
  // The key under the point (null when none).
  const Key* keyAt(Point p) const;
};

}  // namespace plat
