#include "devbackend/DevAvatars.h"

#include <stdexcept>

#include "devbackend/DevContentService.h"
#include "devbackend/DevHttp.h"
#include "platform/image/Image.h"

namespace {

// How much of the figure covers a pixel, from 4 × 4 samples: a head and the shoulders below it.
double figureCover(int x, int y, int side) {
  const double s = side;
  int inside = 0;
  for (int sy = 0; sy < 4; ++sy) {
    for (int sx = 0; sx < 4; ++sx) {
      const double px = x + (sx + 0.5) / 4;
      const double py = y + (sy + 0.5) / 4;
      const auto within = [&](double cx, double cy, double r) {
        return (px - cx) * (px - cx) + (py - cy) * (py - cy) <= r * r;
      };
      if (within(s * 0.5, s * 0.39, s * 0.18) || within(s * 0.5, s * 1.08, s * 0.40)) ++inside;
    }
  }
  return inside / 16.0;
}

}  // namespace

std::string DevAvatars::folderOf(std::uint64_t uid) {
  return "/" + std::string(kInstance) + "/avatar/" + std::to_string(uid);
}

std::string DevAvatars::fileNameOf(std::uint64_t uid) {
  return std::to_string(uid) + ".jpg";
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
      for (const std::uint8_t c : colour)
        rgba.push_back(static_cast<std::uint8_t>(c + (255 - c) * cover + 0.5));
      rgba.push_back(255);
    }
  }
  const plat::Data png = plat::Image::fromPixels(kPictureSide, kPictureSide, std::move(rgba)).encodePNG();
  return std::string(png.begin(), png.end());
}

void DevAvatars::seed(const DevSeed& seed, DevContentService& content) {
  for (const auto& avatar : seed.avatars) {
    const std::string folder = folderOf(avatar.uid);
    const std::string name = fileNameOf(avatar.uid);
    if (content.entryAt(folder + "/" + name)) continue;
    if (!content.put(folder, name, "image/png", picture(avatar)))
      throw std::runtime_error("cannot keep the seeded avatar of user " + std::to_string(avatar.uid));
  }
}

void DevAvatars::install(httplib::Server& server, const DevSessions& sessions,
                         std::function<std::string(std::uint64_t uid)> openSession) {
  server.Get("/v0.1/csession/avatar",
             [&sessions, open = std::move(openSession)](const httplib::Request& in, httplib::Response& out) {
               const auto uid = DevHttp::signedUser(sessions, in, out);
               if (uid == 0) return;
               DevHttp::answer(out, 200, {{"path", folderOf(uid)}, {"session", open(uid)}});
             });
}
