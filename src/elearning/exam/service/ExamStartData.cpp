#include "elearning/exam/service/ExamStartData.h"

#include "elearning/questions/records/CQuestionCard.h"
#include "elearning/questions/service/ZUQServicePath.h"

const appfw::ActiveClass& ExamStartData::activeClass() {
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
  std::vector<std::shared_ptr<CPaperPart>> parts;
  for (const auto& element : PaperPart().arrayItems())
    if (auto part = element.as<CPaperPart>()) parts.push_back(std::move(part));
  return parts;
}

std::vector<std::string> ExamStartData::getExamIdArr() const {
  std::vector<std::string> ids;
  for (const auto& part : paperParts())
    for (const auto& id : part->QuestionIds().arrayItems())
      ids.push_back(ZUQServicePath::text(id));
  return ids;
}

plat::Value ExamStartData::getExamCardArray() const {
  plat::Value parts = plat::Value::array();
  for (const auto& part : paperParts()) {
    auto cardPart = std::make_shared<CPaperPart>();
    cardPart->setTitle(part->Title());
    cardPart->setSummary(part->Summary());
    plat::Value cards = plat::Value::array();
    for (const auto& id : part->QuestionIds().arrayItems()) {
      auto card = std::make_shared<CQuestionCard>();
      card->setSub_id(ZUQServicePath::text(id));
      card->setStatus(0);
      card->setHasMarked(false);
      cards.push_back(std::move(card));
    }
    cardPart->setQuestionIds(std::move(cards));
    parts.push_back(std::move(cardPart));
  }
  return parts;
}

plat::Value ExamStartData::getExamInfo() {
  if (exerciseTitle().isNull()) setExerciseTitle("");
  if (Summary().isNull()) setValue("Summary", "");
  plat::Value info = plat::Value::dictionary();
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
  for (auto& id : getExamIdArr())
    ids.push_back(std::move(id));
  info["questionIds"] = std::move(ids);
  info["questionCardArr"] = getExamCardArray();
  put("PaperPart", PaperPart());
  put("questionMode", exerciseType());
  put("UserExamStatus", UserExamStatus());
  return info;
}
