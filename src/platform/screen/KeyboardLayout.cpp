/*
 * Computes the on-screen keyboard's key rectangles from its frame, converted into the window's
 * coordinates, and finds the key under a point. Sizes all derive from that frame, so the layout
 * must be built again when the frame or the first responder changes.
 */
#include "platform/screen/KeyboardLayout.h"

#include "platform/ui/Keyboard.h"
#include "platform/ui/SystemStrings.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"

namespace plat {

namespace {

// The return key names what it does for the field being typed into: a search field's searches.
std::string returnKeyTitle(const Window& window) {
  // A responder that is neither a text field nor a text view keeps Default, which ends in the
  // "return" title.
  ReturnKeyType type = ReturnKeyType::Default;
  const auto responder = window.firstResponder();
  if (const auto field = std::dynamic_pointer_cast<TextField>(responder))
    type = field->returnKeyType();
  else if (const auto view = std::dynamic_pointer_cast<TextView>(responder))
    type = view->returnKeyType();
  switch (type) {
    case ReturnKeyType::Search:
      return SystemStrings::text("Search");
    case ReturnKeyType::Done:
      return SystemStrings::text("Done");
    case ReturnKeyType::Send:
      return SystemStrings::text("Send");
    default:
      return SystemStrings::text("return");
  }
}

}  // namespace

std::optional<KeyboardLayout> KeyboardLayout::forWindow(const Window& window) {
  const Keyboard& keyboard = Keyboard::shared();
  if (!keyboard.isVisible()) return std::nullopt;
  KeyboardLayout layout;
  const Rect f = window.convertRectFrom(keyboard.frame(), nullptr);
  layout.frame = f;
  constexpr double kGap = 6, kMargin = 10;
  // Four rows need five margins: a height of 250 gives keys 50 high.
  const double keyH = (f.height() - 5 * kMargin) / 4;
  // Ten keys need eleven gaps: a width of 386 gives keys 32 wide.
  const double keyW = (f.width() - 11 * kGap) / 10;
  const char* rows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
  for (int row = 0; row < 3; ++row) {
    const std::string letters = rows[row];
    const double total =
        static_cast<double>(letters.size()) * keyW + static_cast<double>(letters.size() - 1) * kGap;
    // Shorter rows are centred: at that width the nine-letter row takes 336 and starts 25 from the
    // left edge.
    double x = f.midX() - total / 2;
    const double y = f.y() + kMargin + row * (keyH + kMargin);
    for (char c : letters) {
      layout.keys.push_back(
          {std::string(1, static_cast<char>(c - 'a' + 'A')), std::string(1, c), "", {{x, y}, {keyW, keyH}}});
      x += keyW + kGap;
    }
  }
  const double y2 = f.y() + kMargin + 2 * (keyH + kMargin);
  layout.keys.push_back(
      {"\u2190", "", "Backspace", {{f.maxX() - kGap - keyW * 1.5, y2}, {keyW * 1.5, keyH}}});
  const double y3 = f.y() + kMargin + 3 * (keyH + kMargin);
  layout.keys.push_back({"", " ", "", {{f.midX() - f.width() / 4, y3}, {f.width() / 2, keyH}}});
  layout.keys.push_back(
      {returnKeyTitle(window), "", "Enter", {{f.maxX() - kGap - keyW * 2.5, y3}, {keyW * 2.5, keyH}}});
  return layout;
}

const KeyboardLayout::Key* KeyboardLayout::keyAt(Point p) const {
  // A point in a gap or margin gives null. The pointer leads into `keys`, so it lasts only while
  // the layout lives with its keys unchanged.
  for (const auto& k : keys)
    if (k.rect.contains(p)) return &k;
  return nullptr;
}

}  // namespace plat
