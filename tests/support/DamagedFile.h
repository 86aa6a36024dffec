#pragma once
// The ways a store's file is found damaged on a device: written over with garbage, cut to half
// its length, its first page zeroed, a page in its middle zeroed (pages of 4096 bytes, SQLite's
// default).
//
//   for (const auto damage : kDamages) { ...; damageFile(path, damage); ... }

#include <array>
#include <string>

enum class Damage { Garbage, CutToHalf, FirstPageZeroed, MiddlePageZeroed };

inline constexpr std::array<Damage, 4> kDamages = {Damage::Garbage, Damage::CutToHalf,
                                                   Damage::FirstPageZeroed, Damage::MiddlePageZeroed};

const char* damageName(Damage damage);
// Damages the file in place (its size stays, but for the cut); false when it cannot be read or
// written, or is too small for the damage (a middle page needs three pages).
bool damageFile(const std::string& path, Damage damage);
