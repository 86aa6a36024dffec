/*
 * Sends a key and mapping to the user-mapping endpoint and keeps the typed reply.
 */
#include "elearning/shell/core/AccountMappingModel.h"

void AccountMappingModel::load() {
  setEntityClassLevel1(kResponseClass);
}

void AccountMappingModel::firstPage() {
  ::ApiRoutine::cancel_ByClassName(std::string(kResponseClass));
  // shared_from_this() requires that a shared_ptr already owns this model.
  auto routine = ::ApiRoutine::create(shared_from_this());
  routine->request()->addParam(key_, "key");
  routine->request()->addParam(mapping_, "mapping");
  routine->send_url("v2/user/mapping", std::string(kResponseClass));
}

void AccountMappingModel::ApiRoutine(appfw::Message& message) {
  auto* routine = ownRoutine(message);
  if (!routine || !routine->succeed()) return;
  // A reply of another type, like a failed one, leaves the earlier mappingData_ in place.
  if (auto response = std::dynamic_pointer_cast<EntityMappingData>(routine->respone()))
    mappingData_ = std::move(response);
}
