#pragma once
// Asks the course server to recompute the learner's progress in a course of a study target
// ("v6/<project>/<target>/<course>/course/ReportLearningStat", no parameters of its own). The
// player sends it as it goes away; the model keeps itself alive until the call has ended.

#include <memory>
#include <string>

#include "elearning/shell/core/BaseModel.h"
#include "elearning/video/service/CVideoStat.h"
#include "platform/base/Value.h"

class ReportLearningStatModel : public SinglePageModel {
 public:
  static constexpr const char* kResponseClass = "ReportLearningStatResponse";

  std::string modelClassName() const override { return "ReportLearningStatModel"; }
  bool reportsStudy() const override { return true; }

  void load() override;
  void firstPage() override;
  void ApiRoutine(appfw::Message& message) override;

  plat::Value targetId;
  plat::Value courseId;

  const std::shared_ptr<CVideoStat>& reportStat() const { return reportStat_; }

 private:
  std::shared_ptr<CVideoStat> reportStat_;
};
