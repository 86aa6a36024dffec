/*
 * Turns GIF bytes into full-size pictures by drawing each frame onto one RGBA canvas that carries
 * over from frame to frame. giflib pulls the data from memory through readBytes() and unpacks
 * every frame before composing starts. Bytes without a GIF signature go to Image::decode and
 * become a single frame.
 */
#include "platform/image/AnimatedImage.h"

#include <gif_lib.h>

#include <cstring>

#include "platform/image/ImageCodecs.h"

namespace plat {

namespace {

// Borrows the bytes; they and this struct must outlive the GifFileType that points at it.
struct Reader {
  const Data* bytes;
  std::size_t offset = 0;
};

// Near the end it gives what is left: asked for 16 bytes with 10 remaining, it copies 10 and
// answers 10, then 0 from there on. offset never passes the size, so the subtraction cannot wrap.
int readBytes(GifFileType* gif, GifByteType* out, int length) {
  auto* reader = static_cast<Reader*>(gif->UserData);
  const std::size_t left = reader->bytes->size() - reader->offset;
  const std::size_t n = std::min<std::size_t>(left, static_cast<std::size_t>(length));
  std::memcpy(out, reader->bytes->data() + reader->offset, n);
  reader->offset += n;
  return static_cast<int>(n);
}

struct GifCloser {
  void operator()(GifFileType* gif) const {
    int error = 0;
    DGifCloseFile(gif, &error);
  }
};

std::shared_ptr<AnimatedImage> decodeGIF(const Data& bytes, Error* error) {
  Reader reader{&bytes};
  int code = 0;
  std::unique_ptr<GifFileType, GifCloser> gif(DGifOpen(&reader, readBytes, &code));
  if (!gif || DGifSlurp(gif.get()) != GIF_OK || gif->ImageCount < 1) {
    if (error) *error = codec::imageError(2, "the GIF data could not be decoded");
    return nullptr;
  }
  const int width = gif->SWidth, height = gif->SHeight;
  if (width <= 0 || height <= 0) {
    if (error) *error = codec::imageError(2, "the GIF has no size");
    return nullptr;
  }
  if (!codec::acceptableSize(static_cast<std::uint64_t>(width), static_cast<std::uint64_t>(height), error))
    return nullptr;
  auto result = std::make_shared<AnimatedImage>();
  // Four zero bytes a pixel, so the canvas starts fully transparent; it is allocated only once the
  // size has been accepted.
  Data canvas(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
  for (int i = 0; i < gif->ImageCount; ++i) {
    const SavedImage& frame = gif->SavedImages[i];
    GraphicsControlBlock control{};
    // Zero is a real palette index, so a zeroed block would hide colour 0 in a frame that names no
    // transparent colour.
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    DGifSavedExtensionToGCB(gif.get(), i, &control);
    const ColorMapObject* map = frame.ImageDesc.ColorMap ? frame.ImageDesc.ColorMap : gif->SColorMap;
    // Taken before the frame is drawn, for DISPOSE_PREVIOUS to put back.
    const Data before = canvas;
    const auto& desc = frame.ImageDesc;
    if (map && frame.RasterBits) {
      for (int y = 0; y < desc.Height; ++y) {
        for (int x = 0; x < desc.Width; ++x) {
          const int cx = desc.Left + x, cy = desc.Top + y;
          // A frame may reach past the canvas; the part outside is dropped.
          if (cx < 0 || cy < 0 || cx >= width || cy >= height) continue;
          const int index =
              frame.RasterBits[static_cast<std::size_t>(y) * static_cast<std::size_t>(desc.Width) + x];
          // A skipped pixel keeps what earlier frames left there, which is how partial frames
          // build on one another.
          if (index == control.TransparentColor || index >= map->ColorCount) continue;
          const GifColorType& c = map->Colors[index];
          // Four bytes a pixel, row by row: on a canvas 10 wide, x 3 and y 2 start at byte (2 * 10
          // + 3) * 4 = 92.
          std::uint8_t* px = &canvas[(static_cast<std::size_t>(cy) * width + cx) * 4];
          px[0] = c.Red, px[1] = c.Green, px[2] = c.Blue, px[3] = 255;
        }
      }
    }
    result->frames.push_back(Image::fromPixels(width, height, canvas));
    result->durations.push_back(control.DelayTime / 100.0);
    // Disposal comes after the frame is stored, so it shapes only what the next frame starts from.
    // Background means transparent here, and only the frame's own rectangle, cut to the canvas, is
    // cleared.
    if (control.DisposalMode == DISPOSE_BACKGROUND) {
      for (int y = std::max(0, desc.Top); y < std::min(height, desc.Top + desc.Height); ++y)
        for (int x = std::max(0, desc.Left); x < std::min(width, desc.Left + desc.Width); ++x)
          std::memset(&canvas[(static_cast<std::size_t>(y) * width + x) * 4], 0, 4);
    } else if (control.DisposalMode == DISPOSE_PREVIOUS) {
      canvas = before;
    }
  }
  return result;
}

}  // namespace

bool AnimatedImage::isGIF(const Data& bytes) {
  return bytes.size() >= 6 &&
         (std::memcmp(bytes.data(), "GIF87a", 6) == 0 || std::memcmp(bytes.data(), "GIF89a", 6) == 0);
}

std::shared_ptr<AnimatedImage> AnimatedImage::decode(const Data& bytes, Error* error) {
  // The signature settles the path: a GIF that fails to decode is not tried as a still picture.
  if (isGIF(bytes)) return decodeGIF(bytes, error);
  Image still = Image::decode(bytes, 1, error);
  if (still.isEmpty()) return nullptr;
  return std::make_shared<AnimatedImage>(std::move(still));
}

}  // namespace plat
