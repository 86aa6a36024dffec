/*
 * Asks for the learner's last enrolment details and turns the answer's Data into the
 * EnrollInfoLast2 that the enrolment form can read and later replace.
 */
#include "elearning/training/model/EnrollInfoLastModel.h"

#include "elearning/shell/core/AppConfig.h"
#include "platform/net/URLEncoding.h"

void EnrollInfoLastModel::load() {
  setEntityClassLevel1(kResponseClass);
  contentArray_ = plat::Value::array();
}

void EnrollInfoLastModel::getUserLastEnrollInfo(const std::string& targetId) {
  ::ApiRoutine::cancel_ByClassName(std::string(kResponseClass));
  auto routine = ::ApiRoutine::create(shared_from_this());
  routine->send_url("v5/" + plat::percentEscapePathSegment(AppConfig::shareInstance()->projectId) + "/" +
                        plat::percentEscapePathSegment(targetId) + "/target/getuserlastenrollinfo",
                    std::string(kResponseClass));
}

void EnrollInfoLastModel::ApiRoutine(appfw::Message& message) {
  auto* routine = ownRoutine(message);
  if (!routine || !routine->succeed()) return;
  auto answer = std::dynamic_pointer_cast<EnrollInfoLast1>(routine->respone());
  if (!answer) return;
  dataLevel1_ = std::move(answer);
  dataLevel2_ = appfw::ActiveObject::fromDictionaryAs<EnrollInfoLast2>(dataLevel1_->Data());
  // Data that yields no record still gives an empty one, so dataLevel2 is non-null after a
  // success; until a first success or a setDataLevel2 it stays null and has to be checked.
  if (!dataLevel2_) dataLevel2_ = std::make_shared<EnrollInfoLast2>();
}
