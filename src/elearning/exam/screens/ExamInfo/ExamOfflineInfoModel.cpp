/*
 * Fetches the offline exam information and unpacks a success in three steps: the typed response,
 * the exam built from its Data, then the sub-subject rows. A user calls getExamOfflineInfo and
 * reads the results once the model has handled the answer's message.
 */
#include "elearning/exam/screens/ExamInfo/ExamOfflineInfoModel.h"

#include "elearning/questions/service/ZUQServicePath.h"
#include "elearning/shell/core/AppConfig.h"

void ExamOfflineInfoModel::load() {
  setEntityClassLevel1(kResponseClass);
}

void ExamOfflineInfoModel::getExamOfflineInfo(const plat::Value& targetId, const plat::Value& unitId,
                                              const plat::Value& examId, const plat::Value& targetExamId) {
  ::ApiRoutine::cancel_ByClassName(std::string(kResponseClass));
  auto routine = ::ApiRoutine::create(shared_from_this());
  routine->request()->addParam(unitId, "unitId");
  routine->request()->addParam(examId, "examId");
  routine->request()->addParam(targetExamId, "targetExamId");
  routine->send_url("v5/" + ZUQServicePath::segment(AppConfig::shareInstance()->projectId) + "/" +
                        ZUQServicePath::segment(targetId) + "/exam/getofflineexaminfo",
                    std::string(kResponseClass));
}

void ExamOfflineInfoModel::ApiRoutine(appfw::Message& message) {
  auto* routine = ownRoutine(message);
  // A failure ends here, so the data of an earlier success stays in place.
  if (!routine || !routine->succeed()) return;
  // A response of another type gives null here, which then clears the exam and the rows as well.
  dataLevel1_ = std::dynamic_pointer_cast<ExamOfflineInfoList1>(routine->respone());
  dataLevel2_ = dataLevel1_ ? appfw::ActiveObject::fromDictionaryAs<ExamOfflineInfoList2>(dataLevel1_->Data())
                            : nullptr;
  contentArray_ =
      dataLevel2_ ? dataLevel2_->subSubjects() : std::vector<std::shared_ptr<ExamOfflineInfoList3>>{};
}
