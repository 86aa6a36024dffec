/*
 * Registers the record of one saved answer and the response that carries a list of such records.
 */
#include "elearning/questions/service/SaveAnswerData.h"

const appfw::ActiveClass& SaveAnswerData::activeClass() {
  static const appfw::ActiveClass cls =
      appfw::ActiveClass::of<SaveAnswerData>("SaveAnswerData", &appfw::ActiveObject::activeClass(),
                                             {{"QuestionId", appfw::PropertyKind::NumberText},
                                              {"AnswerTime", appfw::PropertyKind::Text},
                                              {"Answers", appfw::PropertyKind::List}});
  return cls;
}

// "Data" names its element class, which is what lets SaveAnswerModel take the first element as a
// SaveAnswerData.
const appfw::ActiveClass& SaveAnswerRespone::activeClass() {
  static const appfw::ActiveClass cls =
      appfw::ActiveClass::of<SaveAnswerRespone>("SaveAnswerRespone", &ResponeActiveObject::activeClass(),
                                                {{"Data", appfw::PropertyKind::List, "SaveAnswerData"}});
  return cls;
}
