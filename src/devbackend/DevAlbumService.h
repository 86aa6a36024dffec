#pragma once
// The people-album service on 127.0.0.1: each seeded user's default album, a folder of the content
// service ("/album/<uid>"), whose pictures are that folder's files. The API lives under
// "<host>/<version>/" for any version text (the client adds "v0.1").
//
// Every request must carry a valid MAC "Authorization", checked like the user centre's; a refusal
// answers {"code", "message", "server_time"} with an "ALBUM/..." code (the MAC refusals keep the
// user centre's codes).
//
// Rights: anyone signed in sees any user's album; the upload session a user asks for writes only
// into their own album, so a picture lands only among the user's own records; the selfie mission
// counts only a picture of the user's own album, once.
//
// A picture's time ("create_at", milliseconds) is the moment the service first saw the file, and
// pages run from the newest down, below the "timestamp" asked. The times and the missions done
// are kept, with a state file, in it (read at start, written whole and renamed after every
// change). Starting without saved state takes the seed's album pictures.
//
// Listening when the constructor returns; stopped when destroyed.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "devbackend/DevSeed.h"
#include "devbackend/DevSessions.h"

class DevContentService;

class DevAlbumService {
 public:
  static constexpr std::size_t kMaxBody = 16 * 1024;
  static constexpr std::int64_t kDefaultPage = 20, kMaxPage = 100;
  // The selfie mission's states as the client reads them.
  static constexpr std::int64_t kMissionDone = 2, kMissionDoneBefore = 1;

  // "/album/<uid>"
  static std::string folderOf(std::uint64_t uid);
  // "album-<uid>": the default album's id.
  static std::string albumIdOf(std::uint64_t uid);

  // `port` 0 takes any free port. Throws std::runtime_error when it cannot listen, when the state
  // file is there but cannot be read (it is left as it is), or when a seeded picture cannot be kept.
  // The content service must outlive this one.
  DevAlbumService(const DevSeed& seed, DevSessions& sessions, DevContentService& content,
                  std::uint16_t port = 0, std::filesystem::path stateFile = {});
  ~DevAlbumService();
  DevAlbumService(const DevAlbumService&) = delete;
  DevAlbumService& operator=(const DevAlbumService&) = delete;

  std::uint16_t port() const;
  // "http://127.0.0.1:<port>": the host as the client's environment names it.
  std::string baseUrl() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
