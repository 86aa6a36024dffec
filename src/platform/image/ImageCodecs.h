#pragma once
// The codecs behind Image; private to this module.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/image/Image.h"

namespace plat::codec {

struct Bitmap {
  int width = 0;
  int height = 0;
  Data rgba;
  Image::Orientation orientation = Image::Orientation::Up;
};

Error imageError(long long code, const std::string& description);
// Whether a picture of that size may be decoded (fills `error` when not).
bool acceptableSize(std::uint64_t width, std::uint64_t height, Error* error);
// Whether `more` pixels may be decoded on top of what the picture has taken already, `total`
// in all (the frames after a picture's first, each reserved before it is read).
bool acceptableMore(std::uint64_t more, std::uint64_t total, Error* error);

bool decodePNG(const std::uint8_t* bytes, std::size_t size, Bitmap& out, Error* error);
bool encodePNG(int width, int height, const Data& rgba, Data& out, Error* error);
bool decodeJPEG(const std::uint8_t* bytes, std::size_t size, Bitmap& out, Error* error);
// Every frame composed on the canvas (only the first when `firstOnly`), with its delay in seconds.
bool decodeGIF(const std::uint8_t* bytes, std::size_t size, std::vector<Bitmap>& frames,
               std::vector<double>& delays, bool firstOnly, Error* error);
// `quality` 0..100.
bool encodeJPEG(int width, int height, const Data& rgba, int quality, Data& out, Error* error);

}  // namespace plat::codec
