#pragma once
// The backpack and flower service on 127.0.0.1 (the flower client and the backpack client name
// one host; their paths do not meet): each user's items, the item types and business systems of
// the seed's "personal" object, the records of items a user received, and the flowers sent
// between users with each user's received total, the rankings and the ask and thank messages.
// A user's flower balance is the amount of their backpack items of the flower type.
//
// Every request must carry a valid MAC "Authorization", checked like the user centre's; other
// refusals answer {"code", "message", "server_time"} with a "PACK/..." code. Rights: a user reads
// only their own items and records; giving an item or sending flowers takes from the signed-in
// user's own items only (never more than they hold, so no balance goes below 0) and adds to the
// receiver's items or received flowers; a user sets only their own messages. A refused or
// malformed write changes nothing. The first flowers a user sends a person answer type 1 (an
// award earned), every later send type 0.
//
// Item and record ids are never given twice, also across restarts. With a state file everything
// is read from it at start (when present) and written to it, whole and renamed into place, after
// every change; without one it lives in memory. Starting without saved state takes the seed.
//
// The voice messages of gifts and flowers are uploaded to the content service with a session this
// service hands out ("c/fsession", {"path": "/message_voice"}): it reaches the user's own folder
// under "/message_voice" only.
//
// The API lives under "<baseUrl>/<version>/" for any version text. Listening when the
// constructor returns; stopped when destroyed.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "devbackend/DevSeed.h"
#include "devbackend/DevSessions.h"

class DevBackpackService {
 public:
  static constexpr std::size_t kMaxBody = 64 * 1024;
  static constexpr std::size_t kMaxText = 500;  // bytes of a message or voice id
  static constexpr std::uint64_t kDefaultPage = 20, kMaxPage = 100;
  static constexpr std::int64_t kMaxAmount = 1'000'000;  // of one send or gift

  static constexpr const char* kVoiceFolder = "/message_voice";
  // Hands out a content-service upload session of `uid` that reaches `folder`.
  using VoiceSessions = std::function<std::string(std::uint64_t uid, const std::string& folder)>;

  // `port` 0 takes any free port; without `openVoiceSession` no voice session is served. Throws
  // std::runtime_error when it cannot listen, or when the state file is there but cannot be read
  // (it is left as it is).
  DevBackpackService(const DevSeed& seed, DevSessions& sessions, std::uint16_t port = 0,
                     std::filesystem::path stateFile = {}, VoiceSessions openVoiceSession = {});
  ~DevBackpackService();
  DevBackpackService(const DevBackpackService&) = delete;
  DevBackpackService& operator=(const DevBackpackService&) = delete;

  std::uint16_t port() const;
  // "http://127.0.0.1:<port>": the host as the clients' environments name it (they add the version).
  std::string baseUrl() const;

  // Takes `n` (at least 1) of a type from a user's items, as another service spends them (a
  // lottery draw); false and nothing changed when they hold fewer.
  bool take(std::uint64_t uid, std::uint64_t itemTypeId, std::int64_t n);

  // Tests: the amount of a user's items of a type, and the flowers of a type a user received.
  std::int64_t amountOf(std::uint64_t uid, std::uint64_t itemTypeId) const;
  std::int64_t flowersReceived(std::uint64_t uid, std::uint64_t itemTypeId) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
