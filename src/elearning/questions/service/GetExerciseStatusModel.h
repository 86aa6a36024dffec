#pragma once
// Asks for the learner's status of one exercise resource
// ("v3/<project>/<target>/<course>/exercise/status", form fields "exerciseType" and
// "unitResourceId"). The answer, with the request's ids and catalogue title, becomes
// `exerciseStatusData` and is kept per account and resource (object store of
// ExerciseStatusData under the MD5 of "GetExerciseStatusModel&<account>&<unitResourceId>").
//
// After a success the routine's parameters also carry "isDownloadTaskRequest" (a Boolean added
// after sending, so the server never sees it): observers tell a call made for a background
// download from one made for the learner by it.
//
// The first-study flag (user defaults, MD5 of "ExerciseFirstStudyStatus&<account>&<resource>")
// marks an exercise the learner opened before starting it.

#include <memory>
#include <string>

#include "elearning/questions/service/ExerciseIds.h"
#include "elearning/questions/service/ExerciseStatusData.h"
#include "elearning/shell/core/BaseModel.h"

class GetExerciseStatusModel : public SinglePageModel {
 public:
  static constexpr const char* kResponseClass = "ExerciseStatusRespone";
  static constexpr const char* kDownloadFlagKey = "isDownloadTaskRequest";

  std::string modelClassName() const override { return "GetExerciseStatusModel"; }

  void load() override;
  void firstPage() override;
  void ApiRoutine(appfw::Message& message) override;

  std::string getCacheKey() const;
  void saveCache() override;
  // Sets `exerciseStatusData` from the store, or to nothing.
  void loadCache() override;

  std::string getFirstStudyStatusKey() const;
  bool getFirstStudyStatus() const;
  void saveFirstStudyStatus() const;
  void removeFirstStudyStatus() const;

  ExerciseIds ids;
  plat::Value catalogTitle;
  plat::Value documentTitle;  // carried only
  bool isDownloadTaskRequest = false;

  const std::shared_ptr<ExerciseStatusData>& exerciseStatusData() const { return exerciseStatusData_; }

 private:
  std::shared_ptr<ExerciseStatusData> exerciseStatusData_;
};
