/*
 * Describes the started attempt to the object framework and converts it into the inputs of the
 * answering screen. The ids and the answer cards both derive from paperParts(), while
 * getAnswerInfo gathers them with the request's ids, title and mode. ExerciseStartModel must have
 * set those request values before getAnswerInfo is called.
 */
#include "elearning/questions/service/ExerciseStartData.h"


// The names from isStart onwards are set by ExerciseStartModel from its request. They are
// registered like the server's members so that the stored copy can carry them too.
const appfw::ActiveClass& ExerciseStartData::activeClass() {
  static const appfw::ActiveClass cls =
      appfw::ActiveClass::of<ExerciseStartData>("ExerciseStartData", &appfw::ActiveObject::activeClass(),
                                                {{"SerialId", appfw::PropertyKind::Text},
                                                 {"PaperPart", appfw::PropertyKind::List, "CPaperPart"},
                                                 {"Summary", appfw::PropertyKind::Text},
                                                 {"LastStatus", appfw::PropertyKind::Number},
                                                 {"LastUserResult", appfw::PropertyKind::List},
                                                 {"isStart", appfw::PropertyKind::Number},
                                                 {"targetId", appfw::PropertyKind::Number},
                                                 {"courseId", appfw::PropertyKind::Number},
                                                 {"catalogId", appfw::PropertyKind::Number},
                                                 {"unitResourceId", appfw::PropertyKind::Number},
                                                 {"exerciseType", appfw::PropertyKind::Number},
                                                 {"exerciseTitle", appfw::PropertyKind::Text}});
  return cls;
}

const appfw::ActiveClass& ExerciseStartRespone::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<ExerciseStartRespone>(
      "ExerciseStartRespone", &ResponeActiveObject::activeClass(),
      {{"Data", appfw::PropertyKind::Object, "ExerciseStartData"}});
  return cls;
}

// Converts the raw PaperPart value on each call and keeps no result, so callers that need the
// parts repeatedly should hold on to the returned vector.
std::vector<std::shared_ptr<CPaperPart>> ExerciseStartData::paperParts() const {
  return CPaperPart::partsOf(PaperPart());
}

std::vector<std::string> ExerciseStartData::getQuestionIdArr() const {
  return CPaperPart::questionIdsOf(paperParts());
}

// Both flags are off, so the new parts carry neither summary nor mark.
plat::Value ExerciseStartData::getQuestionCardArray() const {
  return CPaperPart::answerCardOf(paperParts(), /*withSummary=*/false, /*withMark=*/false);
}

// Not const, because it may fill in the title and summary on this object. A copy stored after this
// call therefore holds "" where the value was absent before.
plat::Value ExerciseStartData::getAnswerInfo() {
  // Must come before the put calls: put drops null values, so without these defaults "examTitle"
  // and "examInfo" would be missing from the dictionary.
  if (exerciseTitle().isNull()) setExerciseTitle("");
  if (Summary().isNull()) setValue("Summary", "");
  plat::Value info = plat::Value::dictionary();
  const auto put = [&info](const char* key, const plat::Value& value) {
    if (!value.isNull()) info[key] = value;
  };
  put("targetId", targetId());
  put("courseId", courseId());
  put("catalogId", catalogId());
  // Two values change name on the way: unitResourceId goes out as "resourceId" and SerialId as
  // "examId".
  put("resourceId", unitResourceId());
  put("examId", SerialId());
  put("examTitle", exerciseTitle());
  put("examInfo", Summary());
  put("examType", exerciseType());
  plat::Value ids = plat::Value::array();
  for (auto& id : getQuestionIdArr())
    ids.push_back(std::move(id));
  // Set directly rather than through put, so the key is present even for a paper without
  // questions, with an empty array.
  info["questionIds"] = std::move(ids);
  info["questionCardArr"] = getQuestionCardArray();
  // The mode follows the flag of the request, not LastStatus: a true isStart gives 4, a false one
  // gives 2.
  info["questionMode"] = isStart().boolValue() ? 4 : 2;
  return info;
}
