#pragma once
// Fetches the questions of an exam paper in one call ("v5/<project>/<target>/exam/getquestions",
// form fields "unitId" and "examId"). With a list of ids they go into the address as
// "?&questionIds=<last>...&questionIds=<first>" (the service reads them so); without one the
// single `questionId` goes as the form field "questionIds".
//
// Each received question (its markup names lower case) is kept in received order
// (`questionArrs`) and by its id in full decimal (`questionDic`); the questions are stored per
// account and exam (user defaults, under the MD5 of
// "<account>&GetExamModel&<examId>&<unitId>", a dictionary of keyed archives by id). An empty
// list turns the call into a failure and stores nothing.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "elearning/questions/records/CQuestion.h"
#include "elearning/shell/core/BaseModel.h"
#include "platform/base/Value.h"

class GetExamModel : public SinglePageModel {
 public:
  static constexpr const char* kResponseClass = "GetExamRespone";
  using QuestionsById = std::map<std::string, std::shared_ptr<CQuestion>>;

  std::string modelClassName() const override { return "GetExamModel"; }

  void load() override;
  void firstPage() override;
  void ApiRoutine(appfw::Message& message) override;

  std::string getCacheKey() const;
  void saveCache() override;
  // Sets `questionDic` from the store, or to nothing when there is no entry.
  void loadCache() override;

  // The query of a list of ids, as it follows "getquestions?".
  static std::string questionIdQuery(const std::vector<std::string>& ids);

  // Inputs, set before firstPage.
  plat::Value targetId;
  plat::Value unitId;
  plat::Value examId;
  std::optional<std::vector<std::string>> questionIds;
  plat::Value questionId;

  const plat::Value& questionArr() const { return questionArr_; }
  const std::vector<std::shared_ptr<CQuestion>>& questionArrs() const { return questionArrs_; }
  const std::optional<QuestionsById>& questionDic() const { return questionDic_; }

 private:
  plat::Value questionArr_;
  std::vector<std::shared_ptr<CQuestion>> questionArrs_;
  std::optional<QuestionsById> questionDic_;
};
