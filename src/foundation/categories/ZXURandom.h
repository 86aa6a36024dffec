#pragma once
// Random numbers for codes that become request nonces and for shuffling: drawn from the
// system's cryptographic generator, uniform by rejection sampling.

#include <cstdint>

// A number from 0 to upperBound - 1 (0 for a bound of 0 or 1).
std::uint32_t zxu_randomUniform(std::uint32_t upperBound);
