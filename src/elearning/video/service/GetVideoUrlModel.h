#pragma once
// Asks the course server for the play information of one video
// ("v3/<project>/<target>/<course>/course/getvideourl", form field "videoId") and keeps the
// answer on the device so a downloaded video plays offline with its quizzes.
//
// On success the file list is reshaped for the configured player: a file whose path ("Urls" as
// the server sends it) the player cannot open is dropped; every kept file gets "FileName" = that
// path and "Urls" = the answer's hosts. The model's ids, names and title are copied into the
// answer, the finished call's parameters get "isDownloadTaskRequest" (so one screen handler can
// tell a download lookup from a play lookup) and both stores are written:
//   - the video data, shared by every account of the device, in the object store under the MD5
//     of "GetVideoUrlModel&<videoId>";
//   - the learner's earlier answers, per account, as JSON text in the user defaults under the
//     MD5 of "GetVideoUrlModel&<videoId>&<lastLoginAccount>".
// A failed or cancelled call changes neither.
//
// A new call cancels this model's own call still on the way, not the lookups other models make
// at the same time: a play lookup and a download lookup of two videos both finish.

#include <memory>
#include <string>

#include "elearning/shell/core/BaseModel.h"
#include "elearning/video/service/CVideoData.h"
#include "platform/base/Value.h"

class GetVideoUrlModel : public SinglePageModel {
 public:
  static constexpr const char* kResponseClass = "GetVideoUrlRespone";

  std::string modelClassName() const override { return "GetVideoUrlModel"; }

  void load() override;
  void firstPage() override;
  void ApiRoutine(appfw::Message& message) override;

  std::string getCacheKey() const;
  std::string getUserAnswerSaveKey() const;
  // Writes both stores from videoData (nothing without one).
  void saveCache() override;
  // videoData from the shared store with the answers of the current account (an empty list when
  // this account has none stored); no stored video leaves videoData empty.
  void loadCache() override;
  // Removes the store's entry of the video data without a key; the keyed entries stay.
  void clearCache() override;

  // Inputs, set before firstPage (a cache read needs only videoId).
  plat::Value videoId;
  plat::Value targetId;
  plat::Value courseId;
  plat::Value courseName;
  plat::Value catalogId;
  plat::Value unitId;
  plat::Value videoTitle;
  bool isDownloadTaskRequest = false;

  const std::shared_ptr<CVideoData>& videoData() const { return videoData_; }
  void setVideoData(std::shared_ptr<CVideoData> data) { videoData_ = std::move(data); }

 private:
  void reshapeFiles();

  std::shared_ptr<CVideoData> videoData_;
  std::weak_ptr<::ApiRoutine> running_;
};
