/*
 * Sends a quiz answer as a JSON body and takes over the server's reply. firstPage sets header,
 * body and record key on the routine before sending it, then hands the model to the keeper. A
 * failed save is not queued here, since the quiz keeps that answer itself.
 */
#include "elearning/video/service/SaveVideoAnswerModel.h"

#include <nlohmann/json.hpp>

#include "elearning/account/sdk/OZBSDK.h"
#include "elearning/downloads/OfflineDataManage/OfflineDataObject.h"
#include "elearning/downloads/OfflineDataManage/StudyReportKeeper.h"
#include "elearning/questions/service/ZUQServicePath.h"
#include "elearning/shell/core/AppConfig.h"

namespace {

using Json = nlohmann::ordered_json;

// Goes through JSON text to keep the value's type: the number 12 is written as 12, the text 12 as
// "12". A null value adds no member.
void putIfPresent(Json& object, const char* key, const plat::Value& value) {
  if (!value.isNull()) object[key] = Json::parse(value.toJSON());
}

}  // namespace

void SaveVideoAnswerModel::load() {
  setEntityClassLevel1(kResponseClass);
}

// The ordered JSON type keeps members in the order they are put in, so the order of these
// statements is the order in the body. Series 5 without a platCode, question "12", 8 seconds and
// answers ["A"] give
// {"serialId":5,"userAnswers":[{"questionId":"12","costSecond":8,"answers":["A"]}]}.
std::string SaveVideoAnswerModel::answerBody() const {
  auto answer = Json::object();
  putIfPresent(answer, "questionId", questionId);
  putIfPresent(answer, "costSecond", costSeconds);
  putIfPresent(answer, "answers", answers);
  auto body = Json::object();
  putIfPresent(body, "serialId", serialId);
  const std::string& platCode = AppConfig::shareInstance()->platCode;
  if (!platCode.empty()) body["platCode"] = platCode;
  body["userAnswers"] = Json::array({std::move(answer)});
  return body.dump();
}

void SaveVideoAnswerModel::firstPage() {
  auto routine = ::ApiRoutine::create(shared_from_this());
  routine->request()->addHeader("application/json;encoding=utf-8", "Content-Type");
  routine->setPostBodyString(answerBody());
  // The quiz keeps an answer whose save failed offline; the service saves the two once.
  OfflineDataObject::giveRecordKey(*routine);
  const std::string token = OZBSDK::accessToken().value_or("");
  routine->send_url("v3/" + ZUQServicePath::segment(AppConfig::shareInstance()->projectId) + "/" +
                        ZUQServicePath::segment(targetId) + "/" + ZUQServicePath::segment(courseId) +
                        "/course/savevideoanswer?accessToken=" + ZUQServicePath::queryValue(token),
                    entityClassLevel1());
  StudyReportKeeper::keep(std::static_pointer_cast<appfw::Model>(shared_from_this()), routine);
}

void SaveVideoAnswerModel::ApiRoutine(appfw::Message& message) {
  auto* routine = ownRoutine(message);
  if (!routine) return;
  if (!routine->sending()) StudyReportKeeper::releaseFinishedLater();
  if (!routine->succeed()) return;
  const auto response = std::dynamic_pointer_cast<SaveAnswerRespone>(routine->respone());
  if (!response) return;
  saveAnswerDataArr_ = response->Data();
  // An empty list leaves saveAnswerData_ as it was, while saveAnswerDataArr_ has already been
  // replaced.
  if (!saveAnswerDataArr_.empty())
    saveAnswerData_ = saveAnswerDataArr_.arrayItems().front().as<SaveAnswerData>();
}
