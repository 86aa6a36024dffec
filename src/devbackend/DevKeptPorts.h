#pragma once
// The ports a development backend listened on, kept in a small JSON file between its starts:
// the app's caches are keyed by the whole address of each request, so a backend that comes back
// on the ports it had finds the pages, faces and pictures a copy of the app stored before.
//
//   {"ports": {"user_center": <port>, "im": <port>, ...}}
//
// A kept port is taken again only while nothing listens on it; otherwise that service takes any
// free port, as it would with no file.

#include <cstdint>
#include <map>
#include <string>

class DevKeptPorts {
 public:
  using Ports = std::map<std::string, std::uint16_t>;
  // Below it lie the ports of the system's own services.
  static constexpr std::uint64_t kLowest = 1024;

  // The ports kept at `path`: none for no file, or one that is damaged or not this file's form
  // (an entry that is no port from kLowest to 65535 is left out).
  static Ports read(const std::string& path);
  // Written beside and renamed; false when it could not be (the file there stays as it was).
  static bool write(const std::string& path, const Ports& ports);
  // Whether a server could listen on 127.0.0.1:`port` now: nothing listens there, and nothing
  // but the closing connections of an earlier server holds it.
  static bool isFree(std::uint16_t port);
  // The port of "http://127.0.0.1:<port>..." (0 when there is none).
  static std::uint16_t portOf(const std::string& baseUrl);
};
