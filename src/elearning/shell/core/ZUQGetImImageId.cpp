/*
 * Asks the job service for the IM material of an image address and keeps its three texts for the
 * caller. getIMImageUrlByUrl() empties them and sends; ApiRoutine() fills them from a successful
 * answer.
 */
#include "elearning/shell/core/ZUQGetImImageId.h"

#include "elearning/shell/core/AppConfig.h"
#include "elearning/shell/core/ZUQGetImImageIdResponse.h"
#include "platform/net/URLEncoding.h"

void ZUQGetImImageId::load() {
  setEntityClassLevel1(kResponseClass);
}

void ZUQGetImImageId::getIMImageUrlByUrl(const std::string& imageUrl) {
  ::ApiRoutine::cancel_ByClassName(std::string(kResponseClass));
  // Cleared before sending, so while the call runs readers see empty texts, not the previous
  // image's material.
  clearResults();
  auto routine = ::ApiRoutine::create(shared_from_this());
  routine->setHttpBaseUrl(AppConfig::shareInstance()->httpUrlBaseJob);
  // An address holding "a&b" travels as "a%26b" and stays one value.
  routine->send_url("v1/im_material/images?image_url=" + plat::percentEscapeQueryValue(imageUrl),
                    std::string(kResponseClass));
}

void ZUQGetImImageId::clearResults() {
  material_id_.clear();
  source_id_.clear();
  md5_.clear();
}

void ZUQGetImImageId::ApiRoutine(appfw::Message& message) {
  auto* routine = ownRoutine(message);
  if (!routine || !routine->succeed()) return;
  const auto response = std::dynamic_pointer_cast<ZUQGetImImageIdResponse>(routine->respone());
  if (!response) return;
  material_id_ = response->material_id();
  source_id_ = response->source_id();
  md5_ = response->md5();
}
