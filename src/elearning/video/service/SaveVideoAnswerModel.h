#pragma once
// Saves the learner's final answer to one quiz question of a video
// ("v3/<project>/<target>/<course>/course/savevideoanswer?accessToken=<token>", the token
// percent-encoded; trace lines leave it out) with the JSON body
//   {"serialId", "platCode", "userAnswers": [{"questionId", "costSecond", "answers"}]}
// members in that order, a missing value leaving out its own member only.
//
// Every save is a call of its own: a new save never cancels an earlier one (of this quiz or of an
// exercise, which answers with the same response class), and the model keeps itself alive until
// its call has ended, so an answer given just before the quiz closes still reaches the server.

#include <memory>
#include <string>

#include "elearning/questions/service/SaveAnswerData.h"
#include "elearning/shell/core/BaseModel.h"
#include "platform/base/Value.h"

class SaveVideoAnswerModel : public SinglePageModel {
 public:
  static constexpr const char* kResponseClass = "SaveAnswerRespone";

  std::string modelClassName() const override { return "SaveVideoAnswerModel"; }

  void load() override;
  void firstPage() override;
  void ApiRoutine(appfw::Message& message) override;

  // The body of the save as it is set on the routine.
  std::string answerBody() const;

  // Inputs, set before firstPage.
  plat::Value targetId;
  plat::Value courseId;
  plat::Value serialId;     // the video's quiz series
  plat::Value questionId;   // text
  plat::Value costSeconds;  // seconds spent on the question
  plat::Value answers;      // the chosen answers as the quiz builds them

  const plat::Value& saveAnswerDataArr() const { return saveAnswerDataArr_; }
  const std::shared_ptr<SaveAnswerData>& saveAnswerData() const { return saveAnswerData_; }

 private:
  plat::Value saveAnswerDataArr_;
  std::shared_ptr<SaveAnswerData> saveAnswerData_;
};
