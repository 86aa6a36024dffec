#pragma once
// gzip compression and decompression of byte buffers (zlib). Empty input comes back empty.
// Failures answer nothing and fill the error (domain kZXUZlibErrorDomain, zlib's return code,
// one of the descriptions below).

#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/base/Error.h"
#include "platform/base/Value.h"

inline constexpr const char* kZXUZlibErrorDomain = "com.jw.zxufoundation.zlib.error";
inline constexpr const char* kZXUZlibDeflateInitFailed = "Failed deflateInit";
inline constexpr const char* kZXUZlibDeflateFailed = "Error deflating payload";
inline constexpr const char* kZXUZlibInflateInitFailed = "Failed inflateInit";
inline constexpr const char* kZXUZlibInflateFailed = "Error inflating payload";

// Decompressed output beyond this fails (code Z_MEM_ERROR), so a small hostile body cannot take
// unbounded memory. Callers expecting more pass their own bound.
inline constexpr std::size_t kZXUGZipDefaultMaxOutput = 64u * 1024 * 1024;

// Level -1 (zlib's default), window bits 31 (gzip wrapper), memory level 8, strategy 0.
std::optional<plat::Data> zxu_dataByGZipCompressing(const plat::Data& data, plat::Error* error = nullptr);
std::optional<plat::Data> zxu_dataByGZipCompressingAtLevel(const plat::Data& data, std::int32_t level,
                                                           std::int32_t windowSize, std::int32_t memoryLevel,
                                                           std::int32_t strategy,
                                                           plat::Error* error = nullptr);

// Window bits 31: gzip input only. Truncated, corrupt or non-gzip input fails with "Error
// inflating payload" (or "Failed inflateInit" for bad window bits).
std::optional<plat::Data> zxu_dataByGZipDecompressingData(const plat::Data& data,
                                                          plat::Error* error = nullptr,
                                                          std::size_t maxOutput = kZXUGZipDefaultMaxOutput);
std::optional<plat::Data> zxu_dataByGZipDecompressingDataWithWindowSize(
    const plat::Data& data, std::int32_t windowSize, plat::Error* error = nullptr,
    std::size_t maxOutput = kZXUGZipDefaultMaxOutput);
