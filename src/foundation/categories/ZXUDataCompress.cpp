/*
 * Packs and unpacks byte buffers with zlib, handing over the whole input at once and growing the
 * output until the stream ends. In both directions total_out is the number of valid bytes so far,
 * so it serves as the write offset, the test for a full buffer and the final length. Decompression
 * also stops at a caller's output bound.
 */
#include "foundation/categories/ZXUDataCompress.h"

#include <zlib.h>

#include <algorithm>

namespace {

constexpr std::size_t kDeflateStep = 1024;

void fail(plat::Error* error, const char* description, int code) {
  plat::setError(error, plat::Error::withDescription(kZXUZlibErrorDomain, code, description));
}

}  // namespace

std::optional<plat::Data> zxu_dataByGZipCompressing(const plat::Data& data, plat::Error* error) {
  return zxu_dataByGZipCompressingAtLevel(data, Z_DEFAULT_COMPRESSION, 31, 8, Z_DEFAULT_STRATEGY, error);
}

std::optional<plat::Data> zxu_dataByGZipCompressingAtLevel(const plat::Data& data, std::int32_t level,
                                                           std::int32_t windowSize, std::int32_t memoryLevel,
                                                           std::int32_t strategy, plat::Error* error) {
  if (data.empty()) return data;
  z_stream stream{};
  stream.next_in = const_cast<Bytef*>(data.data());
  stream.avail_in = static_cast<uInt>(data.size());
  int code = deflateInit2(&stream, level, Z_DEFLATED, windowSize, memoryLevel, strategy);
  if (code != Z_OK) {
    fail(error, kZXUZlibDeflateInitFailed, code);
    return std::nullopt;
  }
  plat::Data out(kDeflateStep);
  // With Z_FINISH, zlib answers Z_OK or Z_BUF_ERROR while it still needs output room, so both mean
  // grow and call again.
  while (code == Z_OK || code == Z_BUF_ERROR) {
    if (code == Z_BUF_ERROR || stream.total_out == out.size()) out.resize(out.size() + kDeflateStep);
    // Set afresh on each round, since resize may have moved the buffer.
    stream.next_out = out.data() + stream.total_out;
    stream.avail_out = static_cast<uInt>(out.size() - stream.total_out);
    code = deflate(&stream, Z_FINISH);
  }
  deflateEnd(&stream);
  // The loop cannot end on Z_OK, so in effect Z_STREAM_END is the one success.
  if (code != Z_OK && code != Z_STREAM_END) {
    fail(error, kZXUZlibDeflateFailed, code);
    return std::nullopt;
  }
  out.resize(stream.total_out);
  return out;
}

std::optional<plat::Data> zxu_dataByGZipDecompressingData(const plat::Data& data, plat::Error* error,
                                                          std::size_t maxOutput) {
  return zxu_dataByGZipDecompressingDataWithWindowSize(data, 31, error, maxOutput);
}

std::optional<plat::Data> zxu_dataByGZipDecompressingDataWithWindowSize(const plat::Data& data,
                                                                        std::int32_t windowSize,
                                                                        plat::Error* error,
                                                                        std::size_t maxOutput) {
  if (data.empty()) return data;
  z_stream stream{};
  stream.next_in = const_cast<Bytef*>(data.data());
  stream.avail_in = static_cast<uInt>(data.size());
  int code = inflateInit2(&stream, windowSize);
  if (code != Z_OK) {
    fail(error, kZXUZlibInflateInitFailed, code);
    return std::nullopt;
  }
  // At least 1, or a one-byte input would give a step of 0 and the buffer would never grow.
  const std::size_t step = std::max<std::size_t>(data.size() / 2, 1);
  // Starts at one and a half times the input, within the bound: 1000 bytes get 1500, then 500 more
  // each time it fills.
  plat::Data out(std::min(data.size() + data.size() / 2, std::max<std::size_t>(maxOutput, 1)));
  for (;;) {
    if (stream.total_out == out.size()) {
      if (out.size() >= maxOutput) {
        // Not a result from zlib: the code is set here to report that the full buffer may not grow
        // further.
        code = Z_MEM_ERROR;
        break;
      }
      out.resize(std::min(out.size() + step, maxOutput));
    }
    stream.next_out = out.data() + stream.total_out;
    stream.avail_out = static_cast<uInt>(out.size() - stream.total_out);
    const uLong before = stream.total_out;
    // Input is watched as well as output, because a call can consume header bytes without
    // producing anything.
    const uInt inputBefore = stream.avail_in;
    code = inflate(&stream, Z_FINISH);
    if (code == Z_STREAM_END) break;
    if (code != Z_OK && code != Z_BUF_ERROR) break;
    // No output room left is the only reason to go round again; input that ends before the
    // stream does (or makes no progress) is truncated.
    const bool progressed = stream.total_out != before || stream.avail_in != inputBefore;
    if (stream.avail_out != 0 || !progressed) {
      code = Z_BUF_ERROR;
      break;
    }
  }
  // Failures break out of the loop instead of returning, so the inflate state is released for them
  // too.
  inflateEnd(&stream);
  if (code != Z_STREAM_END) {
    fail(error, kZXUZlibInflateFailed, code);
    return std::nullopt;
  }
  out.resize(stream.total_out);
  return out;
}
