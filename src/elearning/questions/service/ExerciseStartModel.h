#pragma once
// Starts an answering attempt of one exercise resource, to answer (`isStart` yes) or to view the
// analysis ("v3/<project>/<target>/<course>/exercise/start", form fields "exerciseType",
// "unitResourceId" and "isStart" = "true" or "false"). The started paper, with the request's ids,
// title and mode, becomes `exerciseStartData` and is kept on the device per account and
// resource (object store of ExerciseStartData under the MD5 of
// "ExerciseStartModel&<account>&<unitResourceId>"), so that an exercise can be reopened offline
// or from a downloaded pack without one account ever resuming another's attempt.
//
// Like the status call, a success records "isDownloadTaskRequest" in the routine's parameters.

#include <memory>
#include <string>

#include "elearning/questions/service/ExerciseIds.h"
#include "elearning/questions/service/ExerciseStartData.h"
#include "elearning/shell/core/BaseModel.h"

class ExerciseStartModel : public SinglePageModel {
 public:
  static constexpr const char* kResponseClass = "ExerciseStartRespone";
  static constexpr const char* kDownloadFlagKey = "isDownloadTaskRequest";

  std::string modelClassName() const override { return "ExerciseStartModel"; }

  void load() override;
  void firstPage() override;
  void ApiRoutine(appfw::Message& message) override;

  std::string getCacheKey() const;
  void saveCache() override;
  // Sets `exerciseStartData` from the store, or to nothing.
  void loadCache() override;

  // Inputs, set before firstPage.
  ExerciseIds ids;
  plat::Value isStart;  // Boolean number
  plat::Value exerciseTitle;
  bool isDownloadTaskRequest = false;

  const std::shared_ptr<ExerciseStartData>& exerciseStartData() const { return exerciseStartData_; }

 private:
  std::shared_ptr<ExerciseStartData> exerciseStartData_;
};
