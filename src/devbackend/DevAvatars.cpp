/*
 * Maps users, groups and official accounts to the places of their pictures in the content service,
 * and maps a stored file back to its user or group. It also draws the seeded pictures pixel by
 * pixel and stores those that are lacking. The path builders and their inverses must change
 * together: the inverses compare against what the builders give, and the backend uses them to tell
 * whose picture an upload was.
 */
#include "devbackend/DevAvatars.h"

#include <algorithm>
#include <stdexcept>

#include "devbackend/DevContentService.h"
#include "devbackend/DevDirectory.h"
#include "devbackend/DevHttp.h"
#include "devbackend/DevPictures.h"
#include "platform/image/Image.h"

namespace {

// How much of the figure covers a pixel, from 4 × 4 samples: a head and the shoulders below it.
double figureCover(int x, int y, int side) {
  // The shape is laid out in fractions of the side, so it looks the same at any size.
  const double s = side;
  // Four by four samples smooth a small picture's edges; a large one needs two by two.
  const int n = side > 200 ? 2 : 4;
  // Counts samples at the centres of an n by n grid inside the pixel. With n = 2 the cover can be
  // 0, 0.25, 0.5, 0.75 or 1, and the values between soften the edge.
  int inside = 0;
  for (int sy = 0; sy < n; ++sy) {
    for (int sx = 0; sx < n; ++sx) {
      const double px = x + (sx + 0.5) / n;
      const double py = y + (sy + 0.5) / n;
      const auto within = [&](double cx, double cy, double r) {
        return (px - cx) * (px - cx) + (py - cy) * (py - cy) <= r * r;
      };
      // Two circles. At side 320 the head is centred at (160, 124.8) with radius 57.6; the
      // shoulders' centre, at y 345.6, lies below the picture, so just the top of that circle
      // shows, from y 217.6 down.
      if (within(s * 0.5, s * 0.39, s * 0.18) || within(s * 0.5, s * 1.08, s * 0.40)) ++inside;
    }
  }
  return inside / static_cast<double>(n * n);
}

}  // namespace

std::string DevAvatars::folderOf(std::uint64_t uid) {
  return "/" + std::string(kInstance) + "/avatar/" + std::to_string(uid);
}

std::string DevAvatars::fileNameOf(std::uint64_t uid) {
  return std::to_string(uid) + ".jpg";
}

std::optional<std::uint64_t> DevAvatars::ownerOf(const std::string& folder, const std::string& name) {
  const std::string base = "/" + std::string(kInstance) + "/avatar/";
  if (folder.rfind(base, 0) != 0) return std::nullopt;
  const std::string rest = folder.substr(base.size());
  const std::string id = rest.substr(0, rest.find('/'));
  // Nineteen digits fit in 64 bits, so stoull below cannot throw for range, and the digit test
  // keeps out signs and spaces.
  if (id.empty() || id.size() > 19 ||
      !std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  const std::uint64_t uid = std::stoull(id);
  // The file must carry its owner's number: "/cscommon/avatar/42/realm" with "42.jpg" gives 42,
  // with "43.jpg" nothing. Zero counts as no user.
  if (uid == 0 || name != fileNameOf(uid)) return std::nullopt;
  return uid;
}

std::string DevAvatars::picture(const DevSeedAvatar& avatar) {
  const std::uint8_t colour[3] = {static_cast<std::uint8_t>(avatar.rgb >> 16),
                                  static_cast<std::uint8_t>(avatar.rgb >> 8),
                                  static_cast<std::uint8_t>(avatar.rgb)};
  plat::Data rgba;
  rgba.reserve(std::size_t{kPictureSide} * kPictureSide * 4);
  for (int y = 0; y < kPictureSide; ++y) {
    for (int x = 0; x < kPictureSide; ++x) {
      // The figure is the colour lightened most of the way to white.
      const double cover = figureCover(x, y, kPictureSide) * 0.8;
      // Moves the channel towards 255 by the cover and rounds. For 23 under full cover: 23 + 232 ×
      // 0.8 + 0.5 = 209.1, stored as 209; without cover it stays 23. The sum stays below 256, so
      // the cast does not wrap.
      for (const std::uint8_t c : colour)
        rgba.push_back(static_cast<std::uint8_t>(c + (255 - c) * cover + 0.5));
      rgba.push_back(255);
    }
  }
  const plat::Data png = plat::Image::fromPixels(kPictureSide, kPictureSide, std::move(rgba)).encodePNG();
  return std::string(png.begin(), png.end());
}

std::string DevAvatars::groupPicturePath(std::uint64_t gid) {
  const std::string id = std::to_string(gid);
  return "/" + std::string(kGroupBucket) + "/" + id + "/avatar/" + id + ".jpg";
}

std::optional<std::uint64_t> DevAvatars::groupOf(const std::string& folder, const std::string& name) {
  const std::string base = "/" + std::string(kGroupBucket) + "/";
  if (folder.rfind(base, 0) != 0) return std::nullopt;
  // Without a further slash find gives npos, and the count is still larger than what remains, so
  // the whole rest is taken.
  const std::string id = folder.substr(base.size(), folder.find('/', base.size()) - base.size());
  if (id.empty() || id.size() > 19 ||
      !std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  const std::uint64_t gid = std::stoull(id);
  // Building the path again and comparing it admits one spelling: "/im_group_file/7/avatar" with
  // "7.jpg" gives 7, while folder "07" or another subfolder gives nothing.
  if (gid == 0 || folder + "/" + name != groupPicturePath(gid)) return std::nullopt;
  return gid;
}

std::string DevAvatars::accountPicturePath(const std::string& uri) {
  return "/" + std::string(kAgentBucket) + "/agent_user_avatar/" + uri + ".jpg";
}

void DevAvatars::seed(const DevSeed& seed, DevContentService& content) {
  const auto keep = [&](const std::string& path, std::uint32_t rgb, const std::string& whose) {
    // A picture already there is left alone, so one a user uploaded is not replaced by the seeded
    // one at the next start.
    if (content.entryAt(path)) return;
    const auto slash = path.rfind('/');
    // The uid passed is 0 because the drawing reads nothing but the colour.
    if (!content.put(path.substr(0, slash), path.substr(slash + 1), "image/png", picture({0, rgb})))
      throw std::runtime_error("cannot keep the seeded avatar of " + whose);
  };
  for (const auto& avatar : seed.avatars)
    keep(folderOf(avatar.uid) + "/" + fileNameOf(avatar.uid), avatar.rgb,
         "user " + std::to_string(avatar.uid));
  for (const auto& group : seed.groups)
    keep(groupPicturePath(group.gid), kGroupColour, "group " + std::to_string(group.gid));
  for (const auto& account : seed.officialAccounts)
    keep(accountPicturePath(account.uri), kAccountColour, "official account " + account.name);
  // The file assistant's face is the computer it carries files from, as the chat list's menu
  // draws it.
  const std::string assistant = accountPicturePath(std::to_string(DevDirectory::kFileAssistantUid));
  if (!content.entryAt(assistant)) {
    const auto slash = assistant.rfind('/');
    if (!content.put(assistant.substr(0, slash), assistant.substr(slash + 1), "image/png",
                     DevPictures::png("computer", "avatar", "file assistant")))
      throw std::runtime_error("cannot keep the file assistant's picture");
  }
}

void DevAvatars::install(httplib::Server& server, const DevSessions& sessions,
                         std::function<std::string(std::uint64_t uid)> openSession) {
  server.Get("/v0.1/csession/avatar",
             [&sessions, open = std::move(openSession)](const httplib::Request& in, httplib::Response& out) {
               // The uid comes from the checked signature and not from a parameter, so the folder
               // and the session answered are the caller's own.
               const auto uid = DevHttp::signedUser(sessions, in, out);
               if (uid == 0) return;
               DevHttp::answer(out, 200, {{"path", folderOf(uid)}, {"session", open(uid)}});
             });
}
