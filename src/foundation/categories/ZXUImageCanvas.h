#pragma once
// The off-screen drawing surface of the image helpers: a transparent bitmap of a size in points
// at a scale. Colours are filled and images drawn into rectangles of user space (points, origin
// at the top left, y down) through the current transform and a blend mode; an image is scaled to
// the rectangle it is drawn into, with its orientation applied. Pixels are covered when their
// centre falls inside the drawn shape; shrinking averages the source over each pixel.

#include <vector>

#include "platform/image/Image.h"
#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"

// The platform's blend-mode numbers; modes not listed draw as Normal.
enum class ZXUBlendMode : int {
  Normal = 0,
  Multiply = 1,
  Screen = 2,
  Overlay = 3,
  Clear = 16,
  Copy = 17,
  SourceIn = 18,
  SourceOut = 19,
  SourceAtop = 20,
  DestinationOver = 21,
  DestinationIn = 22,
  DestinationOut = 23,
};

class ZXUImageCanvas {
 public:
  // Pixels: the size times the scale, rounded. A canvas without pixels (an empty or huge size)
  // is not valid and makes no image.
  ZXUImageCanvas(plat::Size size, double scale);

  bool valid() const { return width_ > 0 && height_ > 0; }
  int pixelWidth() const { return width_; }
  int pixelHeight() const { return height_; }

  // Later drawing goes through this transform followed by the one already current.
  void concat(const plat::AffineTransform& transform);

  void fillRect(const plat::Rect& rect, const plat::Color& color, ZXUBlendMode mode = ZXUBlendMode::Normal,
                double alpha = 1);
  // `asShown` false draws the stored pixels as they are, ignoring the image's orientation.
  void drawImage(const plat::Image& image, const plat::Rect& rect, ZXUBlendMode mode = ZXUBlendMode::Normal,
                 double alpha = 1, bool asShown = true);

  // The bitmap as an image of the canvas's scale; empty when the canvas is not valid.
  plat::Image makeImage(plat::Image::Orientation orientation = plat::Image::Orientation::Up) const;

 private:
  struct Pixel {
    float r, g, b, a;  // premultiplied
  };
  template <class Source>
  void paint(const plat::Rect& rect, ZXUBlendMode mode, Source&& source);
  static Pixel blend(const Pixel& s, const Pixel& d, ZXUBlendMode mode);
  // Drawing without turning: resampled across, then down.
  void drawUpright(const plat::Image& image, const plat::Rect& rect, ZXUBlendMode mode, double alpha);

  int width_ = 0;
  int height_ = 0;
  double scale_ = 1;
  plat::AffineTransform ctm_;
  std::vector<Pixel> pixels_;
};
