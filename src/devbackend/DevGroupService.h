#pragma once
// The IM group service on 127.0.0.1, read-only over the seed: the signed-in user's groups (each
// with its conversation, the owner first among the members) by revision, a full list in pages,
// and an increment that never holds changes, as the data never changes (every revision is
// kRevision). A user may read only their own entity; every request must carry a valid MAC
// "Authorization", checked like the user centre's.
//
// The API lives under "<baseUrl>/<version>/" for any version text. Listening when the
// constructor returns; stopped when destroyed.

#include <cstdint>
#include <memory>
#include <string>

#include "devbackend/DevSeed.h"
#include "devbackend/DevSessions.h"

class DevGroupService {
 public:
  static constexpr std::uint64_t kRevision = 1;
  static constexpr std::uint32_t kMaxPage = 100;
  // The members' grades as the client reads them.
  static constexpr int kGradeMember = 1, kGradeOwner = 3;

  // `port` 0 takes any free port. Throws std::runtime_error when it cannot listen.
  DevGroupService(const DevSeed& seed, DevSessions& sessions, std::uint16_t port = 0);
  ~DevGroupService();
  DevGroupService(const DevGroupService&) = delete;
  DevGroupService& operator=(const DevGroupService&) = delete;

  std::uint16_t port() const;
  // "http://127.0.0.1:<port>" (the client adds its API version).
  std::string baseUrl() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
