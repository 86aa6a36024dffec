#pragma once
// What a test reads back of a file it or the code under test wrote: its whole content as bytes,
// empty when there is no such file.

#include <filesystem>
#include <string>

namespace support {

std::string fileText(const std::filesystem::path& path);

}  // namespace support
