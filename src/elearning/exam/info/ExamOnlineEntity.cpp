/*
 * Describes the exam-information answer as two property tables, one for the record and one for the
 * envelope around it. The header's accessors read values by these same names, so a name has to be
 * spelled alike in both places, "CurrnetScore" included.
 */
#include "elearning/exam/info/ExamOnlineEntity.h"

const appfw::ActiveClass& ExamOnlineEntity::activeClass() {
  // A local static is built on the first call and lives until the program ends, so the returned
  // reference stays valid and later calls build nothing.
  static const appfw::ActiveClass cls =
      appfw::ActiveClass::of<ExamOnlineEntity>("ExamOnlineEntity", &appfw::ActiveObject::activeClass(),
                                               {{"Title", appfw::PropertyKind::Text},
                                                {"CanResitTimes", appfw::PropertyKind::Number},
                                                {"LastScore", appfw::PropertyKind::Text},
                                                {"BestScore", appfw::PropertyKind::Text},
                                                {"CurrnetScore", appfw::PropertyKind::Text},
                                                {"LimitSeconds", appfw::PropertyKind::Number},
                                                {"PassScore", appfw::PropertyKind::NumberText},
                                                {"Mode", appfw::PropertyKind::Number},
                                                {"BeginTime", appfw::PropertyKind::Text},
                                                {"EndTime", appfw::PropertyKind::Text},
                                                {"HasCourseHours", appfw::PropertyKind::Number},
                                                {"IsEnoughHours", appfw::PropertyKind::Number},
                                                {"UserStatus", appfw::PropertyKind::Number},
                                                {"ServerTime", appfw::PropertyKind::Text},
                                                {"ExamRankStatus", appfw::PropertyKind::Number}});
  return cls;
}

const appfw::ActiveClass& ExamOnlineData::activeClass() {
  // The third item names the class of the nested record; it has to equal the name given to
  // ExamOnlineEntity's own table above.
  static const appfw::ActiveClass cls =
      appfw::ActiveClass::of<ExamOnlineData>("ExamOnlineData", &ResponeActiveObject::activeClass(),
                                             {{"Data", appfw::PropertyKind::Record, "ExamOnlineEntity"}});
  return cls;
}
