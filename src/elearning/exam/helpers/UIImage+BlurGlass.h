#pragma once
// A darkened, blurred and more saturated copy of a picture, for frosted backgrounds made from a
// picture of the screen. The blur is three box passes that approximate a Gaussian; a saturation
// matrix, an optional mask that limits the blurred layer, and a tint fill follow. The result has
// the picture's size in points at the main screen's scale.

#include <optional>

#include "platform/image/Image.h"
#include "platform/ui/Color.h"

namespace BlurGlass {

// imgWithLightAlpha(image, 0.6, 20, 1.8).
plat::Image imgWithBlur(const plat::Image& image);
// A black tint of `alpha` over the blurred, saturated picture, without a mask.
plat::Image imgWithLightAlpha(const plat::Image& image, double alpha, double radius,
                              double colorSaturationFactor);
// The picture redrawn, the blurred layer over it (where the mask's alpha allows), the tint on
// top. A radius of 0 draws no blurred layer (the saturation then changes nothing). An empty
// picture comes back empty.
plat::Image imgBluredWithRadius(const plat::Image& image, double radius,
                                const std::optional<plat::Color>& tintColor, double saturationDeltaFactor,
                                const plat::Image* maskImage = nullptr);
// The side of the box of each pass for a radius in pixels: ⌊r·3·√(2π)/4 + 0.5⌋, made odd.
int boxSize(double radiusInPixels);

}  // namespace BlurGlass
