#pragma once
// The app-update service on 127.0.0.1: for any app, client and build it answers that the build
// asked about is the newest one, so an update check finds nothing to install and no install
// address is ever handed out. The check is not signed, as the client sends it without a MAC.
//
// GET "<baseUrl>/v0.2/client/<platform>/<package>/<client word>/<build>" answers
// {"data": {"version_code": <build>, "version_name", "is_force_update": 0, ...}}; other addresses
// 404. Listening when the constructor returns; stopped when destroyed.

#include <cstdint>
#include <memory>
#include <string>

class DevAppUpdateService {
 public:
  static constexpr const char* kVersionName = "development";

  // `port` 0 takes any free port. Throws std::runtime_error when it cannot listen.
  explicit DevAppUpdateService(std::uint16_t port = 0);
  ~DevAppUpdateService();
  DevAppUpdateService(const DevAppUpdateService&) = delete;
  DevAppUpdateService& operator=(const DevAppUpdateService&) = delete;

  std::uint16_t port() const;
  // "http://127.0.0.1:<port>/": the stage base the checker puts the path after.
  std::string baseUrl() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
