/*
 * Sends an enrolment with the learner's details as parameters and keeps the state that comes back.
 * saveEnrollTrain walks the field table of TraineeExtendInfo, so that table decides what can be
 * sent and under which key; ApiRoutine then replaces the raw answer and the entity together.
 */
#include "elearning/training/model/EnrollTrainSaveModel.h"

#include "elearning/shell/core/AppConfig.h"
#include "platform/net/URLEncoding.h"

void EnrollTrainSaveModel::load() {
  setEntityClassLevel1(kResponseClass);
}

void EnrollTrainSaveModel::saveEnrollTrain(const std::string& targetId,
                                           const std::shared_ptr<EnrollInfoLast2>& EnrollModel) {
  ::ApiRoutine::cancel_ByClassName(std::string(kResponseClass));
  auto routine = ::ApiRoutine::create(shared_from_this());
  // Without a model, or with one that has no details, the block is passed over and the enrolment
  // goes out bare.
  if (const auto extend = EnrollModel ? EnrollModel->TraineeExtend() : nullptr) {
    for (const auto& field : TraineeExtendInfo::fields()) {
      const plat::Value& value = extend->value(field.property);
      if (value.isNull()) continue;
      // A numeric DepartmentId is written as an integer, so 12 goes out as "12"; one held as text
      // is sent like the other fields.
      const std::string text = value.isNumber() && field.property == "DepartmentId"
                                   ? std::to_string(value.integerValue())
                                   : value.stringValue();
      routine->request()->addParam(text, std::string(field.saveKey));
    }
  }
  routine->send_url("v5/" + plat::percentEscapePathSegment(AppConfig::shareInstance()->projectId) + "/" +
                        plat::percentEscapePathSegment(targetId) + "/target/saveuserenrollinfo",
                    std::string(kResponseClass));
}

void EnrollTrainSaveModel::ApiRoutine(appfw::Message& message) {
  auto* routine = ownRoutine(message);
  if (!routine || !routine->succeed()) return;
  auto answer = std::dynamic_pointer_cast<EnrollTrainSave>(routine->respone());
  if (!answer) return;
  dataLevel_ = std::move(answer);
  entity_ = appfw::ActiveObject::fromDictionaryAs<EnrollTrainSaveEntity>(dataLevel_->Data());
  // Keeps entity() non-null after a success, even when Data gives no record; its EnrollStatus is
  // then unset.
  if (!entity_) entity_ = std::make_shared<EnrollTrainSaveEntity>();
}
