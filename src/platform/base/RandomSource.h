#pragma once
// The process's source of plain 32-bit random numbers (the platform's arc4random), for choices
// that only need to look random: animation placements, shuffles. Tests install a source of their
// own to make such choices predictable; without one, numbers come from a generator seeded once
// from the system. Never use it for secrets (use the cryptographic helpers). Any thread.
#include <cstdint>
#include <functional>

namespace plat {

class RandomSource {
 public:
  using Source = std::function<std::uint32_t()>;

  // The next number from the installed source, else from the default generator.
  static std::uint32_t next32();
  // Replaces the source; an empty function goes back to the default generator.
  static void install(Source source);
  static void reset() { install(nullptr); }
};

}  // namespace plat
