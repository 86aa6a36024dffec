/*
 * Requests the project's train types and turns the answer into entity objects. The request goes
 * out from getTraintypeList(), and ApiRoutine() handles its result.
 */
#include "elearning/training/model/EnrollClassModel.h"

#include "elearning/shell/core/AppConfig.h"
#include "platform/net/URLEncoding.h"

void EnrollClassModel::load() {
  setEntityClassLevel1(kResponseClass);
  dataArray_.clear();
}

void EnrollClassModel::getTraintypeList() {
  ::ApiRoutine::cancel_ByClassName(std::string(kResponseClass));
  // shared_from_this() requires that a shared_ptr already owns this model when the call is made.
  auto routine = ::ApiRoutine::create(shared_from_this());
  routine->send_url("v5/" + plat::percentEscapePathSegment(AppConfig::shareInstance()->projectId) +
                        "/target/gettraintypelist",
                    std::string(kResponseClass));
}

void EnrollClassModel::ApiRoutine(appfw::Message& message) {
  auto* routine = ownRoutine(message);
  if (!routine || !routine->succeed()) return;
  auto answer = std::dynamic_pointer_cast<EnrollClassList>(routine->respone());
  if (!answer) return;
  dataLevel_ = std::move(answer);
  // Any sorting done in place on the previous list is lost here; the new list starts in answer
  // order again.
  dataArray_.clear();
  for (const auto& element : dataLevel_->Data().arrayItems())
    if (auto entity = appfw::ActiveObject::fromDictionaryAs<EnrollClassEntity>(element))
      dataArray_.push_back(std::move(entity));
}
