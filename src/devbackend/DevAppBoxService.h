#pragma once
// The app-list service on 127.0.0.1: the catalogue of the seed's organisation (the "appbox"
// object's "apps", each with its "category"), in categories in the order the seed first names
// them. The client only reads it, so nothing is kept: every answer is made from the seed.
//
// Every request must carry a valid MAC "Authorization", checked like the user centre's; other
// refusals answer {"code", "message", "server_time"} with an "APPLIST/..." code. The catalogue is
// served for the "IOS" platform, the one the client asks for; the catalogue of the user's roles
// is the same catalogue, as the seed gives its users no roles of their own.
//
// The API lives under "<baseUrl>/<version>/" for any version text. Listening when the
// constructor returns; stopped when destroyed.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "devbackend/DevSeed.h"
#include "devbackend/DevSessions.h"

class DevAppBoxService {
 public:
  static constexpr std::size_t kMaxBody = 16 * 1024;
  static constexpr const char* kPlatform = "IOS";

  // The icon of a seeded app that names none: the content-service id of a picture made for it
  // (from its id and address), or "" for none.
  using IconSource = std::function<std::string(const std::string& id, const std::string& address)>;

  // `port` 0 takes any free port. Throws std::runtime_error when it cannot listen.
  // A seeded address "{pages}/<name>.html" names a page of the backend's own under `pagesBase`.
  DevAppBoxService(const DevSeed& seed, DevSessions& sessions, std::uint16_t port = 0,
                   const IconSource& icons = nullptr, const std::string& pagesBase = {});
  ~DevAppBoxService();
  DevAppBoxService(const DevAppBoxService&) = delete;
  DevAppBoxService& operator=(const DevAppBoxService&) = delete;

  std::uint16_t port() const;
  // "http://127.0.0.1:<port>": the host as the client's environment names it (it adds the version).
  std::string baseUrl() const;

  // Tests: how many apps the catalogue holds.
  std::size_t appCount() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
