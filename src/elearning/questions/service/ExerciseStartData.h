#pragma once
// A started exercise attempt: its serial id, the paper's parts and the exercise description,
// with the ids, title and mode of the request that started it. From it come the inputs of the
// answering screen: the question ids, the answer-card parts and the screen's info dictionary.

#include <memory>
#include <string>
#include <vector>

#include "appframework/ActiveObject.h"
#include "elearning/questions/service/CPaperPart.h"
#include "elearning/shell/core/ResponeActiveObject.h"
#include "platform/base/Value.h"

class ExerciseStartData : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  const plat::Value& SerialId() const { return value("SerialId"); }
  const plat::Value& PaperPart() const { return value("PaperPart"); }
  const plat::Value& Summary() const { return value("Summary"); }
  const plat::Value& LastStatus() const { return value("LastStatus"); }
  const plat::Value& LastUserResult() const { return value("LastUserResult"); }
  const plat::Value& isStart() const { return value("isStart"); }
  const plat::Value& targetId() const { return value("targetId"); }
  const plat::Value& courseId() const { return value("courseId"); }
  const plat::Value& catalogId() const { return value("catalogId"); }
  const plat::Value& unitResourceId() const { return value("unitResourceId"); }
  const plat::Value& exerciseType() const { return value("exerciseType"); }
  const plat::Value& exerciseTitle() const { return value("exerciseTitle"); }
  void setIsStart(plat::Value v) { setValue("isStart", std::move(v)); }
  void setTargetId(plat::Value v) { setValue("targetId", std::move(v)); }
  void setCourseId(plat::Value v) { setValue("courseId", std::move(v)); }
  void setCatalogId(plat::Value v) { setValue("catalogId", std::move(v)); }
  void setUnitResourceId(plat::Value v) { setValue("unitResourceId", std::move(v)); }
  void setExerciseType(plat::Value v) { setValue("exerciseType", std::move(v)); }
  void setExerciseTitle(plat::Value v) { setValue("exerciseTitle", std::move(v)); }

  // The parts of the paper in order (elements that are not parts are skipped).
  std::vector<std::shared_ptr<CPaperPart>> paperParts() const;
  // Every question id of every part, in order, as decimal text.
  std::vector<std::string> getQuestionIdArr() const;
  // One new part per paper part (its title only) holding one new card per question: the id as
  // text, status 0.
  plat::Value getQuestionCardArray() const;
  // The answering screen's info dictionary (absent values left out; an absent title and summary
  // are first set to "" on this object): "targetId", "courseId", "catalogId", "resourceId",
  // "examId" (the serial id), "examTitle", "examInfo", "examType", "questionIds",
  // "questionCardArr" and "questionMode" (4 to answer, 2 to view the analysis).
  plat::Value getAnswerInfo();
};

class ExerciseStartRespone : public ResponeActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  const plat::Value& Data() const { return value("Data"); }
};
