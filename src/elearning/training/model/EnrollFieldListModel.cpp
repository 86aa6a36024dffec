/*
 * Requests the enrolment fields of a train, keeps them as three typed lists and mirrors those
 * lists in the object store. A successful answer passes through ApiRoutine(), which unpacks it
 * level by level, replaces the lists and then calls saveCache(). loadCache() brings the stored
 * lists back without a request, and clearCache() drops both copies. All cache methods take their
 * key from getCacheKey(), so they must run under the same account to meet the same entries.
 */
#include "elearning/training/model/EnrollFieldListModel.h"

#include "appframework/ObjectStore.h"
#include "elearning/shell/core/AppConfig.h"
#include "foundation/ZXUWriteAnswer.h"
#include "platform/net/URLEncoding.h"

namespace {

// T decides both which entry is read and what the list holds, since the three lists share one key.
template <class T>
void refill(std::vector<std::shared_ptr<T>>& list, const std::string& key) {
  list = appfw::ObjectStore::readList<T>(key).value_or(std::vector<std::shared_ptr<T>>{});
}

std::vector<std::shared_ptr<ProjectOptionalFieldInfo>> fixedFields(const plat::Value& answer) {
  std::vector<std::shared_ptr<ProjectOptionalFieldInfo>> list;
  for (const auto& element : answer.arrayItems())
    if (auto field = appfw::ActiveObject::fromDictionaryAs<ProjectOptionalFieldInfo>(element))
      list.push_back(std::move(field));
  return list;
}

// Custom fields are built by hand and not with fromDictionaryAs as the fixed ones are, because
// fillFromAnswer() also has to move "Id" to "id".
template <class T>
std::vector<std::shared_ptr<T>> customFields(const plat::Value& answer) {
  std::vector<std::shared_ptr<T>> list;
  for (const auto& element : answer.arrayItems()) {
    // Without this check a stray element would still add a blank field, since fillFromAnswer()
    // leaves the object untouched for anything but a dictionary.
    if (!element.isDictionary()) continue;
    auto field = std::make_shared<T>();
    field->fillFromAnswer(element);
    list.push_back(std::move(field));
  }
  return list;
}

}  // namespace

void EnrollFieldListModel::load() {
  setEntityClassLevel1(kResponseClass);
  // Only a success of this model's own call stores anything, from ApiRoutine.
  setAutoSaveCache(false);
  // Empties the lists in memory only; the stored ones remain for loadCache().
  projectOptionalArray_.clear();
  projectCustomArray_.clear();
  trainCustomArray_.clear();
}

void EnrollFieldListModel::getRegFieldList(const std::string& trainId) {
  ::ApiRoutine::cancel_ByClassName(std::string(kResponseClass));
  ::ApiRoutine::create(shared_from_this())
      ->send_url("v5/" + plat::percentEscapePathSegment(AppConfig::shareInstance()->projectId) + "/" +
                     plat::percentEscapePathSegment(trainId) + "/target/getRegField",
                 std::string(kResponseClass));
}

// The account is read anew at each call, so after a change of login the model looks under another
// key.
std::string EnrollFieldListModel::getCacheKey() const {
  return lastLoginAccount() + "," + modelClassName();
}

void EnrollFieldListModel::saveCache() {
  const std::string key = getCacheKey();
  ZXU_LOG_IF_UNWRITTEN(appfw::ObjectStore::saveList(key, projectOptionalArray_));
  ZXU_LOG_IF_UNWRITTEN(appfw::ObjectStore::saveList(key, projectCustomArray_));
  ZXU_LOG_IF_UNWRITTEN(appfw::ObjectStore::saveList(key, trainCustomArray_));
}

void EnrollFieldListModel::loadCache() {
  const std::string key = getCacheKey();
  refill(projectOptionalArray_, key);
  refill(projectCustomArray_, key);
  refill(trainCustomArray_, key);
}

void EnrollFieldListModel::clearCache() {
  projectOptionalArray_.clear();
  projectCustomArray_.clear();
  trainCustomArray_.clear();
  const std::string key = getCacheKey();
  // One removal for each element class, matching the three entries saveCache() writes under the
  // shared key. A further list would need its class added here too.
  for (const auto* cls : {&ProjectOptionalFieldInfo::activeClass(), &ProjectCustomRegInfo::activeClass(),
                          &TrainCustomRegInfo::activeClass()})
    ZXU_LOG_IF_UNWRITTEN(appfw::ObjectStore::removeObject(cls->name(), key));
}

void EnrollFieldListModel::ApiRoutine(appfw::Message& message) {
  auto* routine = ownRoutine(message);
  if (!routine || !routine->succeed()) return;
  auto answer = std::dynamic_pointer_cast<EnrollFieldList1>(routine->respone());
  if (!answer) return;
  dataLevel1_ = std::move(answer);
  dataLevel2_ = appfw::ActiveObject::fromDictionaryAs<EnrollFieldList2>(dataLevel1_->Data());
  // A Data that gives no object counts as an answer without fields: the three lists become empty,
  // and that empty state is stored as well.
  if (!dataLevel2_) dataLevel2_ = std::make_shared<EnrollFieldList2>();
  projectOptionalArray_ = fixedFields(dataLevel2_->ProjectOptionalFieldList());
  projectCustomArray_ = customFields<ProjectCustomRegInfo>(dataLevel2_->ProjectCustomRegInfoList());
  trainCustomArray_ = customFields<TrainCustomRegInfo>(dataLevel2_->TrainCustomRegInfoList());
  // Has to follow the three assignments, because saveCache() writes the member lists and not the
  // answer.
  saveCache();
}
