#pragma once
// An exercise answer as the exercise screens save it: the learner's choices for one question of
// an attempt, with the seconds it took him. The e-learning tests hand attempts in through it.

#include <string>
#include <vector>

#include "elearning/questions/service/SaveAnswerModel.h"
#include "platform/base/Value.h"

inline void fillExerciseAnswer(SaveAnswerModel& save, long long targetId, long long courseId,
                               const std::string& serialId, long long questionId,
                               const std::vector<std::string>& choices) {
  save.targetId = plat::Value(targetId);
  save.courseId = plat::Value(courseId);
  save.serialId = serialId;
  save.questionId = plat::Value(questionId);
  save.costSeconds = plat::Value(12);
  plat::Value list = plat::Value::array();
  for (const auto& choice : choices)
    list.push_back(plat::Value(choice));
  save.answers = list;
}
