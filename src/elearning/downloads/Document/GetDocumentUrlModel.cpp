/*
 * Queries a document's play data, completes it with the model's own context and moves it to and
 * from the object store. The context setters have to run before the reply arrives, because the
 * reply handler copies their values at that moment.
 */
#include "elearning/downloads/Document/GetDocumentUrlModel.h"

#include "appframework/ObjectStore.h"
#include "elearning/downloads/Document/GetDocumentUrlRespone.h"
#include "elearning/shell/core/AppConfig.h"
#include "foundation/ZXUWriteAnswer.h"

void GetDocumentUrlModel::load() {
  setEntityClassLevel1(kResponseClass);
}

void GetDocumentUrlModel::firstPage() {
  ::ApiRoutine::cancel_ByClassName(std::string(kResponseClass));
  auto routine = ::ApiRoutine::create(shared_from_this());
  routine->setHttpBaseUrl(AppConfig::shareInstance()->httpUrlBaseDocument);
  routine->request()->addParam(documentId_, "document_id");
  routine->send_url(kPath, std::string(kResponseClass));
}

void GetDocumentUrlModel::ApiRoutine(appfw::Message& message) {
  auto* routine = ownRoutine(message);
  if (!routine || !routine->succeed()) return;
  // Added once the reply is in, so the two flags reach the observers of this routine but were no
  // part of the query sent.
  routine->request()->addParam(isGetVideodDocumentRequest_, "isGetVideodDocumentRequest");
  routine->request()->addParam(isDownloadTaskRequest_, "isDownloadTaskRequest");
  const auto response = std::dynamic_pointer_cast<GetDocumentUrlRespone>(routine->respone());
  documentData_ = response ? response->Data() : nullptr;
  if (!documentData_) return;
  // The context becomes part of the data so that it is cached with it: a screen that later has
  // only the document id can read target, course and catalog back.
  documentData_->setValue("documentId", documentId_);
  documentData_->setValue("targetId", targetId_);
  documentData_->setValue("courseId", courseId_);
  documentData_->setValue("catalogId", catalogId_);
  documentData_->setValue("videoPlayInfo", videoPlayInfo_);
}

std::string GetDocumentUrlModel::getCacheKey() const {
  return cacheKeyOf({modelClassName(), documentId_.isNull() ? "(null)" : documentId_.stringValue()});
}

void GetDocumentUrlModel::loadCache() {
  documentData_ = appfw::ObjectStore::readObject<CDocumentData>(getCacheKey());
}

void GetDocumentUrlModel::saveCache() {
  ZXU_LOG_IF_UNWRITTEN(appfw::ObjectStore::saveObject(documentData_, getCacheKey()));
}
