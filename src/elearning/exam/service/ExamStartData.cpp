/*
 * Describes a started exam paper as named, typed properties and turns it into plain values for a
 * screen. The question ids and the answer card both start from paperParts(), which hands the raw
 * PaperPart list to CPaperPart, so both are worked out afresh from that one list on each call.
 * getExamInfo() joins them with the single-valued properties in one dictionary.
 */
#include "elearning/exam/service/ExamStartData.h"


const appfw::ActiveClass& ExamStartData::activeClass() {
  // Built on the first call and shared from then on. Each name must match the string that the
  // header's getters and setters pass to value() and setValue(), because the properties are
  // reached by name alone.
  static const appfw::ActiveClass cls =
      appfw::ActiveClass::of<ExamStartData>("ExamStartData", &appfw::ActiveObject::activeClass(),
                                            {{"Title", appfw::PropertyKind::Text},
                                             {"QuestionCount", appfw::PropertyKind::Number},
                                             {"TotalScore", appfw::PropertyKind::Number},
                                             {"BeginTime", appfw::PropertyKind::Text},
                                             {"PaperId", appfw::PropertyKind::Number},
                                             {"Summary", appfw::PropertyKind::Text},
                                             {"UserExamStatus", appfw::PropertyKind::Number},
                                             {"PaperPart", appfw::PropertyKind::List, "CPaperPart"},
                                             {"targetId", appfw::PropertyKind::Text},
                                             {"unitId", appfw::PropertyKind::Text},
                                             {"examId", appfw::PropertyKind::Text},
                                             {"targetExamId", appfw::PropertyKind::Text},
                                             {"exerciseTitle", appfw::PropertyKind::Text},
                                             {"exerciseType", appfw::PropertyKind::Number}});
  return cls;
}

const appfw::ActiveClass& ExamStartRespone::activeClass() {
  static const appfw::ActiveClass cls =
      appfw::ActiveClass::of<ExamStartRespone>("ExamStartRespone", &ResponeActiveObject::activeClass(),
                                               {{"Data", appfw::PropertyKind::Object, "ExamStartData"}});
  return cls;
}

std::vector<std::shared_ptr<CPaperPart>> ExamStartData::paperParts() const {
  return CPaperPart::partsOf(PaperPart());
}

std::vector<std::string> ExamStartData::getExamIdArr() const {
  return CPaperPart::questionIdsOf(paperParts());
}

plat::Value ExamStartData::getExamCardArray() const {
  return CPaperPart::answerCardOf(paperParts(), /*withSummary=*/true, /*withMark=*/true);
}

// Not const, since it can write defaults into this object before it reads the properties.
plat::Value ExamStartData::getExamInfo() {
  if (exerciseTitle().isNull()) setExerciseTitle("");
  if (Summary().isNull()) setValue("Summary", "");
  plat::Value info = plat::Value::dictionary();
  // Leaves the key out for a null value, so a reader must allow for a missing key. "questionIds"
  // bypasses this and is present even when there are no questions, then as an empty array.
  const auto put = [&info](const char* key, const plat::Value& value) {
    if (!value.isNull()) info[key] = value;
  };
  put("targetId", targetId());
  put("unitId", unitId());
  put("examId", examId());
  put("targetExamId", targetExamId());
  put("PaperId", PaperId());
  put("examTitle", Title());
  put("examInfo", Summary());
  put("examType", exerciseType());
  put("BeginTime", BeginTime());
  put("TotalScore", TotalScore());
  put("QuestionCount", QuestionCount());
  plat::Value ids = plat::Value::array();
  // The list is a temporary that lives until the loop ends, so its strings can be moved out.
  for (auto& id : getExamIdArr())
    ids.push_back(std::move(id));
  info["questionIds"] = std::move(ids);
  info["questionCardArr"] = getExamCardArray();
  put("PaperPart", PaperPart());
  // The same value as "examType", given under a second key.
  put("questionMode", exerciseType());
  put("UserExamStatus", UserExamStatus());
  return info;
}
