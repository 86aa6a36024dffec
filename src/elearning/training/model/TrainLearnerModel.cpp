#include "elearning/training/model/TrainLearnerModel.h"

#include "elearning/shell/core/AppConfig.h"
#include "platform/net/URLEncoding.h"

void TrainLearnerModel::getTrainLearner(const std::string& trainId, const std::string& offset) {
  offset_ = offset;
  ::ApiRoutine::cancel_ByClassName(std::string(kResponseClass));
  auto routine = ::ApiRoutine::create(shared_from_this());
  routine->setTimeoutSeconds(kTimeoutSeconds);
  routine->request()->addParam(offset, "$offset");
  routine->request()->addParam(kPageSize, "$limit");
  routine->setHttpBaseUrl(AppConfig::shareInstance()->httpUrlBaseJob);
  routine->setRequestMode("GET");
  routine->send_url("v1/projects/" + plat::percentEscapePathSegment(AppConfig::shareInstance()->projectId) +
                        "/trains/" + plat::percentEscapePathSegment(trainId) + "/learners",
                    std::string(kResponseClass));
}

void TrainLearnerModel::ApiRoutine(appfw::Message& message) {
  auto* routine = ownRoutine(message);
  if (!routine || !routine->succeed()) return;
  const auto answer = std::dynamic_pointer_cast<TrainLearnerEntity>(routine->respone());
  if (!answer) return;
  count_ = answer->count();
  items_ = answer->items();
}
