#pragma once
// The subjects a picture can show (a heart, a camera, a back arrow, ...), each a small figure
// drawn in one colour inside a square. The list of pictures names a subject for each picture;
// there is no figure for a subject not in this table.

#include <cairo.h>

#include <string>
#include <vector>

#include "tools/pictures/PictureCanvas.h"

namespace pictures {

bool knownGlyph(const std::string& subject);

// Every subject, in the table's order.
std::vector<std::string> glyphNames();

// The subject's figure centred in the square of side s at (x, y), in colour c; nothing for an
// unknown subject (the list refuses one before anything is drawn).
void drawGlyph(cairo_t* cr, const std::string& subject, double x, double y, double s, Rgb c);

}  // namespace pictures
