/*
 * Encodes a picture, offers the content service its digest, and sends the bytes in full only when
 * that quick upload yields no entry. The session is held by reference, so a renewal in the middle
 * of an upload reaches the caller. Failures come back as a null, false or empty result, with the
 * reason in the plat::Error argument.
 */
#include "social/microblog/common/UIImageMicroblog.h"

#include <array>
#include <cassert>
#include <cstdio>
#include <string_view>

#include "contentservice/CSDentry.h"
#include "foundation/categories/ZXUDataEncrypt.h"
#include "platform/dispatch/DispatchQueue.h"
#include "rest/NSError+VXRHelper.h"
#include "social/microblog/service/MicroblogBaseService.h"

namespace microblog_upload {

bool needsNewSession(const plat::Error& error) {
  static constexpr std::array<std::string_view, 3> kSessionCodes = {
      "CS/SESSION_EXPIRED", "CS/SESSION_NOT_FOUND", "CS/SESSION_FORBIDDEN"};
  // An error that carries no such info never asks for a renewal.
  const auto info = vxr_VQJErrorInfo(error);
  if (!info) return false;
  for (const auto code : kSessionCodes)
    if (info->code == code) return true;
  return false;
}

bool renewSession(std::shared_ptr<MicroblogUIImageSession>& session, std::uint64_t orgId,
                  std::uint64_t vOrgId, plat::Error* error) {
  // Collected locally, so that a fetch failing without an error of its own is still reported, as
  // an argument error on the uid.
  plat::Error failed;
  auto fresh = session->getImageSessionWithUidFromNet(session->uid, orgId, vOrgId, &failed);
  if (!fresh) {
    plat::setError(error, failed ? failed : MicroblogBaseService::argumentError("uid"));
    return false;
  }
  // Replaced only after a successful fetch; on failure the caller keeps the session it had.
  session = std::move(fresh);
  return true;
}

std::string timeName(const char* extension) {
  // "%f" prints six decimals, so 1700000000.25 with "wav" becomes "1700000000.250000.wav".
  char name[64];
  std::snprintf(name, sizeof name, "%f.%s", plat::Date::now().secondsSince1970, extension);
  return name;
}

MicroBlogComponentHelper::FavoriteIconUpload favoriteIconUpload() {
  return [](const plat::Image& icon, std::uint64_t uid, std::uint64_t orgId, std::uint64_t vOrgId,
            plat::Error* error) -> std::optional<std::string> {
    auto session =
        std::make_shared<MicroblogUIImageSession>()->getImageSessionWithUid(uid, orgId, vOrgId, error);
    if (!session) return std::nullopt;
    const auto stored = upLoadImageWithImagesession(icon, session, "png", orgId, vOrgId, error);
    if (!stored) return std::nullopt;
    // An entry without an inode still counts as stored and gives an empty digest; nullopt is kept
    // for failure.
    return stored->inode ? stored->inode->md5 : std::string();
  };
}

}  // namespace microblog_upload

std::shared_ptr<CSDentry> upLoadImageWithImagesession(const plat::Image& image,
                                                      std::shared_ptr<MicroblogUIImageSession>& imagesession,
                                                      const std::string& imageType, std::uint64_t orgId,
                                                      std::uint64_t vOrgId, plat::Error* error) {
  assert(!plat::isMainThread() && "microblog pictures are uploaded off the main thread");
  if (!imagesession) {
    plat::setError(error, MicroblogBaseService::argumentError("imagesession"));
    return nullptr;
  }
  plat::Error failed;
  const plat::Data bytes = imageType == "png" ? image.encodePNG(&failed) : image.encodeJPEG(1.0, &failed);
  if (bytes.empty()) {
    plat::setError(error, failed ? failed : MicroblogBaseService::argumentError("image"));
    return nullptr;
  }
  // Taken over the encoded bytes, not the pixels, so it describes exactly what a full upload would
  // send.
  const std::string md5 = zxu_md5String(bytes);

  CSDentry entry;
  entry.scope = 1;
  entry.path = imagesession->path;
  entry.name = md5 + "." + imageType;
  CSInode inode;
  inode.md5 = md5;
  entry.inode = inode;
  // The picture's size goes only with the full upload; the quick one is not given it.
  CSExtendUploadData extend;
  extend.metaJson = plat::Value::dictionary({{"height", image.height()}, {"width", image.width()}});

  std::shared_ptr<CSDentry> created = entry.quickUploadByMd5(md5, imagesession->session, 0, &failed);
  if (created) return created;
  if (microblog_upload::needsNewSession(failed)) {
    if (!microblog_upload::renewSession(imagesession, orgId, vOrgId, error)) return nullptr;
    // The new session may come with a folder of its own.
    entry.path = imagesession->path;
  }
  // Cleared so that a refusal of the quick upload is not reported as the outcome of the full one.
  failed = {};
  created = entry.uploadWithData(bytes, &extend, imagesession->session, &failed);
  if (!created) plat::setError(error, failed);
  return created;
}
