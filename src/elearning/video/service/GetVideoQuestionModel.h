#pragma once
// Fetches one quiz question of a video ("v3/<project>/<target>/<course>/serial/videoquestionlist",
// form field "qIds") and keeps it on the device as a keyed archive in the user defaults under the
// MD5 of "GetVideoQuestionModel&<qIds>", shared by every account (questions are not personal),
// so the quizzes of a downloaded video work offline. The quiz reads the store first and asks the
// server only for what is missing. Only the first question of an answer is kept; an answer
// without any question (or whose first element is no question) turns the call into a failure.

#include <memory>
#include <string>

#include "elearning/questions/records/CQuestion.h"
#include "elearning/shell/core/BaseModel.h"
#include "platform/base/Value.h"

class GetVideoQuestionModel : public SinglePageModel {
 public:
  static constexpr const char* kResponseClass = "GetVideoQuestionRespone";

  std::string modelClassName() const override { return "GetVideoQuestionModel"; }

  void load() override;
  void firstPage() override;
  void ApiRoutine(appfw::Message& message) override;

  std::string getCacheKey() const;
  // Sets `question` from the store, or to nothing when there is no entry.
  void loadCache() override;
  // Archives `question` (nothing without one).
  void saveCache() override;
  void clearCache() override;

  // Inputs, set before firstPage; the quiz changes qIds before each load.
  plat::Value targetId;
  plat::Value courseId;
  std::string qIds;  // the id of the one question to fetch

  // The received list of question dictionaries.
  const plat::Value& questionArr() const { return questionArr_; }
  const std::shared_ptr<CQuestion>& question() const { return question_; }

 private:
  plat::Value questionArr_;
  std::shared_ptr<CQuestion> question_;
};
