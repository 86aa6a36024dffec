#pragma once
// Saves the learner's answer to one question of an attempt
// ("v3/<project>/<target>/<course>/exercise/savebatch?serial_id=<serial id, lower case>") with
// the JSON body [{"questionId", "costSecond", "answers"}] (absent members left out).
//
// A new save supersedes an unfinished save of the same question only, which is cancelled; saves
// of other questions still go out, so no recorded answer is dropped because the learner moved on
// quickly. ExerciseFinishModel waits for them.

#include <memory>
#include <string>

#include "elearning/questions/service/SaveAnswerData.h"
#include "elearning/shell/core/BaseModel.h"
#include "platform/base/Value.h"

class SaveAnswerModel : public SinglePageModel {
 public:
  static constexpr const char* kResponseClass = "SaveAnswerRespone";

  std::string modelClassName() const override { return "SaveAnswerModel"; }

  void load() override;
  void firstPage() override;
  void ApiRoutine(appfw::Message& message) override;

  // The body of the save as it is set on the routine.
  std::string answerBody() const;

  // Inputs, set before firstPage.
  plat::Value targetId;
  plat::Value courseId;
  std::string serialId;  // kept in lower case once the save was sent
  plat::Value questionId;
  plat::Value costSeconds;  // seconds spent on the question
  plat::Value answers;      // the answer list (texts)

  const plat::Value& saveAnswerDataArr() const { return saveAnswerDataArr_; }
  const std::shared_ptr<SaveAnswerData>& saveAnswerData() const { return saveAnswerData_; }

 private:
  void cancelSupersededSaves() const;

  plat::Value saveAnswerDataArr_;
  std::shared_ptr<SaveAnswerData> saveAnswerData_;
};
