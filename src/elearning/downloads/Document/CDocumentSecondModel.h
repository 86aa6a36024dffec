#pragma once
// Asks the main service for the learner's reading state of a document
// ("v3/<project>/<targetId>/<courseId>/course/userdocument", parameter "documentId") and caches
// it per account (key: digest of "CDocumentSecondModel&<lastLoginAccount>&<documentId>"). A
// failure leaves SecondData as it was.

#include <memory>
#include <string>

#include "elearning/downloads/Document/CDocumentSecondData.h"
#include "elearning/shell/core/BaseModel.h"

class CDocumentSecondModel : public SinglePageModel {
 public:
  static constexpr const char* kResponseClass = "CDocumentSecondDataRespone";

  std::string modelClassName() const override { return "CDocumentSecondModel"; }

  void load() override;
  void GetSecondInfo();
  void firstPage() override { GetSecondInfo(); }
  void ApiRoutine(appfw::Message& message) override;

  std::string getCacheKey() const;
  // SecondData from the cache; nothing cached gives none.
  void loadCache() override;
  void saveCache() override;

  const plat::Value& targetId() const { return targetId_; }
  void setTargetId(plat::Value id) { targetId_ = std::move(id); }
  const plat::Value& courseId() const { return courseId_; }
  void setCourseId(plat::Value id) { courseId_ = std::move(id); }
  const plat::Value& documentId() const { return documentId_; }
  void setDocumentId(plat::Value id) { documentId_ = std::move(id); }

  const std::shared_ptr<CDocumentSecondData>& SecondData() const { return secondData_; }

 private:
  plat::Value targetId_, courseId_, documentId_;
  std::shared_ptr<CDocumentSecondData> secondData_;
};
