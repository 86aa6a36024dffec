#pragma once
// A bitmap image as the platform's images are: pixels (RGBA, 8 bits a channel, not
// premultiplied, rows top to bottom), a scale (pixels per point), an orientation that tells how
// the stored pixels are to be shown, and the name it was asked for. An image is a value: copies
// share the pixels, which never change.
//
// An image that could not be found or decoded is empty (no pixels) but keeps its name, so a
// screen shows nothing where it lacks a picture and a test can still tell which one was asked.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/base/Error.h"
#include "platform/base/Value.h"

namespace plat {

class Image {
 public:
  static constexpr const char* kErrorDomain = "ImageErrorDomain";
  enum ErrorCode : long long {
    kUnknownFormat = 1,
    kCorruptData = 2,
    kUnreadableFile = 3,
    kTooLarge = 4,
    kEmpty = 5
  };
  // Decoding refuses larger pictures before taking memory for them.
  static constexpr std::uint64_t kMaxPixels = 100'000'000;
  static constexpr int kMaxSide = 65'535;

  // The platform's integer values.
  enum class Orientation : int {
    Up = 0,
    Down = 1,   // turned 180°
    Left = 2,   // turned 90° counter-clockwise
    Right = 3,  // turned 90° clockwise
    UpMirrored = 4,
    DownMirrored = 5,
    LeftMirrored = 6,
    RightMirrored = 7,
  };
  enum class Format { Unknown, PNG, JPEG, GIF, TIFF, WebP, BMP, HEIC };
  enum class ResizingMode { Tile, Stretch };
  struct EdgeInsets {
    double top = 0, left = 0, bottom = 0, right = 0;
    friend bool operator==(const EdgeInsets&, const EdgeInsets&) = default;
  };

  // An empty image without a name.
  Image() = default;

  // The bundle image of that name: "icon" finds icon@<preferred scale>x.png, icon.png, then the
  // other scales (and .jpg alike); "icon@2x.png", "icon.jpg" or "face.gif" (its first frame) name
  // one file. The scale comes from the "@<n>x" of the file found. Not found or not decodable: an empty image
  // with the name. A picture whose folder records its slicing (ImageSlicing.h) comes with those
  // caps, stretched between them, as a sliced picture of an asset catalogue does.
  static Image named(const std::string& name);
  // The same lookup in another resources folder (a component's own bundle).
  static Image named(const std::string& name, const std::string& folder);
  // The scale named() looks for first (2 unless set).
  static double preferredScale();
  static void setPreferredScale(double scale);

  // `rgba` must hold width × height × 4 bytes; anything else gives an empty image.
  static Image fromPixels(int width, int height, Data rgba, double scale = 1,
                          Orientation orientation = Orientation::Up);
  // The same over bytes shared with their maker, who must not change them while the image lives.
  static Image fromSharedPixels(int width, int height, std::shared_ptr<const Data> rgba, double scale = 1);
  // Decodes PNG or JPEG bytes (a JPEG's orientation tag becomes the image's orientation).
  static Image decode(const Data& bytes, double scale = 1, Error* error = nullptr);
  // The same, refusing (kTooLarge) a picture whose header gives more than `maxPixels` pixels
  // before any memory is taken for it; the general bounds hold as well.
  static Image decodeBounded(const Data& bytes, std::uint64_t maxPixels, double scale = 1,
                             Error* error = nullptr);
  // The same, offering the pixels the header gives to `admit` once the general bounds hold and
  // before any memory is taken for them (several pictures sharing one budget reserve from it
  // there); a refusal fails the decode with kTooLarge. `admit` runs on the decoding thread.
  static Image decodeAdmitted(const Data& bytes, const std::function<bool(std::uint64_t pixels)>& admit,
                              double scale = 1, Error* error = nullptr);
  // Decodes a file; "@2x" or "@3x" at the end of the file's stem gives the scale. The image's
  // name is the path.
  static Image fromFile(const std::string& path, Error* error = nullptr);

  // The format told by the first bytes.
  static Format detectFormat(const std::uint8_t* bytes, std::size_t size);
  static Format detectFormat(const Data& bytes) { return detectFormat(bytes.data(), bytes.size()); }
  // "image/png", "image/jpeg", ...; "application/octet-stream" for Unknown.
  static const char* mimeType(Format format);

  bool isEmpty() const { return !pixels_; }
  explicit operator bool() const { return !isEmpty(); }

  int pixelWidth() const { return width_; }
  int pixelHeight() const { return height_; }
  // The size in points as shown: pixels divided by the scale, sides swapped for the left and
  // right orientations.
  double width() const;
  double height() const;
  double scale() const { return scale_; }
  Orientation orientation() const { return orientation_; }
  const std::string& name() const { return name_; }
  // The format the image was decoded from (Unknown for images made from pixels).
  Format sourceFormat() const { return format_; }

  // width × height × 4 bytes; empty for an empty image.
  const Data& pixels() const;
  // {r, g, b, a} of a stored pixel; {0, 0, 0, 0} outside the image.
  std::array<std::uint8_t, 4> pixelAt(int x, int y) const;
  // Whether both hold the same pixels (size and bytes), whatever scale, orientation or name.
  bool samePixels(const Image& other) const;

  Image withScale(double scale) const;
  Image withOrientation(Orientation orientation) const;
  Image withName(std::string name) const;

  // Cap insets in points: the borders kept as they are when the image is drawn larger; the
  // middle is tiled or stretched.
  Image resizableImage(EdgeInsets capInsets, ResizingMode mode = ResizingMode::Tile) const;
  // The older form: one stretchable column after `leftCapWidth` and one row after
  // `topCapHeight` (0: not stretchable that way).
  Image stretchableImage(int leftCapWidth, int topCapHeight) const;
  bool isResizable() const { return resizable_; }
  EdgeInsets capInsets() const { return capInsets_; }
  ResizingMode resizingMode() const { return resizingMode_; }
  int leftCapWidth() const { return leftCap_; }
  int topCapHeight() const { return topCap_; }

  // The stored pixels as PNG (with alpha) or JPEG (alpha dropped; quality 0..1, clamped). The
  // orientation is not applied. An empty image gives no data and kEmpty.
  Data encodePNG(Error* error = nullptr) const;
  Data encodeJPEG(double quality, Error* error = nullptr) const;

 private:
  std::shared_ptr<const Data> pixels_;
  int width_ = 0;
  int height_ = 0;
  double scale_ = 1;
  Orientation orientation_ = Orientation::Up;
  Format format_ = Format::Unknown;
  std::string name_;
  bool resizable_ = false;
  EdgeInsets capInsets_;
  ResizingMode resizingMode_ = ResizingMode::Tile;
  int leftCap_ = 0;
  int topCap_ = 0;
};

}  // namespace plat
