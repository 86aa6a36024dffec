/*
 * Uploads a post's preview picture and then the video file, whose metadata refers to that picture.
 * Both use the caller's session, which is passed by reference and may be replaced on the way, so
 * later uploads by the caller go on with the renewed one. The video is tried at most twice, the
 * second time only after a session renewal.
 */
#include "social/microblog/common/MicroblogVideo.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "contentservice/CSDentry.h"
#include "platform/dispatch/DispatchQueue.h"
#include "social/microblog/common/UIImageMicroblog.h"
#include "social/microblog/service/MicroblogBaseService.h"

std::shared_ptr<CSDentry> MicroblogVideo::upLoadMicroblogVideoWithImageSession(
    std::shared_ptr<MicroblogUIImageSession>& session, std::uint64_t orgId, std::uint64_t vOrgId,
    plat::Error* error) {
  assert(!plat::isMainThread() && "videos are uploaded off the main thread");
  plat::Error failed;
  const auto preview =
      upLoadImageWithImagesession(video.previewImage, session, "jpg", orgId, vOrgId, &failed);
  if (!preview) {
    plat::setError(error, failed);
    return nullptr;
  }

  CSDentry entry;
  entry.scope = 1;
  entry.path = session->path;  // as the preview's upload left it
  entry.name = microblog_upload::timeName("mp4");
  // The picture's own metadata is carried over when there is some, with "imageid" added or
  // overwritten by the id of the uploaded entry.
  plat::Value imageMeta = preview->inode && preview->inode->meta.isDictionary() ? preview->inode->meta
                                                                                : plat::Value::dictionary();
  imageMeta.set("imageid", preview->dentryId);
  CSExtendUploadData extend;
  // Part seconds are cut off before the conversion, so 12.9 gives 12 and is sent as 12000; a
  // negative duration gives 0.
  const auto seconds = static_cast<std::int64_t>(std::trunc(std::max(video.duration, 0.0)));
  extend.metaJson = plat::Value::dictionary(
      {{"image", std::move(imageMeta)}, {"duration", seconds * 1000}, {"size", video.size}});

  failed = {};
  if (auto created = entry.upload(video.filePath, &extend, session->session, &failed)) return created;
  // Failures that a new session would not cure are reported at once, without a second upload.
  if (!microblog_upload::needsNewSession(failed)) {
    plat::setError(error, failed);
    return nullptr;
  }
  if (!microblog_upload::renewSession(session, orgId, vOrgId, error)) return nullptr;
  // The renewed session may name another folder, so the path is taken again before the retry. The
  // entry keeps its name and metadata.
  entry.path = session->path;
  failed = {};
  auto created = entry.upload(video.filePath, &extend, session->session, &failed);
  if (!created) plat::setError(error, failed);
  return created;
}
