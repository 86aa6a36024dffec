#pragma once
// QR images drawn from libqrencode's modules: the generator of older systems (level L, a margin
// of three modules, black modules on a transparent square), and the stand-in of the platform's QR
// filter (level M, a white quiet zone, black on white, stretched to any size with sharp modules).

#include <optional>
#include <string>
#include <vector>

#include "platform/image/CairoSurface.h"
#include "platform/image/Image.h"

// The modules of one code: `width` × `width` bytes, bit 0 set for a dark module.
struct QRModules {
  int width = 0;
  std::vector<unsigned char> data;
};

class QRCodeGenerator {
 public:
  enum class Level { L, M, Q, H };

  // The smallest code that holds the UTF-8 text (8-bit mode, case-sensitive); nothing for an
  // empty text or when libqrencode gives no code.
  static std::optional<QRModules> encode(const std::string& text, Level level);

  // A side × side image at scale 1 (side = imageSize cut to a whole number), transparent, with
  // the level-L code drawn black; empty for an empty text, no code or no pixels.
  static plat::Image qrImageForString(const std::string& text, double imageSize);
  // Fills the dark modules of `code` in black: module size z = size ÷ (width + 6) in single
  // precision, module (x, y) at (z × (x + 3), z × (y + 3)), so three modules of margin.
  static void drawQRCode(const QRModules& code, cairo_t* context, double size);

  // The platform filter's picture of the text: the level-M code with a quiet zone of
  // kQuietZone modules, one pixel a module, dark black and light white. Empty when no code.
  static constexpr int kQuietZone = 4;
  static plat::Image filterImageForString(const std::string& text);
};
