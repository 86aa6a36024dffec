/*
 * Describes the offline answer's records as property tables and turns the raw sub-subject list
 * into typed rows. The tables nest by class name: the response's Data is an ExamOfflineInfoList2,
 * whose SubSubjectScoreList holds ExamOfflineInfoList3. Each key must be spelled as in the
 * header's value(...) calls, as nothing but the string links the two.
 */
#include "elearning/exam/screens/ExamInfo/ExamOfflineInfoList.h"

const appfw::ActiveClass& ExamOfflineInfoList3::activeClass() {
  // A function-local static: built at the first call, once even with several threads, and then
  // shared by reference.
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<ExamOfflineInfoList3>(
      "ExamOfflineInfoList3", &appfw::ActiveObject::activeClass(),
      {{"Title", appfw::PropertyKind::Text},
       {"Score", appfw::PropertyKind::Text},
       {"Comment", appfw::PropertyKind::Text}});
  return cls;
}

const appfw::ActiveClass& ExamOfflineInfoList2::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<ExamOfflineInfoList2>(
      "ExamOfflineInfoList2", &appfw::ActiveObject::activeClass(),
      {{"SubSubjectScoreList", appfw::PropertyKind::List, "ExamOfflineInfoList3"},
       {"Title", appfw::PropertyKind::Text},
       {"BeginTime", appfw::PropertyKind::Text},
       {"EndTime", appfw::PropertyKind::Text},
       {"HasCourseHours", appfw::PropertyKind::Number},
       {"IsEnoughHours", appfw::PropertyKind::Number},
       {"SubmitType", appfw::PropertyKind::Number},
       {"UserStatus", appfw::PropertyKind::Number},
       {"PassStatus", appfw::PropertyKind::Number},
       {"Score", appfw::PropertyKind::Text},
       {"PassScore", appfw::PropertyKind::Text},
       {"ScoreType", appfw::PropertyKind::Number},
       {"TotalComment", appfw::PropertyKind::Text},
       {"ServerTime", appfw::PropertyKind::Text}});
  return cls;
}

// Keeps the list's order and leaves out elements that are not ExamOfflineInfoList3, so the rows
// hold no null and may be fewer than the list's elements.
std::vector<std::shared_ptr<ExamOfflineInfoList3>> ExamOfflineInfoList2::subSubjects() const {
  std::vector<std::shared_ptr<ExamOfflineInfoList3>> rows;
  for (const auto& element : SubSubjectScoreList().arrayItems())
    if (auto row = element.as<ExamOfflineInfoList3>()) rows.push_back(std::move(row));
  return rows;
}

const appfw::ActiveClass& ExamOfflineInfoList1::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<ExamOfflineInfoList1>(
      "ExamOfflineInfoList1", &ResponeActiveObject::activeClass(),
      {{"Data", appfw::PropertyKind::Record, "ExamOfflineInfoList2"}});
  return cls;
}
