/*
 * Resizes, cuts and compresses images and loads them from the main bundle. The resizing functions
 * work out a target size and a scale, then share one helper that draws onto a fresh canvas;
 * cutting copies bytes directly and compressing repeats JPEG encoding. Loading picks a file name
 * variant from the screen's facts, checks that the file exists and, for high-resolution files,
 * goes back through the scaling code. Failure is reported through the returned image, either the
 * input itself or an empty one, not by an exception of its own.
 */
#include "foundation/categories/ZXUImageHelper.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "foundation/ZXUFileHelpers.h"
#include "foundation/ZXULog.h"
#include "foundation/categories/ZXUImageCanvas.h"
#include "platform/app/Device.h"
#include "platform/files/Bundle.h"

namespace {

double screenScale() {
  return plat::Device::current(&plat::DeviceFacts::screenScale);
}
double canvasScaleOfScreen() {
  return screenScale() > 1 ? screenScale() : 1;
}

// The canvas size and the target rectangle are separate so that a caller can leave a margin. A
// size that gives no pixels yields an empty image, which a caller wanting a fallback must test
// for.
plat::Image drawn(const plat::Image& image, plat::Size canvas, double scale, const plat::Rect& into) {
  ZXUImageCanvas c(canvas, scale);
  c.drawImage(image, into);
  return c.makeImage();
}

bool exists(const std::string& path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

// The file's pixels one to one, so that halving a high-resolution file gives its size in points.
plat::Image pixelsOfFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const plat::Data bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return plat::Image::decode(bytes, 1).withName(path);
}

}  // namespace

plat::Image zxu_imageScaleToSize(const plat::Image& image, plat::Size size) {
  if (image.isEmpty()) return image;
  const double scale = screenScale() > 1 ? image.scale() : 1;
  return drawn(image, size, scale, plat::Rect{{0, 0}, size});
}

plat::Image zxu_imageScaleWithSameProportion(const plat::Image& image, plat::Size size) {
  const double w = image.width(), h = image.height();
  if (image.isEmpty() || (w == size.width && h == size.height) || w == 0 || h == 0) return image;
  // The smaller ratio makes both sides fit: 200 × 100 into 50 × 50 gives min(0.25, 0.5) = 0.25, so
  // the target is 50 × 25 with no padding.
  const double f = std::min(size.width / w, size.height / h);
  const plat::Size target{w * f, h * f};
  plat::Image result = drawn(image, target, 1, plat::Rect{{0, 0}, target});
  return result.isEmpty() ? image : result;
}

plat::Image zxu_imageScaleCut(const plat::Image& image, plat::Size size) {
  if (image.width() < size.width || image.height() < size.height) {
    ZXU_LOG_DEBUG(
        "In UIImage+ZXUHelper '+ (UIImage *)imageScaleCut:(UIImage *)image size:(CGSize)targetSize' "
        "targetsize is "
        "larger than image !");
    return image;
  }
  // The check above compares points, while the cut counts stored pixels. An image of 100 × 100
  // points at scale 2 cut to 50 × 50 yields 50 × 50 of its 200 × 200 pixels. Clamping to the pixel
  // size keeps the row copy inside the source.
  const int w = std::min(image.pixelWidth(), static_cast<int>(std::lround(size.width)));
  const int h = std::min(image.pixelHeight(), static_cast<int>(std::lround(size.height)));
  if (w <= 0 || h <= 0) return image;
  plat::Data rgba(static_cast<std::size_t>(w) * h * 4);
  const auto& source = image.pixels();
  for (int y = 0; y < h; ++y) {
    // Source rows are a full image width apart and target rows only the cut width, so the rows are
    // copied one by one, four bytes to a pixel.
    std::copy_n(source.begin() + static_cast<std::ptrdiff_t>(y) * image.pixelWidth() * 4, w * 4,
                rgba.begin() + static_cast<std::ptrdiff_t>(y) * w * 4);
  }
  return plat::Image::fromPixels(w, h, std::move(rgba), 1);
}

plat::Image zxu_imageCompress(const plat::Image& image, long long imageFileSize) {
  float quality = 1.0f;
  while (quality >= 0) {
    // Each round encodes the original image again, so losses do not add up from one quality to the
    // next. With a small budget this can take some fifty encodings.
    const plat::Data jpeg = image.encodeJPEG(quality);
    if (!jpeg.empty() && static_cast<long long>(jpeg.size()) <= imageFileSize) {
      plat::Image decoded = plat::Image::decode(jpeg);
      // Bytes that fit the budget but do not decode count as a miss, and the search goes on at the
      // next lower quality.
      if (!decoded.isEmpty()) return decoded;
    }
    quality = static_cast<float>(quality - 0.02);
  }
  ZXU_LOG_DEBUG(
      "In UIImage+ZXUHelper '+(UIImage *)imageCompress1:(UIImage *)image "
      "imageFileSize:(NSInteger)targetFileBytes' "
      "could not compress to targetFileBytes!");
  return image;
}

plat::Image zxu_scaleImage(const plat::Image& image, float toScale) {
  if (image.isEmpty()) return image;
  const plat::Size size{image.width() * toScale, image.height() * toScale};
  return drawn(image, size, canvasScaleOfScreen(), plat::Rect{{0, 0}, size});
}

plat::Image zxu_reSizeImage(const plat::Image& image, plat::Size toSize) {
  if (image.isEmpty()) return image;
  // A size of 10 × 10 draws the image into 8 × 8 starting at (1, 1), leaving a transparent border
  // one point wide.
  return drawn(image, toSize, canvasScaleOfScreen(),
               plat::Rect{{1, 1}, {toSize.width - 2, toSize.height - 2}});
}

plat::Image zxu_imageFileNamed(const std::string& name) {
  const std::string retina = zxu_imageFilePathByName(name, true);
  // The file is read at scale 1, so 100 pixels count as 100 points and halving gives 50. On a
  // screen of scale 2 the canvas still has 100 pixels, so no detail is lost.
  if (zxu_isRetinaImageFileOnly(name)) return zxu_scaleImage(pixelsOfFile(retina), 0.5f);
  std::string path = plat::Bundle::main().pathForResource(name);
  bool halve = false;
  if (screenScale() > 1 && exists(retina)) {
    path = retina;
    halve = true;
  }
  // The empty image still carries the requested name, so a caller can tell which one was not
  // found.
  if (!exists(path)) return plat::Image().withName(name);
  return halve ? zxu_scaleImage(pixelsOfFile(path), 0.5f) : plat::Image::fromFile(path);
}

plat::Image zxu_imageWithFile(const std::string& name) {
  const plat::DeviceFacts device = plat::Device::current();
  std::string suffix;
  if (device.screenWidth == 320 && device.screenHeight == 568) suffix = "-568h@2x";
  if (device.screenWidth == 320 && device.screenHeight == 480) suffix = "@2x";
  std::string path;
  if (!suffix.empty() && name.find(suffix) == std::string::npos) {
    const std::filesystem::path p(name);
    path = plat::Bundle::main().pathForResource(p.stem().string() + suffix + p.extension().string());
  }
  // A name that already carries the suffix is looked up as it is, in the bundle like any other.
  if (path.empty()) path = plat::Bundle::main().pathForResource(name);
  if (!exists(path)) return plat::Image().withName(name);
  return plat::Image::fromFile(path);
}
