#include "elearning/downloads/Document/SaveDocumentStatModel.h"

#include "elearning/downloads/Document/CoursePath.h"
#include "platform/base/ResetRegistry.h"

namespace {

SaveDocumentStatModel::TaskIdSource& taskIdSource() {
  static SaveDocumentStatModel::TaskIdSource source;
  return source;
}

}  // namespace

void SaveDocumentStatModel::setLinkinTaskIdSource(TaskIdSource source) {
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
  auto routine = ::ApiRoutine::create(shared_from_this());
  const auto& request = routine->request();
  request->addParam(documentId_, "documentId");
  request->addParam(studySecond_, "seconds");
  const auto& source = taskIdSource();
  taskId_ = source ? source() : std::nullopt;
  if (taskId_) request->addParam(*taskId_, "taskId");
  routine->send_url(coursePath(targetId_, courseId_, "documentstat"), std::string(kResponseClass));
}

void SaveDocumentStatModel::ApiRoutine(appfw::Message& message) {
  auto* routine = ownRoutine(message);
  if (!routine || !routine->succeed()) return;
  const auto response = std::dynamic_pointer_cast<SaveDocumentStatRespone>(routine->respone());
  documentStatData_ = response ? response->Data() : nullptr;
}
