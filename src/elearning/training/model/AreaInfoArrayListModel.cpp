/*
 * Downloads the provinces, cities and districts, keeps them in memory and stores them. A
 * successful answer replaces all three lists and is saved at once; a failed one leaves memory and
 * store alone. The lists share one store key and are told apart by their element class.
 */
#include "elearning/training/model/AreaInfoArrayListModel.h"

#include "appframework/ObjectStore.h"
#include "foundation/ZXUWriteAnswer.h"

namespace {

// Must equal getCacheKey(): saving uses that method, while loading and removing use this constant.
constexpr const char* kStoreKey = "AreaInfoArrayListModel";

// Replaces the list even when nothing is stored, so no older entries stay in memory.
template <class T>
void refill(std::vector<std::shared_ptr<T>>& list) {
  list = appfw::ObjectStore::readList<T>(kStoreKey).value_or(std::vector<std::shared_ptr<T>>{});
}

// Converts the elements in order and drops those that do not become an object.
template <class T>
std::vector<std::shared_ptr<T>> entries(const plat::Value& answer) {
  std::vector<std::shared_ptr<T>> list;
  for (const auto& element : answer.arrayItems())
    if (auto entry = appfw::ActiveObject::fromDictionaryAs<T>(element)) list.push_back(std::move(entry));
  return list;
}

}  // namespace

void AreaInfoArrayListModel::load() {
  // Ties this model to its response class; the answer handler does the saving, so the automatic
  // one is off.
  setEntityClassLevel1(kResponseClass);
  setAutoSaveCache(false);
}

void AreaInfoArrayListModel::getAreaInfoArrayList() {
  ::ApiRoutine::cancel_ByClassName(std::string(kResponseClass));
  ::ApiRoutine::create(shared_from_this())->send_url("v5/area/getareainfoarray", std::string(kResponseClass));
}

void AreaInfoArrayListModel::loadCache() {
  refill(provArray_);
  refill(cityArray_);
  refill(distArray_);
}

void AreaInfoArrayListModel::saveCache() {
  ZXU_LOG_IF_UNWRITTEN(appfw::ObjectStore::saveList(getCacheKey(), provArray_));
  ZXU_LOG_IF_UNWRITTEN(appfw::ObjectStore::saveList(getCacheKey(), cityArray_));
  ZXU_LOG_IF_UNWRITTEN(appfw::ObjectStore::saveList(getCacheKey(), distArray_));
}

void AreaInfoArrayListModel::clearCache() {
  provArray_.clear();
  cityArray_.clear();
  distArray_.clear();
}

// Static, so AreaInfoVersionModel can call it without a model. Lists already loaded in memory are
// not touched.
void AreaInfoArrayListModel::removeStoredLists() {
  for (const auto* cls : {&AreaInfoProvArrayList::activeClass(), &AreaInfoCityArrayList::activeClass(),
                          &AreaInfoDistArrayList::activeClass()})
    ZXU_LOG_IF_UNWRITTEN(appfw::ObjectStore::removeObject(cls->name(), kStoreKey));
}

void AreaInfoArrayListModel::ApiRoutine(appfw::Message& message) {
  auto* routine = ownRoutine(message);
  if (!routine || !routine->succeed()) return;
  auto answer = std::dynamic_pointer_cast<AreaInfoArrayList1>(routine->respone());
  if (!answer) return;
  dataLevel1_ = std::move(answer);
  // Refers into dataLevel1_, so the answer has to be put there first and stay until the lists are
  // built.
  const plat::Value& data = dataLevel1_->Data();
  provArray_.clear();
  for (auto& province : entries<AreaInfoProvArrayList>(data["Prov"]))
    if (province->Text() != kLeftOutProvince) provArray_.push_back(std::move(province));
  cityArray_ = entries<AreaInfoCityArrayList>(data["City"]);
  distArray_ = entries<AreaInfoDistArrayList>(data["Dist"]);
  saveCache();
}
