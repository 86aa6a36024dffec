#pragma once
// The user centre's avatars, kept as public files of the content service: a user's picture is
// "/cscommon/avatar/<uid>/<uid>.jpg" (a realm adds one folder before the file). The content
// service reads them by their place ("/v0.1/static/...", "/v0.1/realUrl?path=..."); a user
// without a picture answers 404 there, which the client shows as its default picture.
//
// A signed-in user asks "GET /v0.1/csession/avatar" (MAC-checked) for an upload session; it
// answers {"path": "/cscommon/avatar/<uid>", "session": "..."}, and the session takes only
// "<uid>.jpg" under that folder, in uploads signed by the same user, so nobody changes another
// user's avatar. Each seeded avatar the content service does not hold yet is drawn at start (a
// PNG in the user's colour) and kept like any upload.
//
// Every seeded group and official account has a picture too, where the IM SDK reads them in the
// environment the shipped app runs in: "/im_group_file/<gid>/avatar/<gid>.jpg" and
// "/product_content_im_agent_avata/agent_user_avatar/<uri>.jpg".

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "devbackend/DevSeed.h"
#include "devbackend/DevSessions.h"

namespace httplib {
class Server;
}

class DevContentService;

class DevAvatars {
 public:
  // The content-service instance that holds avatars (the user centre's avatar instance setting).
  static constexpr const char* kInstance = "cscommon";
  // The side of a seeded picture, in pixels: large enough for the large tiles (the flower
  // ranking's first ask for 640) not to show a small picture blown up, since the service scales
  // down and never up; drawing it costs every backend start, so not larger.
  static constexpr int kPictureSide = 320;
  // The IM SDK's content buckets of groups and of agents (official accounts among them).
  static constexpr const char* kGroupBucket = "im_group_file";
  static constexpr const char* kAgentBucket = "product_content_im_agent_avata";
  // The colours of every group's and every official account's picture.
  static constexpr std::uint32_t kGroupColour = 0x17a2b8;
  static constexpr std::uint32_t kAccountColour = 0xf06292;

  // "/cscommon/avatar/<uid>"
  static std::string folderOf(std::uint64_t uid);
  // "<uid>.jpg"
  static std::string fileNameOf(std::uint64_t uid);
  // Whose avatar a file at `folder`/`name` is (a realm's folder too); nothing for any other file.
  static std::optional<std::uint64_t> ownerOf(const std::string& folder, const std::string& name);

  // The PNG bytes of a seeded avatar: a light figure on the user's colour.
  static std::string picture(const DevSeedAvatar& avatar);

  // Where the picture of a group and of an official account (by its uri) are kept.
  static std::string groupPicturePath(std::uint64_t gid);
  // The group whose picture a file written at `folder`/`name` is; nothing for any other file.
  static std::optional<std::uint64_t> groupOf(const std::string& folder, const std::string& name);
  static std::string accountPicturePath(const std::string& uri);

  // Keeps every seeded avatar (users', groups' and official accounts') the content service lacks. Throws
  // std::runtime_error when one cannot be kept.
  static void seed(const DevSeed& seed, DevContentService& content);

  // Adds the session route to `server`; `openSession` opens the upload session of a user's
  // avatar. `sessions` must outlive the server.
  static void install(httplib::Server& server, const DevSessions& sessions,
                      std::function<std::string(std::uint64_t uid)> openSession);
};
