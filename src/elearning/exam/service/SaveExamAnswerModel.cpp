/*
 * Sends the collected answers of an exam as one JSON body and keeps the list that the server
 * returns. firstPage() has answerBody() build the body from answersDic and answersSeconds, which
 * are matched by question id, and puts the remaining inputs into the address.
 */
#include "elearning/exam/service/SaveExamAnswerModel.h"

#include "elearning/questions/service/ZUQJsonBody.h"
#include "elearning/questions/service/ZUQServicePath.h"
#include "elearning/shell/core/AppConfig.h"

namespace {

plat::Value sentAnswer(const plat::Value& answer) {
  const std::string* text = answer.asString();
  if (!text) return "";
  // The comparison is exact, so any other text, "correct" in lower case included, goes out
  // unchanged.
  if (*text == "Correct") return "对";
  if (*text == "Wrong") return "错";
  return *text;
}

}  // namespace

void SaveExamAnswerModel::load() {
  setEntityClassLevel1(kResponseClass);
}

std::string SaveExamAnswerModel::answerBody() const {
  std::vector<ZUQJsonBody::Members> objects;
  for (const auto& [questionId, list] : answersDic.dictionaryItems()) {
    plat::Value answers = plat::Value::array();
    const auto& pairs = list.arrayItems();
    // Steps over the verdicts and ignores an unpaired last element: with five elements it sends
    // those at 0 and 2 and stops at 4. Writing i + 1 < size() also avoids the unsigned underflow
    // that size() - 1 would have on an empty list.
    for (std::size_t i = 0; i + 1 < pairs.size(); i += 2)
      answers.push_back(sentAnswer(pairs[i]));
    objects.push_back(
        {{"questionId", questionId}, {"costSecond", answersSeconds[questionId]}, {"answers", answers}});
  }
  return ZUQJsonBody::list(objects);
}

void SaveExamAnswerModel::firstPage() {
  auto routine = ::ApiRoutine::create(shared_from_this());
  routine->request()->addHeader("application/json;encoding=utf-8", "Content-Type");
  routine->request()->addHeader("application/json", "Accept");
  // The body has to be set before send_url() starts the request.
  routine->setPostBodyString(answerBody());
  routine->send_url("v5/" + ZUQServicePath::segment(AppConfig::shareInstance()->projectId) + "/" +
                        ZUQServicePath::segment(targetId) + "/exam/saveanswers?unitId=" +
                        ZUQServicePath::queryValue(unitId) + "&examId=" + ZUQServicePath::queryValue(examId) +
                        "&paperId=" + ZUQServicePath::queryValue(paperId),
                    entityClassLevel1());
}

void SaveExamAnswerModel::ApiRoutine(appfw::Message& message) {
  auto* routine = ownRoutine(message);
  if (!routine || !routine->succeed()) return;
  if (const auto response = std::dynamic_pointer_cast<SaveExamAnswerRespone>(routine->respone()))
    saveAnswerDataArr_ = response->Data();
}
