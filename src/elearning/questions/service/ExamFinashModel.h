#pragma once
// Asks for the certification progress of a catalogue once an exercise is finished
// ("v6/<project>/auth/cataloginfo", form fields "userid", "examid", "courseid"); a new call
// cancels a running one. A success makes `dataLevel1` the answer envelope and `dataLevel2` the
// certification entry, which is absent when the answer carries none (no dictionary with any
// member of an entry). The routine places the server's whole answer under the envelope's Data;
// when the envelope itself has no Detail, the answer's own "Detail" stands in, so the screen can
// hand the text on when no certification came back. A failure changes nothing.
//
// The cache hooks keep `contentArray` per account (object store of EntityExamFinashList2 under
// "<account>,ExamFinashModel"); the call itself only empties it.

#include <memory>
#include <string>
#include <vector>

#include "elearning/questions/service/EntityExamFinashList.h"
#include "elearning/shell/core/BaseModel.h"

class ExamFinashModel : public BaseModel {
 public:
  static constexpr const char* kResponseClass = "EntityExamFinashList1";

  std::string modelClassName() const override { return "ExamFinashModel"; }

  void load() override;
  void getExamFinishWithUid(const plat::Value& uid, const plat::Value& courseId, const plat::Value& examId);
  void ApiRoutine(appfw::Message& message) override;

  std::string getCacheKey() const;
  void saveCache() override;
  void loadCache() override;
  void clearCache() override;

  std::vector<std::shared_ptr<EntityExamFinashList2>>& contentArray() { return contentArray_; }
  const std::shared_ptr<EntityExamFinashList1>& dataLevel1() const { return dataLevel1_; }
  void setDataLevel1(std::shared_ptr<EntityExamFinashList1> data) { dataLevel1_ = std::move(data); }
  const std::shared_ptr<EntityExamFinashList2>& dataLevel2() const { return dataLevel2_; }
  void setDataLevel2(std::shared_ptr<EntityExamFinashList2> data) { dataLevel2_ = std::move(data); }

 private:
  std::vector<std::shared_ptr<EntityExamFinashList2>> contentArray_;
  std::shared_ptr<EntityExamFinashList1> dataLevel1_;
  std::shared_ptr<EntityExamFinashList2> dataLevel2_;
};
