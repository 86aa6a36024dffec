#pragma once
// Tinting, colouring, solid-colour images and stretchable images.

#include <optional>

#include "foundation/categories/ZXUImageCanvas.h"
#include "platform/image/Image.h"
#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"

// The image's shape in the colour (destination-in).
plat::Image zxu_imageWithTintColor(const plat::Image& image, const std::optional<plat::Color>& tintColor);
// The colour with the image's shading over it (overlay), keeping the image's transparency.
plat::Image zxu_imageWithGradientTintColor(const plat::Image& image,
                                           const std::optional<plat::Color>& tintColor);
// A canvas of the image's size at the screen scale filled with the colour, the image drawn over
// it with the blend mode and, unless that was destination-in, once more with destination-in.
// No colour: the image itself.
plat::Image zxu_imageWithTintColor(const plat::Image& image, const std::optional<plat::Color>& tintColor,
                                   ZXUBlendMode blendMode);
// The image with the rectangle painted in the colour at `level` opacity over its visible pixels
// only (source-atop); scale and orientation are kept.
plat::Image zxu_imageWithColor(const plat::Image& image, const plat::Color& color, const plat::Rect& rect,
                               double level);
// An image of the size filled with the colour, at the screen scale.
plat::Image zxu_imageWithColor(const plat::Color& color, plat::Size size);
// The image made resizable with the cap insets; with both the bottom and the right inset 0 only
// the middle row and column stretch (bottom = height - (top + 1), right = width - (left + 1)).
plat::Image zxu_stretchableImageWithCapInsets(const plat::Image& image, plat::EdgeInsets capInsets);
