#pragma once
// The FAQ search among answered questions of the current study target ("v6/<project>/<target>/
// quiz/searchreplylist", POST with "pageIndex" 0, "pageSize" 3 and "keyword"): always the first
// three matches. Searches run side by side; each success replaces the matches.

#include <memory>
#include <string>
#include <vector>

#include "elearning/qa/model/EntityFAQSearch1.h"
#include "elearning/shell/core/BaseModel.h"

class RZFAQSearchModel : public BaseModel {
 public:
  static constexpr const char* kResponseClass = "EntityFAQSearch1";

  std::string modelClassName() const override { return "RZFAQSearchModel"; }

  // The course is not part of the search.
  // Sends nothing and answers false for a text longer than a question may be (TextLimit).
  bool requestFaqSearch(const std::string& keyword, const plat::Value& course = plat::Value());
  void ApiRoutine(appfw::Message& message) override;

  const std::vector<std::shared_ptr<EntityFAQSearch3>>& searchReplyArray() const { return searchReplyArray_; }
  const std::shared_ptr<EntityFAQSearch1>& dataLevel1() const { return dataLevel1_; }
  const std::shared_ptr<EntityFAQSearch2>& dataLevel2() const { return dataLevel2_; }

 protected:
  // A search asks for the first matches only: every answer is the list's first page.
  bool answersFirstPage(const ::ApiRoutine& /*routine*/) const override { return true; }

 private:
  std::vector<std::shared_ptr<EntityFAQSearch3>> searchReplyArray_;
  std::shared_ptr<EntityFAQSearch1> dataLevel1_;
  std::shared_ptr<EntityFAQSearch2> dataLevel2_;
};
