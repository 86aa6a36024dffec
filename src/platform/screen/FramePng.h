#pragma once
// The screen's pictures as PNG, made for speed: opaque RGB rows, the quickest compression. A
// window's picture is mostly flat colour, so it stays small anyway.

#include <cairo.h>

#include "platform/base/Value.h"

namespace plat {

// An RGB24 or ARGB32 image surface (its alpha dropped); empty when it cannot be written.
Data encodeFramePNG(cairo_surface_t* surface);

}  // namespace plat
