/*
 * Fetches the signed-in user's record, caches it per account, and keeps an access token for
 * callers. Each model enters itself in a process-wide list when built and leaves it when
 * destroyed, which lets forgetAccessTokens() reach them all. One mutex guards both the list and
 * the tokens; userInfo_ is outside it.
 */
#include "elearning/shell/core/UserInfoModel.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "appframework/ObjectStore.h"
#include "elearning/shell/core/AppConfig.h"
#include "foundation/ZXUWriteAnswer.h"
#include "platform/net/URLEncoding.h"

namespace {

// The models alive, so that a sign-out reaches each copy of the token; it guards their tokens.
struct LiveModels {
  std::mutex mutex;
  std::vector<UserInfoModel*> models;
};

LiveModels& liveModels() {
  // Built on first use, so even a model created during static initialisation finds the list ready.
  static LiveModels live;
  return live;
}

}  // namespace

UserInfoModel::UserInfoModel() {
  auto& live = liveModels();
  const std::lock_guard lock(live.mutex);
  live.models.push_back(this);
}

UserInfoModel::~UserInfoModel() {
  auto& live = liveModels();
  const std::lock_guard lock(live.mutex);
  // Runs before the members are destroyed, so a sign-out holding the lock never meets a model
  // whose token is already gone.
  std::erase(live.models, this);
}

std::optional<std::string> UserInfoModel::accessToken() const {
  const std::lock_guard lock(liveModels().mutex);
  return accessToken_;
}

void UserInfoModel::setAccessToken(std::optional<std::string> token) {
  const std::lock_guard lock(liveModels().mutex);
  accessToken_ = std::move(token);
}

void UserInfoModel::forgetAccessTokens() {
  auto& live = liveModels();
  const std::lock_guard lock(live.mutex);
  // Resets the field directly: setAccessToken() would lock the same non-recursive mutex again and
  // deadlock.
  for (auto* model : live.models)
    model->accessToken_.reset();
}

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
