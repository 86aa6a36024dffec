#include "elearning/training/model/RemindStateChangeModel.h"

#include "elearning/shell/core/AppConfig.h"
#include "platform/net/URLEncoding.h"

void RemindStateChangeModel::changeRemindState(const plat::Value& remindId) {
  ::ApiRoutine::cancel_ByClassName(std::string(kResponseClass));
  auto routine = ::ApiRoutine::create(shared_from_this());
  routine->request()->addParam(remindId, "id");
  routine->send_url(
      "v3/" + plat::percentEscapePathSegment(AppConfig::shareInstance()->projectId) + "/message/setread",
      std::string(kResponseClass));
}

void RemindStateChangeModel::ApiRoutine(appfw::Message& message) {
  auto* routine = ownRoutine(message);
  if (!routine || !routine->succeed()) return;
  if (auto answer = std::dynamic_pointer_cast<RemindStateChangeEntity>(routine->respone()))
    entity_ = std::move(answer);
}
