#pragma once
// An input held in an anonymous memory file, for decoders that read from a path. The path names
// the open descriptor, so no folder is touched and nothing is left behind.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace campus_fuzz {

class FuzzFile {
 public:
  FuzzFile(const std::uint8_t* data, std::size_t size) : fd_(::memfd_create("campus-fuzz", 0)) {
    std::size_t written = 0;
    while (fd_ >= 0 && written < size) {
      const ssize_t step = ::write(fd_, data + written, size - written);
      if (step <= 0) break;
      written += static_cast<std::size_t>(step);
    }
  }
  FuzzFile() : FuzzFile(nullptr, 0) {}
  ~FuzzFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  FuzzFile(const FuzzFile&) = delete;
  FuzzFile& operator=(const FuzzFile&) = delete;

  bool ok() const { return fd_ >= 0; }
  std::string path() const { return "/proc/self/fd/" + std::to_string(fd_); }

 private:
  int fd_;
};

}  // namespace campus_fuzz
