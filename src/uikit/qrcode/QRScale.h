#pragma once
// QRScale on the platform's image class: an image redrawn, stretched, into a new image of a
// size at scale 1.

#include "platform/image/Image.h"
#include "platform/ui/Geometry.h"

namespace QRScale {
// An empty image when the size has no pixels or the image is empty.
plat::Image TransformtoSize(const plat::Image& image, plat::Size size);
}  // namespace QRScale
