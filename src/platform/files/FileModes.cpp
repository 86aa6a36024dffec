#include "platform/files/FileModes.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "platform/files/AtomicFile.h"

namespace plat {

mode_t fileCreationMask() {
  // Where Linux shows it: a line "Umask:\t0022".
  const auto status = AtomicFile::read("/proc/self/status");
  if (!status) return 022;
  const auto at = status->find("\nUmask:");
  if (at == std::string::npos) return 022;
  return static_cast<mode_t>(std::strtoul(status->c_str() + at + 7, nullptr, 8)) & 0777;
}

bool copyFile(const std::filesystem::path& from, const std::filesystem::path& to,
              std::filesystem::copy_options options, std::error_code& error) {
  if (!std::filesystem::copy_file(from, to, options, error)) return false;
  if (::chmod(to.c_str(), 0666 & ~fileCreationMask()) == 0) return true;
  error = std::error_code(errno, std::generic_category());
  std::error_code ignored;
  std::filesystem::remove(to, ignored);
  return false;
}

bool copyFile(const std::filesystem::path& from, const std::filesystem::path& to, std::error_code& error) {
  return copyFile(from, to, std::filesystem::copy_options::none, error);
}

}  // namespace plat
