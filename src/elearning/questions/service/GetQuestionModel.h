#pragma once
// Fetches one question of an exercise ("v3/<project>/<target>/<course>/exercise/questionlist",
// form field "qIds"). The first question received becomes `question`, its markup names lower
// case, and is kept on the device under the MD5 of "GetQuestionModel&<qIds>" as a keyed archive
// in the user defaults (shared by every account: questions are not personal). The question-pack
// download fills the same store one question at a time. An empty list, or a first element that
// is no question, turns the call into a failure and stores nothing.

#include <memory>
#include <string>

#include "elearning/questions/records/CQuestion.h"
#include "elearning/shell/core/BaseModel.h"
#include "platform/base/Value.h"

class GetQuestionModel : public SinglePageModel {
 public:
  static constexpr const char* kResponseClass = "GetQuestionRespone";

  std::string modelClassName() const override { return "GetQuestionModel"; }

  void load() override;
  void firstPage() override;
  void ApiRoutine(appfw::Message& message) override;

  std::string getCacheKey() const;
  // Sets `question` from the store, or to nothing when there is no entry.
  void loadCache() override;
  // Archives `question` (nothing without one).
  void saveCache() override;

  // Inputs, set before firstPage.
  plat::Value targetId;
  plat::Value courseId;
  std::string qIds;  // the id of the one question to fetch

  // The received list of question dictionaries.
  const plat::Value& questionArr() const { return questionArr_; }
  const std::shared_ptr<CQuestion>& question() const { return question_; }
  void setQuestion(std::shared_ptr<CQuestion> question) { question_ = std::move(question); }

 private:
  plat::Value questionArr_;
  std::shared_ptr<CQuestion> question_;
};
