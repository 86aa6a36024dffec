/*
 * Reads a file whole, as raw bytes; one that cannot be opened gives "".
 */
#include "support/FileText.h"

#include <fstream>
#include <iterator>

namespace support {

std::string fileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace support
