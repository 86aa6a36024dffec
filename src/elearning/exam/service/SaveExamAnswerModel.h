#pragma once
// Saves every answer of an exam in one call
// ("v5/<project>/<target>/exam/saveanswers?unitId=..&examId=..&paperId=..") with the JSON body
// [{"questionId", "costSecond", "answers"}, ...], one object per entry of `answersDic`. Of each
// answer list (pairs of answer and verdict) the answer of every whole pair is sent: anything but
// a non-empty text as "", "Correct" as "对", "Wrong" as "错". A question without recorded
// seconds goes without "costSecond".

#include <string>

#include "elearning/exam/service/SaveExamAnswerData.h"
#include "elearning/shell/core/BaseModel.h"
#include "platform/base/Value.h"

class SaveExamAnswerModel : public SinglePageModel {
 public:
  static constexpr const char* kResponseClass = "SaveExamAnswerRespone";

  std::string modelClassName() const override { return "SaveExamAnswerModel"; }

  void load() override;
  void firstPage() override;
  void ApiRoutine(appfw::Message& message) override;

  // The body of the save as it is set on the routine.
  std::string answerBody() const;

  // Inputs, set before firstPage.
  plat::Value targetId;
  plat::Value unitId;
  plat::Value examId;
  plat::Value paperId;
  plat::Value answersDic;      // question id text -> answer list
  plat::Value answersSeconds;  // question id text -> seconds

  const plat::Value& saveAnswerDataArr() const { return saveAnswerDataArr_; }

 private:
  plat::Value saveAnswerDataArr_;
};
