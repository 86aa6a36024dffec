#pragma once
// The app's own pictures, drawn with cairo: a picture's name says what it shows (a bubble, a
// back arrow, a button face, an icon's subject) and its state (pressed, selected, disabled),
// and each shape is a simple vector figure in the app's colours, sized in points.

#include <cairo.h>

#include <string>

namespace pictures {

struct Picture {
  double width = 24;
  double height = 24;
};

// The size in points a named picture is drawn at.
Picture pictureFor(const std::string& name);

// Draws the named picture into a context already scaled to points, over a clear surface of
// the picture's size.
void drawPicture(cairo_t* cr, const std::string& name, const Picture& picture);

}  // namespace pictures
