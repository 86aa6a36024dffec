#pragma once
// The IM official-account service on 127.0.0.1 over the seed's accounts and the directory's
// followers: the accounts a user follows, the accounts asked for by id, proposed or found by a
// keyword in their name, and following and leaving one. Accounts answer in the service's form
// ("oa_id", "oa_name", "uri", "conv_id", ...; verified subscription accounts). Every request
// must carry a valid MAC "Authorization", checked like the user centre's; a user may read and
// change only their own follows.
//
// The API lives under "<baseUrl>/<version>/api/oas/" for any version text. Listening when the
// constructor returns; stopped when destroyed.

#include <cstdint>
#include <memory>
#include <string>

#include "devbackend/DevDirectory.h"
#include "devbackend/DevSeed.h"
#include "devbackend/DevSessions.h"

class DevOfficialAccountService {
 public:
  static constexpr std::size_t kMaxQuery = 100;

  // `port` 0 takes any free port. Throws std::runtime_error when it cannot listen.
  DevOfficialAccountService(const DevSeed& seed, DevDirectory& directory, DevSessions& sessions,
                            std::uint16_t port = 0);
  ~DevOfficialAccountService();
  DevOfficialAccountService(const DevOfficialAccountService&) = delete;
  DevOfficialAccountService& operator=(const DevOfficialAccountService&) = delete;

  std::uint16_t port() const;
  // "http://127.0.0.1:<port>" (the client adds its API version).
  std::string baseUrl() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
