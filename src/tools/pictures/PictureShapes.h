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

// What a picture is on its screen, where its name does not say it: "bar" (a coloured bar's
// background), "lightbar" (a light bar with a hairline at its foot), "header" (a screen's light
// header, the status bar's strip included: 64 high and plain, so a screen that stretches its foot
// rows below a tall top cap draws no band), "line" (a hairline track), "card" (a white card with a
// fine edge), "page" (a pale surface behind a screen's content), "button" (a button's face), "fill" (a bar's
// rounded fill in the colour its name says),
// "avatar" (a person's stand-in), "cover" (a picture's stand-in), "icon" (the subject of the name
// as an app icon on a coloured tile), "art" (an item's own picture: its subject on a band of
// colour, for the development backend's seeded covers). Surfaces keep their middle plain, so a screen that
// stretches them between cap insets keeps the edges and corners. Empty: told by the name.
// The size in points a named picture is drawn at.
Picture pictureFor(const std::string& name, const std::string& role = "");

// Draws the named picture into a context already scaled to points, over a clear surface of
// the picture's size.
void drawPicture(cairo_t* cr, const std::string& name, const Picture& picture, const std::string& role = "");

// Whether the role is one of the above.
bool knownRole(const std::string& role);

}  // namespace pictures
