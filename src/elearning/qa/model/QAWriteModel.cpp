/*
 * Sends the question-and-answer writes. Each public method checks its input where there is a limit
 * to keep, builds path and parameters, and hands both to sendWrite. That method relies on the
 * answer class named in load, so load has to run first.
 */
#include "elearning/qa/model/QAWriteModel.h"

#include "elearning/qa/model/QAPath.h"
#include "elearning/shell/ui/TextLimit.h"

// The cancel comes before the new routine is created, so it can't catch the write being sent. The
// same class name ends the old write and types the new answer.
void QAWriteModel::sendWrite(const std::string& path,
                             const std::vector<std::pair<std::string, plat::Value>>& params) {
  ::ApiRoutine::cancel_ByClassName(entityClassLevel1());
  auto routine = ::ApiRoutine::create(shared_from_this());
  for (const auto& [name, value] : params)
    routine->request()->addParam(value, name);
  routine->send_url(path, entityClassLevel1());
}

bool MYQACreateModel::CreateQuizData(const plat::Value& catalogId, const std::string& content,
                                     const plat::Value& courseId,
                                     const std::optional<std::string>& inTargetId) {
  // The course id lands in the signed path: only a plain id may go there.
  const std::string course = courseId.stringValue();
  if (!QAPath::isDecimalId(course) ||
      TextLimit::refused(shared_from_this(), content, TextLimit::Kind::Question, entityClassLevel1()))
    return false;
  // An absent target or "0" falls back to the current study target; a given "7" is used as it
  // stands.
  const std::string target =
      inTargetId && *inTargetId != "0" ? *inTargetId : std::to_string(QAPath::currentStudyTarget());
  std::vector<std::pair<std::string, plat::Value>> params = {{"catalogId", catalogId}, {"content", content}};
  // Compared as a number after the fallback, so a given 2 and a current target of 2 take the same
  // branch. For course 15 the path then ends in "/0/15/quiz/create", with 0 in the target's place.
  if (plat::Value(target).integerValue() == 2) {
    params.emplace_back("targetType", "other");
    sendWrite("v6/" + QAPath::project() + "/0/" + course + "/quiz/create", params);
  } else {
    sendWrite("v3/" + QAPath::project() + "/" + QAPath::segment(target) + "/" + course + "/quiz/create",
              params);
  }
  return true;
}

bool PursueQuizModel::PursueQuizData(const plat::Value& quizId, const std::string& content) {
  if (TextLimit::refused(shared_from_this(), content, TextLimit::Kind::Answer, entityClassLevel1()))
    return false;
  sendWrite("v1/" + QAPath::project() + "/quiz/pursuecreate", {{"quizId", quizId}, {"content", content}});
  return true;
}

// Just the exact text "true" selects the answer limit; other values are measured as a question,
// and isReply is sent on unchanged.
bool QAChangeModel::changeData(const plat::Value& id, const std::string& content,
                               const std::string& isReply) {
  // A reply is an answer's text; a question keeps a question's limit.
  if (TextLimit::refused(shared_from_this(), content,
                         isReply == "true" ? TextLimit::Kind::Answer : TextLimit::Kind::Question,
                         entityClassLevel1()))
    return false;
  sendWrite("v3/" + QAPath::project() + "/quiz/update",
            {{"id", id}, {"content", content}, {"isReply", isReply}});
  return true;
}

void QADeleteModel::deleteData(const plat::Value& id, const std::string& isReply) {
  sendWrite("v3/" + QAPath::project() + "/quiz/delete", {{"id", id}, {"isReply", isReply}});
}
