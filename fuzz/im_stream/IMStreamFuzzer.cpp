// Bytes from an IM connection: the packet framing, both at once and cut into the blocks a socket
// hands over (the first byte picks the block size), and the decoding of every packet cut.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "im/sdk/core/socket/IMSocketBuffer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t block = 1 + data[0] % 64;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  // A small limit, so that a body over it is reachable.
  IMSocketBuffer whole(nullptr, 4096);
  (void)whole.processData(bytes);
  IMSocketBuffer pieces(nullptr, 4096);
  for (std::size_t at = 0; at < bytes.size(); at += block)
    (void)pieces.processData(bytes.substr(at, block));
  IMSocketBuffer framing(nullptr, 4096);
  (void)framing.cutPackets(bytes);
  return 0;
}
