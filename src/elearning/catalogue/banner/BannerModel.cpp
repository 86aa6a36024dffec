/*
 * Fetches the project's banners and keeps them in memory and in the object store. firstPage sends
 * the request, and ApiRoutine takes the answer and saves it.
 */
#include "elearning/catalogue/banner/BannerModel.h"

#include "appframework/ObjectStore.h"
#include "elearning/shell/core/AppConfig.h"
#include "foundation/ZXUWriteAnswer.h"
#include "platform/net/URLEncoding.h"

void BannerModel::load() {
  setEntityClassLevel1(kResponseClass);
}

// Earlier requests under the same response class are cancelled first, so a reload replaces a
// pending one.
void BannerModel::firstPage() {
  ::ApiRoutine::cancel_ByClassName(std::string(kResponseClass));
  const auto config = AppConfig::shareInstance();
  auto routine = ::ApiRoutine::create(shared_from_this());
  routine->setHttpBaseUrl(config->httpUrlBaseJob);
  routine->setRequestMode("GET");
  routine->send_url("v1/" + plat::percentEscapePathSegment(config->projectId) + "/banners",
                    std::string(kResponseClass));
}

void BannerModel::ApiRoutine(appfw::Message& message) {
  auto* routine = ownRoutine(message);
  // A failed answer leaves both the list and the cache as they were.
  if (!routine || !routine->succeed()) return;
  const auto response = std::dynamic_pointer_cast<BannerResponse>(routine->respone());
  if (!response) return;
  items_ = response->items();
  saveCache();
}

void BannerModel::saveCache() {
  // Without a list nothing is written, and the stored one stays.
  if (items_) ZXU_LOG_IF_UNWRITTEN(appfw::ObjectStore::saveList(getCacheKey(), *items_));
}

void BannerModel::loadCache() {
  // Overwrites the list in memory, fetched or not.
  items_ = appfw::ObjectStore::readList<BannerEntity>(getCacheKey());
}

// Removes the stored copy only; items_ stays.
void BannerModel::clearCache() {
  ZXU_LOG_IF_UNWRITTEN(appfw::ObjectStore::removeObject(BannerEntity::activeClass().name(), getCacheKey()));
}
