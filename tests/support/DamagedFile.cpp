/*
 * Damages a file in place in one of four ways, so that a test can open it afterwards. The cut
 * resizes the file by path; the other kinds choose bytes and an offset and share one write at the
 * end.
 */
#include "support/DamagedFile.h"

#include <filesystem>
#include <fstream>
#include <random>

namespace {
constexpr std::size_t kPage = 4096;
}

const char* damageName(Damage damage) {
  switch (damage) {
    case Damage::Garbage:
      return "garbage";
    case Damage::CutToHalf:
      return "cut to half";
    case Damage::FirstPageZeroed:
      return "first page zeroed";
    case Damage::MiddlePageZeroed:
      return "middle page zeroed";
  }
  return "?";
}

bool damageFile(const std::string& path, Damage damage) {
  std::error_code ec;
  const auto size = static_cast<std::size_t>(std::filesystem::file_size(path, ec));
  if (ec || size < kPage) return false;
  if (damage == Damage::CutToHalf) {
    std::filesystem::resize_file(path, size / 2, ec);
    return !ec;
  }
  std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
  if (!file) return false;
  std::string bytes;
  std::size_t at = 0;
  switch (damage) {
    case Damage::Garbage: {
      // The fixed seed gives the same garbage on every run.
      std::mt19937 random(226);
      bytes.resize(size);
      for (char& c : bytes)
        c = static_cast<char>(random());
      break;
    }
    case Damage::FirstPageZeroed:
      bytes.assign(kPage, '\0');
      break;
    case Damage::MiddlePageZeroed:
      if (size < 3 * kPage) return false;
      bytes.assign(kPage, '\0');
      // Rounds down to a page boundary: 10 pages give page 5, at byte 20480, and 3 pages give page
      // 1, which is neither the first nor the last.
      at = (size / kPage / 2) * kPage;
      break;
    case Damage::CutToHalf:
      break;
  }
  file.seekp(static_cast<std::streamoff>(at));
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(file);
}
