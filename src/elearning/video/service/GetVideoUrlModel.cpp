/*
 * Looks up the play information of a video and keeps it for offline use. ApiRoutine takes the
 * answer, has reshapeFiles fit the file list to the player, copies the model's inputs into it and
 * saves the result. Storage is split: the video data is shared, while the answers are kept per
 * account, and loadCache joins the two again.
 */
#include "elearning/video/service/GetVideoUrlModel.h"

#include "appframework/ObjectStore.h"
#include "elearning/questions/service/ZUQServicePath.h"
#include "elearning/shell/core/AppConfig.h"
#include "elearning/video/media/NSString+SupportedMedia.h"
#include "foundation/ZXUWriteAnswer.h"
#include "platform/files/UserDefaults.h"

void GetVideoUrlModel::load() {
  setEntityClassLevel1(kResponseClass);
}

void GetVideoUrlModel::firstPage() {
  if (auto previous = running_.lock()) previous->cancel();
  auto routine = ::ApiRoutine::create(shared_from_this());
  routine->request()->addParam(videoId, "videoId");
  routine->send_url("v3/" + ZUQServicePath::segment(AppConfig::shareInstance()->projectId) + "/" +
                        ZUQServicePath::segment(targetId) + "/" + ZUQServicePath::segment(courseId) +
                        "/course/getvideourl",
                    entityClassLevel1());
  // Held weakly, so the model does not prolong the call's life; once the routine is gone, lock
  // gives null and there is nothing to cancel.
  running_ = routine;
}

void GetVideoUrlModel::ApiRoutine(appfw::Message& message) {
  auto* routine = ownRoutine(message);
  if (!routine || !routine->succeed()) return;
  const auto response = std::dynamic_pointer_cast<GetVideoUrlRespone>(routine->respone());
  // Added after the answer has come, so it is not part of what was sent, and before the Data
  // check, so a successful answer without Data carries it too.
  routine->request()->addParam(isDownloadTaskRequest, "isDownloadTaskRequest");
  if (!response || !response->Data()) return;
  videoData_ = response->Data();
  reshapeFiles();
  // The inputs are read again here and in both cache keys, so they must stay unchanged until the
  // answer is in. A new videoId by then would file this answer under the wrong video.
  videoData_->setValue("videoId", videoId);
  videoData_->setValue("targetId", targetId);
  videoData_->setValue("courseId", courseId);
  videoData_->setValue("courseName", courseName);
  videoData_->setValue("catalogId", catalogId);
  videoData_->setValue("unitId", unitId);
  videoData_->setValue("videoTitle", videoTitle);
  saveCache();
}

// Must run once per answer, because it reads Urls as a path and leaves the host list in its place.
// With hosts ["h1", "h2"], a playable file with Urls "a/b.mp4" becomes FileName "a/b.mp4" and Urls
// ["h1", "h2"].
void GetVideoUrlModel::reshapeFiles() {
  const bool vlc = AppConfig::shareInstance()->isVLCPlayer;
  const plat::Value hosts = videoData_->Hosts().isArray() ? videoData_->Hosts() : plat::Value::array();
  plat::Value kept = plat::Value::array();
  for (const auto& file : videoData_->Files().arrayItems()) {
    if (!file.isDictionary()) continue;
    const std::string path = file["Urls"].stringValue();
    if (!(vlc ? isSupportedMediaFormat(path) : isSupportedAVPlayerMediaFormat(path))) continue;
    plat::Value record = file;
    record.set("FileName", path);
    record.set("Urls", hosts);
    kept.push_back(std::move(record));
  }
  videoData_->setValue("Files", std::move(kept));
}

std::string GetVideoUrlModel::getCacheKey() const {
  return cacheKeyOf({modelClassName(), ZUQServicePath::text(videoId)});
}

std::string GetVideoUrlModel::getUserAnswerSaveKey() const {
  return cacheKeyOf({modelClassName(), ZUQServicePath::text(videoId), lastLoginAccount()});
}

void GetVideoUrlModel::saveCache() {
  if (!videoData_) return;
  ZXU_LOG_IF_UNWRITTEN(appfw::ObjectStore::saveObject(videoData_, getCacheKey()));
  // Answers the server left out are stored as none given, so an older account copy does not
  // come back with the next offline opening.
  const plat::Value& answers = videoData_->Answers();
  const auto defaults = plat::UserDefaults::standard();
  ZXU_LOG_IF_UNWRITTEN(
      defaults->setObject(answers.isArray() ? answers.toJSON() : std::string("[]"), getUserAnswerSaveKey()));
  ZXU_LOG_IF_UNWRITTEN(defaults->synchronize());
}

void GetVideoUrlModel::loadCache() {
  videoData_ = appfw::ObjectStore::readObject<CVideoData>(getCacheKey());
  if (!videoData_) return;
  const plat::Value stored = plat::UserDefaults::standard()->objectForKey(getUserAnswerSaveKey());
  plat::Value answers = stored.isString() ? plat::Value::fromJSON(stored.stringValue()) : plat::Value();
  // Any answers in the shared entry may belong to another account, so they are replaced even when
  // this account has none stored.
  videoData_->setValue("Answers", answers.isArray() ? std::move(answers) : plat::Value::array());
}

void GetVideoUrlModel::clearCache() {
  ZXU_LOG_IF_UNWRITTEN(appfw::ObjectStore::removeObject(CVideoData::activeClass().name(), ""));
}
