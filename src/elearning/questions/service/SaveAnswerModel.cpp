/*
 * Sends one answer as a JSON post and keeps the records the server returns. firstPage settles the
 * serial id, cancels older saves of the same question, then builds and sends its own routine,
 * whose result comes back through ApiRoutine. Only a successful SaveAnswerRespone changes the
 * stored results.
 */
#include "elearning/questions/service/SaveAnswerModel.h"

#include "elearning/questions/service/ZUQJsonBody.h"
#include "elearning/questions/service/ZUQServicePath.h"
#include "elearning/shell/core/AppConfig.h"

void SaveAnswerModel::load() {
  setEntityClassLevel1(kResponseClass);
}

// The id is always sent as text, so a numeric 42 goes out as "42", the form cancelSupersededSaves
// compares with.
std::string SaveAnswerModel::answerBody() const {
  return ZUQJsonBody::list(
      {{{"questionId", questionId.isNull() ? plat::Value() : ZUQServicePath::text(questionId)},
        {"costSecond", costSeconds},
        {"answers", answers}}});
}

void SaveAnswerModel::cancelSupersededSaves() const {
  const std::string question = ZUQServicePath::text(questionId);
  for (const auto& message : appfw::Message::queuedMessages()) {
    auto* routine = dynamic_cast<::ApiRoutine*>(message.get());
    if (!routine || !routine->isQueued() || !routine->isResClass(kResponseClass)) continue;
    // The queued body is the only place the older save's question is read from; a body without an
    // id yields "" and so matches only a null or empty questionId.
    if (ZUQJsonBody::firstQuestionId(routine->postBodyString().value_or("")) == question) routine->cancel();
  }
}

void SaveAnswerModel::firstPage() {
  serialId = ZUQServicePath::lowercase(serialId);
  // This has to run before the new routine is sent, or the new save would find and cancel itself.
  cancelSupersededSaves();
  auto routine = ::ApiRoutine::create(shared_from_this());
  routine->request()->addHeader("application/json;encoding=utf-8", "Content-Type");
  routine->request()->addHeader("application/json", "Accept");
  routine->setPostBodyString(answerBody());
  routine->send_url("v3/" + ZUQServicePath::segment(AppConfig::shareInstance()->projectId) + "/" +
                        ZUQServicePath::segment(targetId) + "/" + ZUQServicePath::segment(courseId) +
                        "/exercise/savebatch?serial_id=" + ZUQServicePath::queryValue(serialId),
                    entityClassLevel1());
}

void SaveAnswerModel::ApiRoutine(appfw::Message& message) {
  auto* routine = ownRoutine(message);
  if (!routine || !routine->succeed()) return;
  const auto response = std::dynamic_pointer_cast<SaveAnswerRespone>(routine->respone());
  if (!response) return;
  saveAnswerDataArr_ = response->Data();
  if (!saveAnswerDataArr_.empty())
    saveAnswerData_ = saveAnswerDataArr_.arrayItems().front().as<SaveAnswerData>();
}
