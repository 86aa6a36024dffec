#include "support/GzipBomb.h"

#include <zlib.h>

#include <cstdint>

namespace support {

// After a full flush every further MiB of zeros compresses to the same bytes, and the trailer's
// check value is combined.
std::string gzipOfZeros(int mebibytes) {
  constexpr long kMiB = 1024 * 1024;
  const std::string zeros(kMiB, '\0');
  z_stream stream{};
  deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 31, 9, Z_DEFAULT_STRATEGY);
  const auto deflateBlock = [&] {
    std::string out(kMiB, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
    stream.avail_in = static_cast<uInt>(zeros.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FULL_FLUSH);
    out.resize(out.size() - stream.avail_out);
    return out;
  };
  std::string gzip = deflateBlock();  // the gzip header and the first MiB
  const std::string repeated = deflateBlock();
  deflateEnd(&stream);
  for (int i = 1; i < mebibytes; ++i)
    gzip += repeated;
  gzip += std::string("\x01\x00\x00\xff\xff", 5);  // the last block: stored and empty
  uLong check = crc32(0, reinterpret_cast<const Bytef*>(zeros.data()), static_cast<uInt>(zeros.size()));
  const uLong one = check;
  for (int i = 1; i < mebibytes; ++i)
    check = crc32_combine(check, one, kMiB);
  const std::uint64_t length = static_cast<std::uint64_t>(mebibytes) * kMiB;
  for (int shift = 0; shift < 32; shift += 8)
    gzip += static_cast<char>((check >> shift) & 0xff);
  for (int shift = 0; shift < 32; shift += 8)
    gzip += static_cast<char>((length >> shift) & 0xff);
  return gzip;
}

}  // namespace support
