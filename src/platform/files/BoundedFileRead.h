#pragma once
// Reading a file whose name came from outside (a page's address, a server's answer): only a
// regular file is read, never a device, a pipe or a socket (which could answer without end or
// never answer), and only up to a bound.
#include <cstddef>
#include <optional>
#include <string>

namespace plat {

enum class BoundedReadFailure { NotFound, NotRegular, TooLarge, Unreadable };

struct BoundedRead {
  std::optional<std::string> content;
  BoundedReadFailure failure = BoundedReadFailure::NotFound;  // when there is no content
  bool cut = false;  // a prefix read: more followed what `content` holds
};

// The whole content of the regular file at `path` when it holds at most `maxBytes`.
BoundedRead readRegularFile(const std::string& path, std::size_t maxBytes);
// The first `maxBytes` of the regular file at `path`, however long it is (a preview of it).
BoundedRead readRegularFilePrefix(const std::string& path, std::size_t maxBytes);

}  // namespace plat
