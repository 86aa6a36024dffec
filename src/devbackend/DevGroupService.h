#pragma once
// The IM group service on 127.0.0.1 over the directory: the signed-in user's groups (each with
// its conversation, the owner first among the members) by revision, a full list in pages and the
// increment since a revision; a group's detail and members; and the writes the client sends:
// creating a group with members, inviting (the invitees join at once), removing a member,
// quitting, dismissing and renaming; joining by request (at once, on the owner's answer, or not
// at all, as the group's request policy says) and the owner's page and answers of the requests
// waiting; and the group notices, which members read and the owner
// posts, changes and deletes. A user may read and quit only their own entity; the directory
// checks every other right. Every request must carry a valid MAC "Authorization",
// checked like the user centre's; a refusal answers {"code", "message", "server_time"}.
//
// The API lives under "<baseUrl>/<version>/" for any version text. Listening when the
// constructor returns; stopped when destroyed.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "devbackend/DevDirectory.h"
#include "devbackend/DevSessions.h"

class DevGroupService {
 public:
  static constexpr std::uint32_t kMaxPage = 100;
  // The members' grades as the client reads them.
  static constexpr int kGradeMember = DevDirectory::kGradeMember, kGradeOwner = DevDirectory::kGradeOwner;

  // `port` 0 takes any free port. Throws std::runtime_error when it cannot listen.
  DevGroupService(DevDirectory& directory, DevSessions& sessions, std::uint16_t port = 0);
  ~DevGroupService();
  DevGroupService(const DevGroupService&) = delete;
  DevGroupService& operator=(const DevGroupService&) = delete;

  std::uint16_t port() const;
  // Where a member's session for the group's shared files comes from (the content service): the
  // session, or nothing for one who is not a member. Without it the service refuses to grant one.
  using GroupSessions = std::function<std::optional<std::string>(std::uint64_t uid, std::uint64_t gid)>;
  void setGroupSessions(GroupSessions sessions);
  // Told of every group made (after the answer is ready), so it gets its picture as a seeded
  // group has one.
  using GroupMade = std::function<void(std::uint64_t gid)>;
  void setGroupMade(GroupMade made);
  // "http://127.0.0.1:<port>" (the client adds its API version).
  std::string baseUrl() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
