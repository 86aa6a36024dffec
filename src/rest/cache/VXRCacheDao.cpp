/*
 * Turns the definition dictionaries a subclass supplies into members, and holds one table of
 * request arguments common to the whole process. Reading a definition replaces both the kept
 * definition and its API identity; the identity getters trigger that read only while theirs is
 * unset. The table is shared by all instances, so its three accessors take the same mutex.
 */
#include "rest/cache/VXRCacheDao.h"

namespace {

struct CommonArguments {
  std::mutex mutex;
  plat::Value values = plat::Value::dictionary();
};

CommonArguments& common() {
  static CommonArguments c;
  return c;
}

}  // namespace

std::optional<VXRDataSourceDefine> VXRCacheDao::readDefine(const plat::Value& dictionary) const {
  if (dictionary.isNull()) return VXRDataSourceDefine();
  return VXRDataSourceDefine::fromDictionary(dictionary);
}

std::optional<VXRDataSourceDefine> VXRCacheDao::getListDefine() {
  mListDefine_ = readDefine(listDataSourceDefine());
  listApi_ = mListDefine_ ? mListDefine_->apiId : std::nullopt;
  return mListDefine_;
}

std::optional<VXRDataSourceDefine> VXRCacheDao::getDetailDefine() {
  mDetailDefine_ = readDefine(detailDataSourceDefine());
  detailApi_ = mDetailDefine_ ? mDetailDefine_->apiId : std::nullopt;
  return mDetailDefine_;
}

void VXRCacheDao::setListDataDefineIncrementMode(std::int64_t increment) {
  // Does nothing before a definition has been read, and the next getListDefine overwrites the
  // value.
  if (mListDefine_) mListDefine_->increment = increment;
}

plat::Value VXRCacheDao::getMapFromDataSourceDefine(const VXRDataSourceDefine& define) {
  return define.toDictionary();
}

std::optional<VXRApi> VXRCacheDao::getListApi() {
  // A read that yields no identity is not remembered, so the next call reads the definition again.
  if (!listApi_) getListDefine();
  return listApi_;
}

std::optional<VXRApi> VXRCacheDao::getDetailApi() {
  if (!detailApi_) getDetailDefine();
  return detailApi_;
}

void VXRCacheDao::addCommonBindParam(const std::string& name, const plat::Value& value) {
  auto& c = common();
  std::lock_guard lock(c.mutex);
  if (value.isNull()) {
    c.values.erase(name);
  } else {
    c.values[name] = value;
  }
}

plat::Value VXRCacheDao::commonBindParams() {
  auto& c = common();
  std::lock_guard lock(c.mutex);
  return c.values;
}

void VXRCacheDao::removeAllCommonBindParams() {
  auto& c = common();
  std::lock_guard lock(c.mutex);
  c.values = plat::Value::dictionary();
}
