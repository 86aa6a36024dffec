/*
 * Decodes GIF files into full-canvas RGBA frames with their delays, and builds an AnimatedImage
 * from any image the decoders take. decodeGIF feeds giflib from memory and walks the file's
 * records: a graphics control extension sets how the next frame is drawn and disposed of, and each
 * image record is drawn over one persistent canvas that is then copied out as a frame. Every frame
 * therefore depends on those before it, and they have to be read in order. AnimatedImage::decode
 * wraps the frames as images, and takes any other format as a single still.
 */
#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/image/AnimatedImage.h"
#include "platform/image/ImageCodecs.h"

namespace plat {

namespace codec {

namespace {

// The file in memory and how far giflib has read it. at never passes size, which keeps the
// subtraction in readBytes from wrapping.
struct Reader {
  const std::uint8_t* bytes;
  std::size_t size;
  std::size_t at = 0;
};

// The library's read callback. Near the end it gives fewer bytes than wanted, which giflib takes
// as a read error: with 10 bytes left and 20 wanted it copies 10 and returns 10.
int readBytes(GifFileType* gif, GifByteType* out, int wanted) {
  auto* r = static_cast<Reader*>(gif->UserData);
  const std::size_t n = std::min(static_cast<std::size_t>(std::max(0, wanted)), r->size - r->at);
  std::memcpy(out, r->bytes + r->at, n);
  r->at += n;
  return static_cast<int>(n);
}

// Lets a unique_ptr close the file on each of decodeGIF's many early returns.
struct GifCloser {
  void operator()(GifFileType* gif) const {
    int ignored = 0;
    DGifCloseFile(gif, &ignored);
  }
};

}  // namespace

// Every frame's pixels are charged before the frame is read: a frame costs what its record
// declares or the canvas it is drawn on, whichever is more, and at least kFramePixels (what a
// frame costs the decoder however small it is). The file is read record by record, so nothing
// of a frame past the budget is taken; its lines are read one at a time onto the canvas.
bool decodeGIF(const std::uint8_t* bytes, std::size_t size, std::vector<Bitmap>& frames,
               std::vector<double>& delays, bool firstOnly, Error* error) {
  constexpr std::uint64_t kFramePixels = 4096;
  // Declared before the GIF handle so that it outlives it; the handle keeps a pointer to it.
  Reader reader{bytes, size};
  int code = 0;
  std::unique_ptr<GifFileType, GifCloser> gif(DGifOpen(&reader, readBytes, &code));
  // Until the file is open the error sits in code; afterwards it is in the handle.
  const auto corrupt = [&] {
    setError(error, imageError(Image::kCorruptData,
                               std::string("The GIF image cannot be read (") +
                                   libraryErrorText(GifErrorString(gif ? gif->Error : code)) + ")."));
    return false;
  };
  if (!gif) return corrupt();
  // The canvas is known before the frames are read: refuse a huge one before taking memory.
  if (!acceptableSize(static_cast<std::uint64_t>(std::max(0, gif->SWidth)),
                      static_cast<std::uint64_t>(std::max(0, gif->SHeight)), error))
    return false;
  const int w = gif->SWidth, h = gif->SHeight;
  const std::uint64_t canvasPixels = static_cast<std::uint64_t>(w) * static_cast<std::uint64_t>(h);
  std::uint64_t charged = canvasPixels;  // the canvas is the first frame's, already admitted
  // Starts fully transparent, so what no frame has painted stays clear.
  Data canvas(static_cast<std::size_t>(canvasPixels) * 4, 0);
  GraphicsControlBlock gcb{DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
  std::vector<GifByteType> line;
  for (;;) {
    GifRecordType type = UNDEFINED_RECORD_TYPE;
    if (DGifGetRecordType(gif.get(), &type) == GIF_ERROR) return corrupt();
    if (type == TERMINATE_RECORD_TYPE) break;
    if (type == EXTENSION_RECORD_TYPE) {
      int function = 0;
      GifByteType* block = nullptr;
      if (DGifGetExtension(gif.get(), &function, &block) == GIF_ERROR) return corrupt();
      // The block's first byte is its length, and the control data takes four bytes after it. A
      // shorter block leaves gcb at its defaults.
      if (function == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4)
        DGifExtensionToGCB(block[0], block + 1, &gcb);
      // An extension's remaining sub-blocks have to be read through before the next record can be
      // found.
      while (block)
        if (DGifGetExtensionNext(gif.get(), &block) == GIF_ERROR) return corrupt();
      continue;
    }
    if (type != IMAGE_DESC_RECORD_TYPE) continue;
    if (DGifGetImageDesc(gif.get()) == GIF_ERROR) return corrupt();
    const GifImageDesc& desc = gif->Image;
    const int fx = desc.Left, fy = desc.Top;
    const int fw = desc.Width, fh = desc.Height;
    if (fw <= 0 || fh <= 0) return corrupt();  // as the library's own reading has it
    const std::uint64_t cost = std::max(
        {static_cast<std::uint64_t>(fw) * static_cast<std::uint64_t>(fh), canvasPixels, kFramePixels});
    // acceptableSize has already admitted the canvas, so the first frame pays only what it costs
    // beyond that. On a 100 x 100 canvas a 50 x 50 frame costs 10000: the first adds 0, the second
    // brings charged to 20000. On a 10 x 10 canvas the first adds 4096 - 100 = 3996.
    const std::uint64_t more = frames.empty() ? cost - std::min(cost, canvasPixels) : cost;
    if (!acceptableMore(more, charged + more, error)) return false;
    charged += more;
    // A frame's own palette wins over the file's shared one. With neither, its lines are read but
    // nothing is painted.
    const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
    // Taken before this frame is drawn, and only when it must be put back, since it copies the
    // whole canvas.
    const Data before = gcb.DisposalMode == DISPOSE_PREVIOUS ? canvas : Data{};
    line.assign(static_cast<std::size_t>(fw), 0);
    // An interlaced frame's lines come in four passes.
    static constexpr int kStart[] = {0, 4, 2, 1};
    static constexpr int kStep[] = {8, 8, 4, 2};
    const int passes = desc.Interlace ? 4 : 1;
    for (int pass = 0; pass < passes; ++pass) {
      const int start = desc.Interlace ? kStart[pass] : 0;
      const int step = desc.Interlace ? kStep[pass] : 1;
      for (int y = start; y < fh; y += step) {
        // Read even when the line falls outside the canvas, since the decoder hands lines out
        // strictly in sequence.
        if (DGifGetLine(gif.get(), line.data(), fw) == GIF_ERROR) return corrupt();
        const int cy = fy + y;
        if (!map || cy < 0 || cy >= h) continue;
        for (int x = 0; x < fw; ++x) {
          const int cx = fx + x;
          if (cx < 0 || cx >= w) continue;
          const int index = line[static_cast<std::size_t>(x)];
          // A transparent index keeps what earlier frames left in the pixel, and an index past the
          // palette is skipped the same way.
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
    // GIF delays are in hundredths of a second: 10 becomes 0.1. Values of 0 and 1 get the default
    // instead.
    delays.push_back(gcb.DelayTime >= 2 ? gcb.DelayTime / 100.0 : AnimatedImage::kDefaultDelay);
    if (firstOnly) return true;
    // Disposal comes after the frame is copied out and shapes only what the next one is drawn
    // over. Here the frame's rectangle, cut to the canvas, goes back to transparent and not to the
    // file's background colour.
    if (gcb.DisposalMode == DISPOSE_BACKGROUND) {
      for (int y = std::max(0, fy); y < std::min(h, fy + fh); ++y)
        for (int x = std::max(0, fx); x < std::min(w, fx + fw); ++x)
          std::memset(canvas.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + x) * 4, 0,
                      4);
    } else if (gcb.DisposalMode == DISPOSE_PREVIOUS) {
      canvas = before;
    }
    // Control data holds for one frame; without the reset its transparent colour and disposal
    // would leak into the next.
    gcb = GraphicsControlBlock{DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
  }
  if (frames.empty()) {
    setError(error, imageError(Image::kCorruptData, "The GIF image cannot be read (it holds no frame)."));
    return false;
  }
  return true;
}

}  // namespace codec

// The length of one pass through the frames in seconds; a still has a single delay of 0 and so
// lasts 0.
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
  // Frames read before an error are dropped with the local vector, so a damaged animation gives an
  // empty result and not a shortened one.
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

// Looks at the signature alone, so a file that is cut short still answers true.
bool AnimatedImage::isGIF(const Data& bytes) {
  return Image::detectFormat(bytes) == Image::Format::GIF;
}

}  // namespace plat
