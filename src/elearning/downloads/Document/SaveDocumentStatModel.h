#pragma once
// Reports the seconds a learner read a document since the last report
// ("v3/<project>/<targetId>/<courseId>/course/documentstat", parameters "documentId", "seconds"
// and, inside a link-in context with a task, "taskId"). No cache: what the server did not
// confirm is reported again by the reading clock. A failure leaves documentStatData as it was.
//
// Reading done offline is not lost with the reader: the model keeps itself alive until its call
// has ended (StudyReportKeeper) and, on its own, before any observer hears of it, hands a report
// that failed with the network off as it was sent or as it failed to the offline queue
// (OfflineDataManage::keepFailedStudyReport), however late the failure arrives. The routine then
// reads as succeeded and keptOffline() says so, so that the reader counts those seconds as
// credited. A report of no seconds is not kept: there is nothing to send later.
//
// The task id comes from the link-in context of the host app, which the shell installs with
// setLinkinTaskIdSource; without one there is no task.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "elearning/downloads/Document/CDocumentStatData.h"
#include "elearning/shell/core/BaseModel.h"

class SaveDocumentStatModel : public SinglePageModel {
 public:
  static constexpr const char* kResponseClass = "SaveDocumentStatRespone";
  using TaskIdSource = std::function<std::optional<std::string>()>;

  static void setLinkinTaskIdSource(TaskIdSource source);

  std::string modelClassName() const override { return "SaveDocumentStatModel"; }
  // A reading clock's routine report (every few seconds) settles nothing the pages show, unless
  // it brings the reading to what the document requires; its sender says which it is.
  bool reportsStudy() const override { return settlesStudy_; }
  void setSettlesStudy(bool settles) { settlesStudy_ = settles; }

  void load() override;
  void firstPage() override;
  void ApiRoutine(appfw::Message& message) override;

  // The link-in task id of the last send (none outside a link-in task).
  const std::optional<std::string>& taskId() const { return taskId_; }
  const plat::Value& targetId() const { return targetId_; }
  void setTargetId(plat::Value id) { targetId_ = std::move(id); }
  const plat::Value& courseId() const { return courseId_; }
  void setCourseId(plat::Value id) { courseId_ = std::move(id); }
  // Declared for callers; never sent.
  const plat::Value& unitId() const { return unitId_; }
  void setUnitId(plat::Value id) { unitId_ = std::move(id); }
  const plat::Value& documentId() const { return documentId_; }
  void setDocumentId(plat::Value id) { documentId_ = std::move(id); }
  const plat::Value& studySecond() const { return studySecond_; }
  void setStudySecond(plat::Value seconds) { studySecond_ = std::move(seconds); }

  const std::shared_ptr<CDocumentStatData>& documentStatData() const { return documentStatData_; }
  // Whether the last report went into the offline queue.
  bool keptOffline() const { return keptOffline_; }

 private:
  static void resetTaskIdSource();

  std::optional<std::string> taskId_;
  plat::Value targetId_, courseId_, unitId_, documentId_, studySecond_;
  std::shared_ptr<CDocumentStatData> documentStatData_;
  bool settlesStudy_ = true;
  bool sentOffline_ = false;
  bool keptOffline_ = false;
};
