#pragma once
// The chat's smileys, each drawn from its name (the English tip of the smiley catalogue:
// "smile", "sob", "rose"): a face put together from a few features (its colour, eyes, brows,
// mouth and extras such as tears, a sweat drop or an anger mark) chosen by a table, so each
// face shows what its name says and no two share all their features; a smiley that is not a
// face (a rose, a bomb, a thumb) is a small figure of its own.

#include <cairo.h>

#include <string>
#include <vector>

namespace pictures {

// Every smiley's name, in the table's order.
const std::vector<std::string>& faceNames();

// The smiley centred in the square of side s at (x, y); nothing for a name not in the table.
void drawFace(cairo_t* cr, const std::string& name, double x, double y, double s);

}  // namespace pictures
