#include "elearning/shell/core/UserInfoModel.h"

#include "appframework/ObjectStore.h"
#include "elearning/shell/core/AppConfig.h"
#include "foundation/ZXUWriteAnswer.h"
#include "platform/net/URLEncoding.h"

void UserInfoModel::load() {
  setEntityClassLevel1(kResponseClass);
}

void UserInfoModel::firstPage() {
  ::ApiRoutine::cancel_ByClassName(std::string(kResponseClass));
  auto routine = ::ApiRoutine::create(shared_from_this());
  routine->send_url(
      "v1/" + plat::percentEscapePathSegment(AppConfig::shareInstance()->projectId) + "/user/getuserinfo",
      std::string(kResponseClass));
}

void UserInfoModel::ApiRoutine(appfw::Message& message) {
  auto* routine = ownRoutine(message);
  if (!routine || !routine->succeed()) return;
  const auto response = std::dynamic_pointer_cast<EntityUserInfoData>(routine->respone());
  if (!response) return;
  userInfo_ = response->Data();
  saveCache();
}

std::string UserInfoModel::getCacheKey() const {
  return cacheKeyOf({modelClassName(), lastLoginAccount()});
}

void UserInfoModel::loadCache() {
  userInfo_ = appfw::ObjectStore::readObject<CUser>(getCacheKey());
}

void UserInfoModel::saveCache() {
  if (userInfo_) ZXU_LOG_IF_UNWRITTEN(appfw::ObjectStore::saveObject(userInfo_, getCacheKey()));
}
