/*
 * Fetches the my-learning overview and keeps its entries, two counts and the learner's totals.
 * Only the entries go into the object store, so loadCache changes learnings_ alone and leaves the
 * counts and totals as they were, unset in a fresh model.
 */
#include "elearning/catalogue/model/MyStudyMainInfoModel.h"

#include "appframework/ObjectStore.h"
#include "elearning/shell/core/AppConfig.h"
#include "foundation/ZXUWriteAnswer.h"
#include "platform/net/URLEncoding.h"

namespace {

// Keeps an absent value apart from an empty or zero one: null gives nothing, while "0" stays "0".
std::optional<std::string> optionalText(const plat::Value& value) {
  if (value.isNull()) return std::nullopt;
  return value.stringValue();
}

}  // namespace

void MyStudyMainInfoModel::load() {
  setEntityClassLevel1(kResponseClass);
}

void MyStudyMainInfoModel::getData() {
  ::ApiRoutine::cancel_ByClassName(std::string(kResponseClass));
  const auto config = AppConfig::shareInstance();
  auto routine = ::ApiRoutine::create(shared_from_this());
  routine->setHttpBaseUrl(config->httpUrlBaseJob);
  routine->setRequestMode("GET");
  routine->send_url("v1/" + plat::percentEscapePathSegment(config->projectId) + "/learning?page_size=10",
                    std::string(kResponseClass));
}

void MyStudyMainInfoModel::ApiRoutine(appfw::Message& message) {
  auto* routine = ownRoutine(message);
  if (!routine || !routine->succeed()) return;
  const auto answer = std::dynamic_pointer_cast<MyStudyMainInfoListZem>(routine->respone());
  if (!answer) return;
  learnings_ = answer->learnings();
  checking_count_ = optionalText(answer->checking_count());
  to_pay_count_ = optionalText(answer->to_pay_count());
  mine_ = answer->mine();
  saveCache();
}

void MyStudyMainInfoModel::saveCache() {
  if (learnings_) ZXU_LOG_IF_UNWRITTEN(appfw::ObjectStore::saveList(getCacheKey(), *learnings_));
}

void MyStudyMainInfoModel::loadCache() {
  learnings_ = appfw::ObjectStore::readList<MyStudyMainInfoZem>(getCacheKey());
}

// MyStudyCourseModel stores its pages under the same class, MyStudyMainInfoZem. The key starts
// with the model's own class name and keeps the two apart, so this removal leaves the group pages
// alone.
void MyStudyMainInfoModel::clearCache() {
  ZXU_LOG_IF_UNWRITTEN(
      appfw::ObjectStore::removeObject(MyStudyMainInfoZem::activeClass().name(), getCacheKey()));
}
