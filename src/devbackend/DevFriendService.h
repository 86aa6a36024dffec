#pragma once
// The IM friend service on 127.0.0.1 over the directory: the signed-in user's friends (each with
// the conversation of the friendship), one friend group holding them all, an empty blacklist, the
// friend requests sent to the user and the organisation's friend policies; and the writes: asking
// for a friendship (made at once when the client asks "friend_without_approval" and the policies
// let it), answering a request,
// and ending a friendship. Revisions are the directory's; no change records are kept, so changes
// asked since an older revision are refused as redundant ("IMF/SYNC_REV_REDUNDANT"), which makes
// the client reload the whole list. Every request must carry a valid MAC "Authorization", checked
// like the user centre's.
//
// The API lives under "<baseUrl>/<version>/" for any version text. Listening when the
// constructor returns; stopped when destroyed.

#include <cstdint>
#include <memory>
#include <string>

#include "devbackend/DevDirectory.h"
#include "devbackend/DevSessions.h"

class DevFriendService {
 public:
  static constexpr std::uint64_t kRevision = DevDirectory::kSeedRevision;  // of the seed's state
  // The policy that makes a friendship without the other side's approval.
  static constexpr const char* kWithoutApproval = "friend_without_approval";
  static constexpr std::uint32_t kFriendGroupId = 1;
  static constexpr const char* kFriendGroupTitle = "Friends";
  static constexpr std::uint32_t kMaxPage = 100;

  // `port` 0 takes any free port. Throws std::runtime_error when it cannot listen.
  DevFriendService(DevDirectory& directory, DevSessions& sessions, std::uint16_t port = 0);
  ~DevFriendService();
  DevFriendService(const DevFriendService&) = delete;
  DevFriendService& operator=(const DevFriendService&) = delete;

  std::uint16_t port() const;
  // "http://127.0.0.1:<port>": the friend service's host as a client's environment names it
  // (the client adds its API version).
  std::string baseUrl() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
