/*
 * Sends one study-time report per firstPage call and settles its outcome in ApiRoutine. What
 * firstPage notes at sending, the network state and the seconds, decides there whether a failed
 * report may go to the offline queue. The task id source is shared by all instances of the model.
 */
#include "elearning/downloads/Document/SaveDocumentStatModel.h"

#include "appframework/NetworkStatus.h"
#include "elearning/downloads/Document/CoursePath.h"
#include "elearning/downloads/OfflineDataManage/OfflineDataManage.h"
#include "elearning/downloads/OfflineDataManage/StudyReportKeeper.h"
#include "platform/base/ResetRegistry.h"

namespace {

SaveDocumentStatModel::TaskIdSource& taskIdSource() {
  static SaveDocumentStatModel::TaskIdSource source;
  return source;
}

}  // namespace

void SaveDocumentStatModel::setLinkinTaskIdSource(TaskIdSource source) {
  // The registry entry lets a reset drop the installed source again.
  taskIdSource() = std::move(source);
  plat::ResetRegistry::addOnce<&SaveDocumentStatModel::resetTaskIdSource>();
}

void SaveDocumentStatModel::resetTaskIdSource() {
  taskIdSource() = nullptr;
}

void SaveDocumentStatModel::load() {
  setEntityClassLevel1(kResponseClass);
}

void SaveDocumentStatModel::firstPage() {
  ::ApiRoutine::cancel_ByClassName(std::string(kResponseClass));
  // The leading colons are needed because the member function ApiRoutine hides the class of that
  // name.
  auto routine = ::ApiRoutine::create(shared_from_this());
  const auto& request = routine->request();
  request->addParam(documentId_, "documentId");
  request->addParam(studySecond_, "seconds");
  const auto& source = taskIdSource();
  taskId_ = source ? source() : std::nullopt;
  if (taskId_) request->addParam(*taskId_, "taskId");
  // Noted at sending, since the network may be back by the time the failure arrives.
  sentOffline_ = appfw::NetworkStatus::currentStatus() == appfw::NetworkStatus::kNone;
  keptOffline_ = false;
  // A report the service took but whose answer was lost is kept and goes again: both are one.
  OfflineDataObject::giveRecordKey(*routine);
  routine->send_url(coursePath(targetId_, courseId_, "documentstat"), std::string(kResponseClass));
  StudyReportKeeper::keep(std::static_pointer_cast<appfw::Model>(shared_from_this()), routine);
}

void SaveDocumentStatModel::ApiRoutine(appfw::Message& message) {
  auto* routine = ownRoutine(message);
  if (!routine) return;
  // The seconds are checked first, so an empty report never reaches the queue.
  if (routine->failed() && studySecond_.integerValue() > 0 &&
      OfflineDataManage::keepFailedStudyReport(*routine, sentOffline_)) {
    keptOffline_ = true;
    routine->setSucceed();
    routine->cancel();
  } else if (routine->succeed()) {
    // A kept report does not come here, so documentStatData_ stays as it was.
    const auto response = std::dynamic_pointer_cast<SaveDocumentStatRespone>(routine->respone());
    documentStatData_ = response ? response->Data() : nullptr;
  }
  if (!routine->sending()) StudyReportKeeper::releaseFinishedLater();
}
