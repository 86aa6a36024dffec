#include "foundation/categories/ZXURandom.h"

#include <sys/random.h>

#include <cerrno>
#include <cstdlib>

namespace {

std::uint32_t randomWord() {
  std::uint32_t word = 0;
  auto* bytes = reinterpret_cast<unsigned char*>(&word);
  std::size_t filled = 0;
  while (filled < sizeof word) {
    const ssize_t n = getrandom(bytes + filled, sizeof word - filled, 0);
    if (n > 0) {
      filled += static_cast<std::size_t>(n);
    } else if (n < 0 && errno != EINTR) {
      // Without the kernel's generator there is no safe fallback for a nonce.
      std::abort();
    }
  }
  return word;
}

}  // namespace

std::uint32_t zxu_randomUniform(std::uint32_t upperBound) {
  if (upperBound < 2) return 0;
  // Words below `floor` would make the low results more likely than the high ones.
  const std::uint32_t floor = static_cast<std::uint32_t>(-upperBound) % upperBound;
  for (;;) {
    const std::uint32_t word = randomWord();
    if (word >= floor) return word % upperBound;
  }
}
