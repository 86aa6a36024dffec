#pragma once
// The activity service on 127.0.0.1: the activities of the seed's organisation, who joined each,
// their sign-ins and sign-outs, and the activities' photos. The API lives under "<host>/<version>/"
// for any version text (the client adds "v0.2"). The client's nickname lookup goes to the
// personal-page service (DevMePageService).
//
// Every request must carry a valid MAC "Authorization", checked like the user centre's; a refusal
// answers {"code", "message", "server_time"} with an "ACTIVITY/..." code (the MAC refusals keep
// the user centre's codes).
//
// Rights: a user joins, leaves, edits the application of, signs in and out of an activity only as
// themselves; only a member adds photos, and a photo is deleted by its uploader or the activity's
// creator; "my activities" are one's own only. An activity never takes more members than its join
// limit. A refused or malformed write changes nothing.
//
// A photo is a content-service file: a signed-in user asks for an upload session of their own
// photo folder (none without a content service: the request is refused), uploads there, and
// adds the file's id, kept as the client sends it. Member and photo
// records are numbered, and no number is given twice, also across deletions and restarts. With a
// state file everything is read from it at start (when present) and written to it, whole and
// renamed into place, after every change; without one it lives in memory. Starting without saved
// state takes the seed's activities, members and photos.
//
// Listening when the constructor returns; stopped when destroyed.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "devbackend/DevSeed.h"
#include "devbackend/DevSessions.h"

class DevActivityService {
 public:
  static constexpr std::size_t kMaxBody = 64 * 1024;
  static constexpr std::size_t kMaxText = 200;  // bytes of a photo id or a filter
  static constexpr std::int64_t kDefaultPage = 20, kMaxPage = 100;
  // The applications' states as the client shows them.
  static constexpr std::int64_t kJoined = 2, kQuit = 4;
  // The roles' bits: a member may add photos, the creator also delete others'.
  static constexpr std::int64_t kMemberRole = 2, kCreatorRole = 8;
  // "sign_type" of a sign-in and of a sign-out.
  static constexpr std::int64_t kSignIn = 1, kSignOut = 2;

  // Keeps a seeded photo's picture in the content service; answers the file's id there. Called
  // only when the service starts from the seed; may throw std::runtime_error.
  using PhotoKeeper = std::function<std::string(const DevSeedActivity&, const DevSeedActivityPhoto&)>;

  // Opens a content-service upload session for a user's photos under `folder`; answers the session.
  using PhotoSessions = std::function<std::string(std::uint64_t uid, const std::string& folder)>;
  // "/activity/users/<uid>": where a user's photo uploads go (the client adds "/act_ablum/<id>").
  static std::string photoFolderOf(std::uint64_t uid);

  // `port` 0 takes any free port. Throws std::runtime_error when it cannot listen, or when the
  // state file is there but cannot be read (it is left as it is).
  DevActivityService(const DevSeed& seed, DevSessions& sessions, std::uint16_t port = 0,
                     std::filesystem::path stateFile = {}, PhotoKeeper keepPhoto = {},
                     PhotoSessions openPhotoSession = {});
  ~DevActivityService();
  DevActivityService(const DevActivityService&) = delete;
  DevActivityService& operator=(const DevActivityService&) = delete;

  std::uint16_t port() const;
  // "http://127.0.0.1:<port>": the host as the client's environment names it (it adds the version).
  std::string baseUrl() const;

  // Tests: how many members (quit ones included) and photos are kept.
  std::size_t memberCount() const;
  std::size_t photoCount() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
