/*
 * Sends the request under a response class name and turns the matching answer into a typed entity.
 * load() sets that name, and both the cancelling and the sending in getExamOnlineInfo use it, so
 * load() has to come first.
 */
#include "elearning/exam/info/ExamOnlineInfoModel.h"

#include "elearning/questions/service/ZUQServicePath.h"
#include "elearning/shell/core/AppConfig.h"

void ExamOnlineInfoModel::load() {
  setEntityClassLevel1(kResponseClass);
}

void ExamOnlineInfoModel::getExamOnlineInfo(const plat::Value& targetId, const plat::Value& unitId,
                                            const plat::Value& examId, const plat::Value& targetExamId) {
  ::ApiRoutine::cancel_ByClassName(entityClassLevel1());
  auto routine = ::ApiRoutine::create(shared_from_this());
  routine->request()->addParam(unitId, "unitId");
  routine->request()->addParam(examId, "examId");
  routine->request()->addParam(targetExamId, "targetExamId");
  routine->send_url("v5/" + ZUQServicePath::segment(AppConfig::shareInstance()->projectId) + "/" +
                        ZUQServicePath::segment(targetId) + "/exam/getonlineexaminfo",
                    entityClassLevel1());
}

void ExamOnlineInfoModel::ApiRoutine(appfw::Message& message) {
  auto* routine = ownRoutine(message);
  // A failed or foreign message returns here, so the entity of an earlier success stays in place.
  if (!routine || !routine->succeed()) return;
  auto response = std::dynamic_pointer_cast<ExamOnlineData>(routine->respone());
  if (!response) return;
  entity_ = appfw::ActiveObject::fromDictionaryAs<ExamOnlineEntity>(response->Data());
  // Moved last, because the line above still reads the response.
  dataLevel_ = std::move(response);
}
