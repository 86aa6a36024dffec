#pragma once
// The personal-page ("my page") service on 127.0.0.1, read-only over the seed's "personal"
// object: the named page configurations ("pages": the categories of items the page lists), the
// header of each seeded user's page (their signature), the advertisement slots ("ads") and the
// display names of users for visitors.
//
// The pages, slots and names are also read by visitors, so a request without "Authorization"
// is answered; one that carries it must pass the MAC check (a refusal keeps the user centre's
// codes). A person's page header is read signed in only. Other refusals answer
// {"code", "message", "server_time"} with a "ME/..." code.
//
// The API lives under "<baseUrl>/<version>/" for any version text. Listening when the
// constructor returns; stopped when destroyed.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "devbackend/DevSeed.h"
#include "devbackend/DevSessions.h"

class DevMePageService {
 public:
  static constexpr std::size_t kMaxBody = 64 * 1024;
  static constexpr std::size_t kMaxNames = 100;  // users of one name query

  // `port` 0 takes any free port. Throws std::runtime_error when it cannot listen.
  DevMePageService(const DevSeed& seed, DevSessions& sessions, std::uint16_t port = 0);
  ~DevMePageService();
  DevMePageService(const DevMePageService&) = delete;
  DevMePageService& operator=(const DevMePageService&) = delete;

  // Where the names lookup reads a user's nickname as her record has it now (nothing for an
  // unknown user: the seed's). Set before clients come.
  using NameOf = std::function<std::optional<std::string>(std::uint64_t uid)>;
  void setNameOf(NameOf nameOf);

  std::uint16_t port() const;
  // "http://127.0.0.1:<port>": the host as the client's environment names it (it adds the version).
  std::string baseUrl() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
