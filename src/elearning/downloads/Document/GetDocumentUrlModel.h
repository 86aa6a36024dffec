#pragma once
// Asks the document service for a document's play data ("v2/cloud/document/query" on the
// document base address, parameter "document_id"). On success the model echoes what the reply
// was wanted for into the routine's request parameters ("isGetVideodDocumentRequest",
// "isDownloadTaskRequest", Boolean numbers) so that its observers, which get the same routine
// next, can tell; it copies its context (documentId, targetId, courseId, catalogId,
// videoPlayInfo) into the data and caches it. The cache is per document and shared by every
// account on the device (key: digest of "GetDocumentUrlModel&<documentId>"). A failure leaves
// documentData as it was.

#include <memory>
#include <string>

#include "elearning/downloads/Document/CDocumentData.h"
#include "elearning/shell/core/BaseModel.h"

class GetDocumentUrlModel : public SinglePageModel {
 public:
  static constexpr const char* kResponseClass = "GetDocumentUrlRespone";
  static constexpr const char* kPath = "v2/cloud/document/query";

  std::string modelClassName() const override { return "GetDocumentUrlModel"; }

  void load() override;
  void firstPage() override;
  void ApiRoutine(appfw::Message& message) override;

  std::string getCacheKey() const;
  // documentData from the cache; nothing cached gives none.
  void loadCache() override;
  void saveCache() override;

  // Numbers (null when unset; an unset one is not sent).
  const plat::Value& targetId() const { return targetId_; }
  void setTargetId(plat::Value id) { targetId_ = std::move(id); }
  const plat::Value& courseId() const { return courseId_; }
  void setCourseId(plat::Value id) { courseId_ = std::move(id); }
  const plat::Value& catalogId() const { return catalogId_; }
  void setCatalogId(plat::Value id) { catalogId_ = std::move(id); }
  const plat::Value& documentId() const { return documentId_; }
  void setDocumentId(plat::Value id) { documentId_ = std::move(id); }
  const std::string& documentTitle() const { return documentTitle_; }
  void setDocumentTitle(std::string title) { documentTitle_ = std::move(title); }
  bool isDownloadTaskRequest() const { return isDownloadTaskRequest_; }
  void setIsDownloadTaskRequest(bool on) { isDownloadTaskRequest_ = on; }
  bool isGetVideodDocumentRequest() const { return isGetVideodDocumentRequest_; }
  void setIsGetVideodDocumentRequest(bool on) { isGetVideodDocumentRequest_ = on; }
  // A dictionary, or null.
  const plat::Value& videoPlayInfo() const { return videoPlayInfo_; }
  void setVideoPlayInfo(plat::Value info) { videoPlayInfo_ = std::move(info); }

  const std::shared_ptr<CDocumentData>& documentData() const { return documentData_; }

 private:
  plat::Value targetId_, courseId_, catalogId_, documentId_;
  std::string documentTitle_;
  bool isDownloadTaskRequest_ = false;
  bool isGetVideodDocumentRequest_ = false;
  plat::Value videoPlayInfo_;
  std::shared_ptr<CDocumentData> documentData_;
};
