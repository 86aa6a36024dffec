/*
 * Gives typed names to records that keep their fields as keyed values: each getter looks its key
 * up and hands back the stored value, which may be null, so users check isNull or turn it into
 * text first. activeClass describes the type, and objectClass gives the same description through a
 * base pointer.
 */
#pragma once
// The answer of the offline exam information call: the response object (ExamOfflineInfoList1,
// its Data a dictionary with the normalised keys), the exam it describes (ExamOfflineInfoList2)
// and one sub-subject's result (ExamOfflineInfoList3).

#include <vector>

#include "appframework/ActiveObject.h"
#include "elearning/shell/core/ResponeActiveObject.h"

class ExamOfflineInfoList3 : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  const plat::Value& Title() const { return value("Title"); }
  const plat::Value& Score() const { return value("Score"); }
  const plat::Value& Comment() const { return value("Comment"); }
};

class ExamOfflineInfoList2 : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  const plat::Value& SubSubjectScoreList() const { return value("SubSubjectScoreList"); }
  const plat::Value& Title() const { return value("Title"); }
  const plat::Value& BeginTime() const { return value("BeginTime"); }
  const plat::Value& EndTime() const { return value("EndTime"); }
  const plat::Value& HasCourseHours() const { return value("HasCourseHours"); }
  const plat::Value& IsEnoughHours() const { return value("IsEnoughHours"); }
  // -1 and 1 mean an exam taken offline, 0 one on the computer; with -1 the result page shows the
  // pass mark instead of comments or sub-subject rows.
  const plat::Value& SubmitType() const { return value("SubmitType"); }
  // 3 shows the result, 2 waits for marking, 0 and 1 show the countdown while the exam is open.
  const plat::Value& UserStatus() const { return value("UserStatus"); }
  const plat::Value& PassStatus() const { return value("PassStatus"); }
  const plat::Value& Score() const { return value("Score"); }
  const plat::Value& PassScore() const { return value("PassScore"); }
  const plat::Value& ScoreType() const { return value("ScoreType"); }
  const plat::Value& TotalComment() const { return value("TotalComment"); }
  // BeginTime and EndTime are measured against this time.
  const plat::Value& ServerTime() const { return value("ServerTime"); }

  std::vector<std::shared_ptr<ExamOfflineInfoList3>> subSubjects() const;
};

class ExamOfflineInfoList1 : public ResponeActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  const plat::Value& Data() const { return value("Data"); }
};
