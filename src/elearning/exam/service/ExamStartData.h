#pragma once
// A started exam paper: title, counts, scores, begin time, paper id, description, the learner's
// status and the paper's parts, with the ids and title of the request that started it. From it
// come the inputs of the exam screen: the question ids, the answer-card parts and the info
// dictionary.

#include <memory>
#include <string>
#include <vector>

#include "appframework/ActiveObject.h"
#include "elearning/questions/service/CPaperPart.h"
#include "elearning/shell/core/ResponeActiveObject.h"
#include "platform/base/Value.h"

class ExamStartData : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  const plat::Value& Title() const { return value("Title"); }
  const plat::Value& QuestionCount() const { return value("QuestionCount"); }
  const plat::Value& TotalScore() const { return value("TotalScore"); }
  const plat::Value& BeginTime() const { return value("BeginTime"); }
  const plat::Value& PaperId() const { return value("PaperId"); }
  const plat::Value& Summary() const { return value("Summary"); }
  const plat::Value& UserExamStatus() const { return value("UserExamStatus"); }
  const plat::Value& PaperPart() const { return value("PaperPart"); }
  const plat::Value& targetId() const { return value("targetId"); }
  const plat::Value& unitId() const { return value("unitId"); }
  const plat::Value& examId() const { return value("examId"); }
  const plat::Value& targetExamId() const { return value("targetExamId"); }
  const plat::Value& exerciseTitle() const { return value("exerciseTitle"); }
  const plat::Value& exerciseType() const { return value("exerciseType"); }
  void setTargetId(plat::Value v) { setValue("targetId", std::move(v)); }
  void setUnitId(plat::Value v) { setValue("unitId", std::move(v)); }
  void setExamId(plat::Value v) { setValue("examId", std::move(v)); }
  void setTargetExamId(plat::Value v) { setValue("targetExamId", std::move(v)); }
  void setExerciseTitle(plat::Value v) { setValue("exerciseTitle", std::move(v)); }
  void setExerciseType(plat::Value v) { setValue("exerciseType", std::move(v)); }

  std::vector<std::shared_ptr<CPaperPart>> paperParts() const;
  // Every question id of every part, in order, as decimal text.
  std::vector<std::string> getExamIdArr() const;
  // One new part per paper part (title and summary) holding one new card per question: the id as
  // text, status 0, not marked.
  plat::Value getExamCardArray() const;
  // The exam screen's info dictionary (absent values left out; an absent title and summary are
  // first set to "" on this object): "targetId", "unitId", "examId", "targetExamId", "PaperId",
  // "examTitle", "examInfo", "examType", "BeginTime", "TotalScore", "QuestionCount",
  // "questionIds", "questionCardArr", "PaperPart", "questionMode" and "UserExamStatus".
  plat::Value getExamInfo();
};

class ExamStartRespone : public ResponeActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  const plat::Value& Data() const { return value("Data"); }
};
