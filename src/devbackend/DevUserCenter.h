#pragma once
// The user centre's sign-in road on 127.0.0.1: password sign-in of the seeded users (the salted
// digest the client sends), token validation, refresh and deletion, the server's time, the user
// records, the organisation with its members and its nodes; the account pages' requests: an SMS
// code (never sent: the seed's one code holds for every number), a registration, a password reset,
// a nickname, a mobile number and a password of the user's own (the new number confirmed by the
// code, the new password by the old one) and the identity chosen among a user's nodes, kept in
// the state file. A number is taken while an account has it as its mobile number or signs in with
// it; the check and the change are one step. Every
// request but sign-in, the code, registration, reset and the server time must carry a valid MAC
// "Authorization"; a refusal answers 401 with the error code the client acts on. Answers are
// JSON; bodies over kMaxBody bytes are refused.
//
// The API lives under "<baseUrl>/<version>/" for any version text, so the client's API version
// needs no setting here. Listening when the constructor returns; stopped when destroyed.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "devbackend/DevSeed.h"
#include "devbackend/DevSessions.h"

class DevUserCenter {
 public:
  static constexpr std::size_t kMaxBody = 1 << 20;

  // `port` 0 takes any free port; without `stateFile` changes last while the object does. Throws
  // std::runtime_error when it cannot listen or the state file cannot be read.
  DevUserCenter(const DevSeed& seed, DevSessions& sessions, std::uint16_t port = 0,
                std::filesystem::path stateFile = {});
  ~DevUserCenter();
  DevUserCenter(const DevUserCenter&) = delete;
  DevUserCenter& operator=(const DevUserCenter&) = delete;

  // Told of each user whose own record changed (after the change is kept). Set before clients
  // come.
  void setRecordChanged(std::function<void(std::uint64_t uid)> changed);

  // The user as her record stands now (a changed nickname, mobile number or identity), or
  // nothing for an unknown uid. What another service shows of a person reads her name here.
  std::optional<DevUser> user(std::uint64_t uid) const;

  std::uint16_t port() const;
  // "http://127.0.0.1:<port>/uc": the user-centre server address a client is pointed at.
  std::string baseUrl() const;

  // An ISO 8601 text of a time, as the client reads the server's dates.
  static std::string isoTime(std::chrono::system_clock::time_point time);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
