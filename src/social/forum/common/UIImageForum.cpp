/*
 * Encodes a picture, names it by the digest of its bytes and tries to create the entry by digest
 * alone before sending the bytes. One entry object serves both attempts, so a renewed session only
 * has to replace its folder. The session is passed by reference and is both input and output.
 */
#include "social/forum/common/UIImageForum.h"

#include <array>
#include <cassert>
#include <string_view>

#include "foundation/categories/ZXUDataEncrypt.h"
#include "platform/dispatch/DispatchQueue.h"
#include "rest/NSError+VXRHelper.h"
#include "social/forum/sdk/ForumBaseService.h"

namespace {

// The content service's codes for a session that has to be renewed.
constexpr std::array<std::string_view, 3> kSessionCodes = {"CS/SESSION_EXPIRED", "CS/SESSION_NOT_FOUND",
                                                           "CS/SESSION_FORBIDDEN"};

// An error that carries no service information counts as an ordinary refusal, so the upload goes
// on with the session it has.
bool needsNewSession(const plat::Error& error) {
  const auto info = vxr_VQJErrorInfo(error);
  if (!info) return false;
  for (const auto code : kSessionCodes)
    if (info->code == code) return true;
  return false;
}

}  // namespace

std::shared_ptr<CSDentry> upLoadImageWithImagesession(const plat::Image& image,
                                                      std::shared_ptr<UIForumImageSession>& imagesession,
                                                      const std::string& imageType, plat::Error* error) {
  assert(!plat::isMainThread() && "forum pictures are uploaded off the main thread");
  if (!imagesession) {
    plat::setError(error, ForumBaseService::argumentError("imagesession"));
    return nullptr;
  }
  plat::Error failed;
  const plat::Data bytes = imageType == "png" ? image.encodePNG(&failed) : image.encodeJPEG(1.0, &failed);
  if (bytes.empty()) {
    // The encoder may give no bytes without reporting a reason; the argument error then stands in,
    // so the caller still learns why nothing was sent.
    plat::setError(error, failed ? failed : ForumBaseService::argumentError("image"));
    return nullptr;
  }
  const std::string digest = zxu_md5String(bytes);

  CSDentry entry;
  entry.scope = 1;
  entry.path = imagesession->path;
  entry.name = digest + "." + imageType;
  CSInode inode;
  inode.md5 = digest;
  entry.inode = inode;
  CSExtendUploadData extend;
  extend.metaJson = plat::Value::dictionary({{"height", image.height()}, {"width", image.width()}});

  // Without a digest there is nothing to look up, so the bytes go up in full at once.
  std::shared_ptr<CSDentry> created =
      digest.empty() ? entry.uploadWithData(bytes, &extend, imagesession->session, &failed)
                     : entry.quickUploadByMd5(digest, imagesession->session, 0, &failed);
  if (!created && failed) {
    if (needsNewSession(failed)) {
      plat::Error sessionError;
      auto renewed = std::make_shared<UIForumImageSession>()->getUIForumImageSessionFromNetWithUid(
          imagesession->uid, &sessionError);
      // A failed renewal reports its own error rather than the refusal that led to it, and the
      // caller keeps the old session.
      if (!renewed) {
        plat::setError(error, sessionError);
        return nullptr;
      }
      imagesession = renewed;
      // The new session may come with a folder of its own.
      if (!renewed->path.empty()) entry.path = renewed->path;
    }
    // The first refusal is cleared so that it can't be mistaken for the outcome of the second
    // attempt.
    failed = {};
    created = entry.uploadWithData(bytes, &extend, imagesession->session, &failed);
  }
  if (!created) plat::setError(error, failed);
  return created;
}
