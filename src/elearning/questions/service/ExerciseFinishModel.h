#pragma once
// Finishes an answering attempt ("v6/<project>/<target>/<course>/exercise/finish", form fields
// "serialId" in lower case and, when set, "taskId"). A new finish cancels an unfinished earlier
// one. The finish waits until the attempt's pending answer saves have gone out (ZUQSaveGate), so
// the server never closes an attempt before its last answers arrive.
//
// The best result of each resource is kept per account (object store of ExerciseFinishData under
// the MD5 of "ExerciseBestScore&<account>&<unitResourceId>"): a new result replaces it only with
// more right answers; ties keep the older one.

#include <memory>
#include <string>

#include "elearning/questions/service/ExerciseFinishData.h"
#include "elearning/questions/service/ZUQSaveGate.h"
#include "elearning/shell/core/BaseModel.h"

class ExerciseFinishModel : public SinglePageModel {
 public:
  static constexpr const char* kResponseClass = "ExerciseFinishRespone";

  std::string modelClassName() const override { return "ExerciseFinishModel"; }
  bool reportsStudy() const override { return true; }

  void load() override;
  void firstPage() override;
  void ApiRoutine(appfw::Message& message) override;

  std::string getSaveBestScoreKey() const;
  std::shared_ptr<ExerciseFinishData> getBestScore() const;
  void saveBsetScore();

  // Whether the finish is held back for pending saves.
  bool waitingForSaves() const { return saveGate_.waiting(); }

  // Inputs, set before firstPage.
  plat::Value taskId;  // optional
  plat::Value targetId;
  plat::Value courseId;
  std::string serialId;  // kept in lower case once the finish was asked for
  plat::Value unitResourceId;

  const std::shared_ptr<ExerciseFinishData>& exerciseFinishData() const { return exerciseFinishData_; }

 private:
  void send();

  ZUQSaveGate saveGate_;
  std::shared_ptr<ExerciseFinishData> exerciseFinishData_;
};
