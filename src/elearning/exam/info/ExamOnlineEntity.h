#pragma once
// What the server tells about one online exam before it is taken: title, attempts left, the last,
// best and current scores (texts; a negative last score means none), the time limit, the pass
// line, mode, opening and closing times, the course-hours requirement, the learner's status
// (0 not taken, 1 in progress, 2 waiting for marking, 3 finished), the server's own time and
// whether the ranking may be shown.

#include "appframework/ActiveObject.h"
#include "elearning/shell/core/ResponeActiveObject.h"

class ExamOnlineEntity : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  const plat::Value& Title() const { return value("Title"); }
  const plat::Value& CanResitTimes() const { return value("CanResitTimes"); }
  const plat::Value& LastScore() const { return value("LastScore"); }
  const plat::Value& BestScore() const { return value("BestScore"); }
  const plat::Value& CurrnetScore() const { return value("CurrnetScore"); }
  const plat::Value& LimitSeconds() const { return value("LimitSeconds"); }
  const plat::Value& PassScore() const { return value("PassScore"); }
  const plat::Value& Mode() const { return value("Mode"); }
  const plat::Value& BeginTime() const { return value("BeginTime"); }
  const plat::Value& EndTime() const { return value("EndTime"); }
  const plat::Value& HasCourseHours() const { return value("HasCourseHours"); }
  const plat::Value& IsEnoughHours() const { return value("IsEnoughHours"); }
  const plat::Value& UserStatus() const { return value("UserStatus"); }
  const plat::Value& ServerTime() const { return value("ServerTime"); }
  const plat::Value& ExamRankStatus() const { return value("ExamRankStatus"); }
  void setPassScore(plat::Value v) { setValue("PassScore", std::move(v)); }
};

// The answer of the exam-information call: the information object under "Data".
class ExamOnlineData : public ResponeActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  const plat::Value& Data() const { return value("Data"); }
};
