#pragma once
// What one frame put on the screen, as the screen drew it: every text run and every picture, in
// the order they were drawn, with where they landed in the window once every clip around them
// cut them, and how faded they show. Whatever drew a text (a label, a field, a segment, a menu,
// an alert's or an action sheet's panel, a view's own drawRect) or a picture (an image view, a
// button, a bar, a layer, a view's own drawRect), it lands here the same way: the painters note
// it as they draw it. So do the opaque colours they lay, whatever laid them (a view, a layer of
// no view, a drawing): a text or a picture under one drawn after it is drawn over.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/image/Image.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"

namespace plat {

class View;

// What drew a run: a view's own drawing, or one of the layers the window draws over every view.
enum class DrawnBy {
  View,         // a view kind or a view's own drawRect
  Placeholder,  // the hint of an empty field or text view
  Alert,        // an alert's panel
  ActionSheet,  // an action sheet's panels
  Menu,         // the edit menu
  Keyboard,
  StatusBar,
};

struct DrawnText {
  std::string text;  // the whole text the drawing drew (a label's text, not its lines cut short)
  std::vector<std::string> lines;  // as drawn, truncation marks and all
  Font font;
  Color ink;     // as given, its own alpha kept
  Color ground;  // what lies under its letters, from the frame drawn without texts (the median)
  Rect rect;     // where its lines stand in the window, cut by every clip around them
  Rect laidOut;  // the same uncut
  // The product of the alphas above it: its view's, every holder's, a layer's opacity, a disabled
  // button's fade, a drawRect's own.
  double alpha = 1;
  DrawnBy by = DrawnBy::View;
  std::weak_ptr<View> view;  // the view whose drawing drew it (none for the window's own layers)
  std::string viewClass;     // its class, kept when the view goes
  std::string controller;    // the class of the nearest controller whose view holds it ("" none)
  std::size_t order = 0;     // among every text, picture and fill of the frame
};

struct DrawnPicture {
  std::string name;     // the name it was asked by ("" for a download)
  std::string address;  // the address a loader was asked for it ("" when none)
  // The code passed it as a placeholder, to show until (or instead of) the picture at `address`.
  bool placeholder = false;
  // Asked by name and not found: the plain mark the screen draws in its stead.
  bool missing = false;
  Rect rect;  // in the window, cut by every clip
  Rect laidOut;
  double alpha = 1;
  DrawnBy by = DrawnBy::View;
  std::weak_ptr<View> view;
  std::string viewClass;
  std::string controller;
  std::size_t order = 0;
};

// A colour laid over a place: a view's or a layer's ground, an alert's panel, a box a drawing
// fills. Only what nothing shows through is kept: what a person sees there is drawn after it.
struct DrawnFill {
  Rect rect;  // in the window, cut by every clip; a rounded one's corners left out
  DrawnBy by = DrawnBy::View;
  // Drawn by a layer laid in the view's layer (no view of its own), not by the view itself.
  bool layer = false;
  std::weak_ptr<View> view;  // whose drawing laid it (none for the window's own layers)
  std::string viewClass;
  std::string controller;
  std::size_t order = 0;  // among every text, picture and fill of the frame
};

struct FrameRecord {
  std::vector<DrawnText> texts;
  std::vector<DrawnPicture> pictures;
  std::vector<DrawnFill> fills;
  double scale = 1;
  Image drawn;         // the frame as shown
  Image withoutTexts;  // the same frame with no text drawn (what each text is drawn over)
};

}  // namespace plat
