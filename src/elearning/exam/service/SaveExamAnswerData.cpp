/*
 * Describes the answer to a save as a list of typed entries, tied together by the class name
 * "SaveExamAnswerData" in the declaration of Data.
 */
#include "elearning/exam/service/SaveExamAnswerData.h"

const appfw::ActiveClass& SaveExamAnswerData::activeClass() {
  // QuestionId is declared as NumberText, unlike AnswerTime, which is plain Text. The names must
  // equal those used by the header's getters.
  static const appfw::ActiveClass cls =
      appfw::ActiveClass::of<SaveExamAnswerData>("SaveExamAnswerData", &appfw::ActiveObject::activeClass(),
                                                 {{"QuestionId", appfw::PropertyKind::NumberText},
                                                  {"AnswerTime", appfw::PropertyKind::Text},
                                                  {"Answers", appfw::PropertyKind::List}});
  return cls;
}

const appfw::ActiveClass& SaveExamAnswerRespone::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<SaveExamAnswerRespone>(
      "SaveExamAnswerRespone", &ResponeActiveObject::activeClass(),
      {{"Data", appfw::PropertyKind::List, "SaveExamAnswerData"}});
  return cls;
}
