/*
 * Requests the user's e-learning account and holds its trainee record in accountData_. firstPage()
 * sends the call, ApiRoutine() unpacks the answer and stores the record, and loadCache() reads it
 * back under the same key.
 */
#include "elearning/shell/core/OZBAccountSyntonaeModel.h"

#include "appframework/ObjectStore.h"
#include "elearning/shell/core/AppConfig.h"
#include "foundation/ZXUWriteAnswer.h"

void OZBAccountSyntonaeModel::load() {
  setEntityClassLevel1(kResponseClass);
}

void OZBAccountSyntonaeModel::firstPage() {
  ::ApiRoutine::cancel_ByClassName(std::string(kResponseClass));
  auto routine = ::ApiRoutine::create(shared_from_this());
  routine->request()->addParam(AppConfig::shareInstance()->projectId, "projectId");
  routine->send_url("v2/user/ozbaccountsyntonae", std::string(kResponseClass));
}

void OZBAccountSyntonaeModel::ApiRoutine(appfw::Message& message) {
  auto* routine = ownRoutine(message);
  if (!routine || !routine->succeed()) return;
  const auto response = std::dynamic_pointer_cast<EntityOZBAccountSyntonaeData>(routine->respone());
  const auto data = response ? response->Data() : nullptr;
  // A successful answer without a record sets accountData_ to null. saveCache() then writes
  // nothing, so the record stored earlier stays and the next loadCache() can bring it back.
  accountData_ = data ? data->TraineeBase() : nullptr;
  saveCache();
}

std::string OZBAccountSyntonaeModel::getCacheKey() const {
  return cacheKeyOf({modelClassName(), lastLoginAccount()});
}

void OZBAccountSyntonaeModel::loadCache() {
  accountData_ = appfw::ObjectStore::readObject<CTraineeBase>(getCacheKey());
}

void OZBAccountSyntonaeModel::saveCache() {
  if (accountData_) ZXU_LOG_IF_UNWRITTEN(appfw::ObjectStore::saveObject(accountData_, getCacheKey()));
}
