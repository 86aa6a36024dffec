#pragma once
// A compression bomb for loopback servers: the gzip of many MiB of zeros, some thousand times
// smaller than what it decodes to, made without compressing the zeros themselves.

#include <string>

namespace support {

// The gzip of `mebibytes` MiB of zeros (a valid stream, its check value and length included).
std::string gzipOfZeros(int mebibytes);

}  // namespace support
