#pragma once
// Draws a window as it shows now into an image: every view by what it holds (background, alpha,
// hidden, corner radius, border, shadow, clipping, transform; the texts, images, states and parts
// of each view kind), the drawRect hooks of the app's own views into a graphics context, then the
// alert on top (the window dimmed under it) and the keyboard when it shows.
//
// Layout does not change: the window is laid out as the headless UI lays it out, and texts are
// drawn line by line where the deterministic text measure put them, each line fitted into the
// width the measure gave it. Drawing happens on the main thread.

#include <string>

#include "platform/base/Value.h"
#include "platform/image/Image.h"
#include "platform/screen/FrameRecord.h"
#include "platform/ui/Color.h"

namespace plat {

class View;
class Window;

class ScreenRenderer {
 public:
  enum class LabelTexts { Shown, LeftOut };
  // The window (laid out first) at `scale` pixels a point, opaque; with the texts left out
  // (every text the frame draws, placeholders too) it shows what each text is drawn over.
  // The frame is drawn in the window's backing store when no frame given earlier still holds it,
  // so a caller that keeps frames keeps what each showed, and one that lets them go costs no new
  // buffer a frame.
  static Image render(Window& window, double scale = 1, LabelTexts texts = LabelTexts::Shown);
  // The frame drawn with every text and picture it puts on the screen noted as it is drawn (see
  // FrameRecord), and drawn again without its texts, each in a buffer of its own.
  static FrameRecord record(Window& window, double scale = 1);
  // The same picture as PNG bytes, written for speed (what the screen page serves).
  static Data renderPNG(Window& window, double scale = 1);
  // One view and its subviews at its own bounds, on a transparent background.
  static Image renderView(View& view, double scale = 1);
  // The status bar's ink as the phone draws it, from the style the page asks for and not from
  // what lies under it: white for the light style (the application's, or the one the front
  // controller prefers), black otherwise.
  static Color statusBarInk(const Window& window);
  // The clock in the middle of the status bar: hours and minutes in the device's time zone, the
  // zone every date the app shows is written in.
  static std::string statusBarClock(Date date);
};

}  // namespace plat
