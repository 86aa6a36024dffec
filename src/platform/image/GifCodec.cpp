#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/image/AnimatedImage.h"
#include "platform/image/ImageCodecs.h"

namespace plat {

namespace codec {

namespace {

struct Reader {
  const std::uint8_t* bytes;
  std::size_t size;
  std::size_t at = 0;
};

int readBytes(GifFileType* gif, GifByteType* out, int wanted) {
  auto* r = static_cast<Reader*>(gif->UserData);
  const std::size_t n = std::min(static_cast<std::size_t>(std::max(0, wanted)), r->size - r->at);
  std::memcpy(out, r->bytes + r->at, n);
  r->at += n;
  return static_cast<int>(n);
}

struct GifCloser {
  void operator()(GifFileType* gif) const {
    int ignored = 0;
    DGifCloseFile(gif, &ignored);
  }
};

}  // namespace

bool decodeGIF(const std::uint8_t* bytes, std::size_t size, std::vector<Bitmap>& frames,
               std::vector<double>& delays, bool firstOnly, Error* error) {
  Reader reader{bytes, size};
  int code = 0;
  std::unique_ptr<GifFileType, GifCloser> gif(DGifOpen(&reader, readBytes, &code));
  // The canvas is known before the frames are read: refuse a huge one before taking memory.
  if (gif && !acceptableSize(static_cast<std::uint64_t>(std::max(0, gif->SWidth)),
                             static_cast<std::uint64_t>(std::max(0, gif->SHeight)), error))
    return false;
  if (!gif || DGifSlurp(gif.get()) != GIF_OK || gif->ImageCount < 1) {
    setError(error, imageError(Image::kCorruptData,
                               std::string("The GIF image cannot be read (") +
                                   libraryErrorText(GifErrorString(gif ? gif->Error : code)) + ")."));
    return false;
  }
  const int w = gif->SWidth, h = gif->SHeight;
  const int count = firstOnly ? 1 : gif->ImageCount;
  // Every frame is a whole canvas: bound them together before taking the memory.
  if (static_cast<std::uint64_t>(w) * static_cast<std::uint64_t>(h) * static_cast<std::uint64_t>(count) >
      Image::kMaxPixels) {
    setError(error, imageError(Image::kTooLarge, "The GIF image has too many frames for its size."));
    return false;
  }
  const std::size_t canvasBytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
  Data canvas(canvasBytes, 0);
  for (int i = 0; i < count; ++i) {
    const SavedImage& frame = gif->SavedImages[i];
    GraphicsControlBlock gcb{DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
    DGifSavedExtensionToGCB(gif.get(), i, &gcb);
    const ColorMapObject* map = frame.ImageDesc.ColorMap ? frame.ImageDesc.ColorMap : gif->SColorMap;
    const Data before = gcb.DisposalMode == DISPOSE_PREVIOUS ? canvas : Data{};
    const int fx = frame.ImageDesc.Left, fy = frame.ImageDesc.Top;
    const int fw = frame.ImageDesc.Width, fh = frame.ImageDesc.Height;
    if (map && frame.RasterBits) {
      for (int y = 0; y < fh; ++y) {
        const int cy = fy + y;
        if (cy < 0 || cy >= h) continue;
        for (int x = 0; x < fw; ++x) {
          const int cx = fx + x;
          if (cx < 0 || cx >= w) continue;
          const int index = frame.RasterBits[static_cast<std::size_t>(y) * static_cast<std::size_t>(fw) + x];
          if (index == gcb.TransparentColor || index >= map->ColorCount) continue;
          const GifColorType& c = map->Colors[index];
          std::uint8_t* px =
              canvas.data() + (static_cast<std::size_t>(cy) * static_cast<std::size_t>(w) + cx) * 4;
          px[0] = c.Red;
          px[1] = c.Green;
          px[2] = c.Blue;
          px[3] = 255;
        }
      }
    }
    frames.push_back({w, h, canvas, Image::Orientation::Up});
    delays.push_back(gcb.DelayTime >= 2 ? gcb.DelayTime / 100.0 : AnimatedImage::kDefaultDelay);
    if (gcb.DisposalMode == DISPOSE_BACKGROUND) {
      for (int y = std::max(0, fy); y < std::min(h, fy + fh); ++y)
        for (int x = std::max(0, fx); x < std::min(w, fx + fw); ++x)
          std::memset(canvas.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + x) * 4, 0,
                      4);
    } else if (gcb.DisposalMode == DISPOSE_PREVIOUS) {
      canvas = before;
    }
  }
  return true;
}

}  // namespace codec

double AnimatedImage::duration() const {
  double total = 0;
  for (double d : delays)
    total += d;
  return total;
}

AnimatedImage AnimatedImage::decode(const Data& bytes, double scale, Error* error) {
  AnimatedImage out;
  if (Image::detectFormat(bytes) != Image::Format::GIF) {
    Image still = Image::decode(bytes, scale, error);
    if (still.isEmpty()) return out;
    out.frames.push_back(std::move(still));
    out.delays.push_back(0);
    return out;
  }
  std::vector<codec::Bitmap> frames;
  std::vector<double> delays;
  if (!codec::decodeGIF(bytes.data(), bytes.size(), frames, delays, false, error)) return out;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    out.frames.push_back(
        Image::fromPixels(frames[i].width, frames[i].height, std::move(frames[i].rgba), scale));
    out.delays.push_back(delays[i]);
  }
  return out;
}

}  // namespace plat

namespace plat {

bool AnimatedImage::isGIF(const Data& bytes) {
  return Image::detectFormat(bytes) == Image::Format::GIF;
}

}  // namespace plat
