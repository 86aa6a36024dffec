#pragma once
// The courses of a learner's certifications for the certification screen (main service, POST
// "v6/<project>/auth/courselist"): one row per course with how many of its certifications the
// learner obtained. "userid" is always the signed-in account (left out while nobody is signed
// in), "queryuid" the learner whose certifications are shown. A new request supersedes a pending
// one of this class; a success replaces the rows and stores them per account (key
// "<lastLoginAccount>,ThemeAetheListModel", filed under EntityAutheList2); anything else changes
// nothing.

#include <memory>
#include <string>
#include <vector>

#include "elearning/shell/core/BaseModel.h"
#include "elearning/training/model/EntityAutheList.h"

class ThemeAetheListModel : public BaseModel {
 public:
  static constexpr const char* kResponseClass = "EntityAutheList1";

  std::string modelClassName() const override { return "ThemeAetheListModel"; }
  void load() override;

  void getThemeAutheList(const std::string& queryUid);

  std::string getCacheKey() const;
  void saveCache() override;
  void loadCache() override;
  void clearCache() override;

  void ApiRoutine(appfw::Message& message) override;

  const std::vector<std::shared_ptr<EntityAutheList3>>& contentArray() const { return contentArray_; }
  const std::shared_ptr<EntityAutheList1>& dataLevel1() const { return dataLevel1_; }
  const std::shared_ptr<EntityAutheList2>& dataLevel2() const { return dataLevel2_; }

 private:
  std::vector<std::shared_ptr<EntityAutheList3>> contentArray_;
  std::shared_ptr<EntityAutheList1> dataLevel1_;
  std::shared_ptr<EntityAutheList2> dataLevel2_;
};
