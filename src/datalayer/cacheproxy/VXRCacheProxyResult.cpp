/*
 * Fills result objects from rows already in hand, from the cache store, or from an outcome code
 * alone. Each static builder makes a fresh object and, except for the code-only one, calls one
 * loader on it. List loaders meet in loadList(), while details found by request share
 * getDetailResultWithData(). Loading puts the cursor before the first row, so a list's fields can
 * be read only after next() or seek().
 */
#include "datalayer/cacheproxy/VXRCacheProxyResult.h"

#include "datalayer/VXRListMapResult.h"
#include "datalayer/VXRListMapResultFactoryDefault.h"

namespace {

VXRCacheProxyResult::Ptr made(VXRCacheProxyResult::Store cacheDb) {
  return std::make_shared<VXRCacheProxyResult>(std::move(cacheDb));
}

}  // namespace

VXRCacheProxyResult::Ptr VXRCacheProxyResult::resultWithStat(std::int32_t stat, std::string message,
                                                             plat::Error error) {
  // Rows, record and cursor keep their defaults, so next() returns false at once and only the
  // code, message and error carry information.
  auto result = std::make_shared<VXRCacheProxyResult>();
  result->requestStat_ = stat;
  result->message_ = std::move(message);
  result->error_ = std::move(error);
  return result;
}

VXRCacheProxyResult::Ptr VXRCacheProxyResult::makeListResultWithData(plat::Value::Array rows,
                                                                     std::int32_t page,
                                                                     plat::Value globalVar) {
  auto result = std::make_shared<VXRCacheProxyResult>();
  result->getListResult(std::move(rows), page, std::move(globalVar));
  return result;
}

VXRCacheProxyResult::Ptr VXRCacheProxyResult::makeDetailResultWithData(
    const std::optional<std::string>& text) {
  auto result = std::make_shared<VXRCacheProxyResult>();
  result->getDetailResultWithData(text);
  return result;
}

VXRCacheProxyResult::Ptr VXRCacheProxyResult::listResultWithRequest(const std::string& request,
                                                                    const VXRApi& api,
                                                                    const std::string& lastSeq,
                                                                    std::int32_t page, Store cacheDb) {
  auto result = made(std::move(cacheDb));
  result->getListResult(request, lastSeq, page, api);
  return result;
}

VXRCacheProxyResult::Ptr VXRCacheProxyResult::listResultWithCondition(const VXRSqlCondition& condition,
                                                                      const VXRApi& api, bool memberRestrict,
                                                                      std::int32_t page,
                                                                      std::int32_t pageSize, Store cacheDb) {
  auto result = made(std::move(cacheDb));
  result->getListResultWithCondition(condition, api, memberRestrict, page, pageSize);
  return result;
}

// The API parameter has no name because the request key alone selects the detail.
VXRCacheProxyResult::Ptr VXRCacheProxyResult::detailResultWithRequest(const std::string& request,
                                                                      const VXRApi&, Store cacheDb) {
  auto result = made(std::move(cacheDb));
  result->getDetailResult(request);
  return result;
}

VXRCacheProxyResult::Ptr VXRCacheProxyResult::listRow(std::int64_t key, const VXRApi& api, Store cacheDb) {
  auto result = made(std::move(cacheDb));
  result->getListRowForKey(key, api);
  return result;
}

VXRCacheProxyResult::Ptr VXRCacheProxyResult::detailRow(std::int64_t key, const VXRApi& api, Store cacheDb) {
  auto result = made(std::move(cacheDb));
  result->getDetailResultForKey(key, api);
  return result;
}

VXRCacheProxyResult::Store VXRCacheProxyResult::getDb() {
  // The shared store is fetched at the first read and then kept, so later reads of this result use
  // the same one. Results built from data in hand do not fetch it at all.
  if (!cacheDb_) cacheDb_ = VXRCacheProxyDb::currentCacheDb();
  return cacheDb_;
}

void VXRCacheProxyResult::loadList(plat::Value::Array rows, std::int32_t page) {
  // At -1 the first next() seeks to row 0. The record is not set here but by seek().
  currentIndex_ = -1;
  isList_ = true;
  listData_ = std::move(rows);
  count_ = static_cast<std::int32_t>(listData_.size());
  page_ = page;
}

void VXRCacheProxyResult::getListResult(plat::Value::Array rows, std::int32_t page, plat::Value globalVar) {
  loadList(std::move(rows), page);
  globalVar_ = std::move(globalVar);
}

void VXRCacheProxyResult::getListResult(const std::string& request, const std::string& lastSeq,
                                        std::int32_t page, const VXRApi& api) {
  // Rows and global part must come from the same store under the same request, sequence and page,
  // or the sequence and total would belong to another page.
  const auto db = getDb();
  loadList(db->arrayOfListRequest(request, lastSeq, page, api), page);
  globalVar_ = db->globalVarForListRequest(request, lastSeq, page);
}

void VXRCacheProxyResult::getListResultWithCondition(const VXRSqlCondition& condition, const VXRApi& api,
                                                     bool memberRestrict, std::int32_t page,
                                                     std::int32_t pageSize) {
  // A search brings no global part, so on a freshly built result lastSeq() is "" and totalRows()
  // is 0.
  loadList(getDb()->listResultWithCondition(condition, api, memberRestrict, page, pageSize), page);
}

void VXRCacheProxyResult::getDetailResultWithData(const std::optional<std::string>& text) {
  currentIndex_ = -1;
  isList_ = false;
  rawRecord_ = text.value_or(std::string());
  listData_.clear();
  record_ = plat::Value();
  count_ = 0;
  // An absent text and a stored empty text both leave rawData() empty. Only the count separates
  // them: 0 for the absent one, 1 for the empty one.
  if (!text) return;
  count_ = 1;
  plat::Value parsed = plat::Value::fromJSON(*text);
  if (parsed.isDictionary()) {
    // The record takes a copy before the value is moved into the row list. Text such as "[1,2]" is
    // no object: it counts as 1 and stays in rawData(), but gives neither record nor row.
    record_ = parsed;
    listData_.push_back(std::move(parsed));
  }
}

void VXRCacheProxyResult::getDetailResult(const std::string& request) {
  getDetailResultWithData(getDb()->detailCacheForRequest(request));
}

void VXRCacheProxyResult::getListRowForKey(std::int64_t key, const VXRApi& api) {
  currentIndex_ = -1;
  isList_ = false;
  rawRecord_.clear();
  record_ = getDb()->dataForListRequest(key, api);
  // The store's null value means that no row has this key. A row that was found is readable at
  // once, without seek(), because the record is already set.
  count_ = record_.isNull() ? 0 : 1;
}

void VXRCacheProxyResult::getDetailResultForKey(std::int64_t key, const VXRApi& api) {
  currentIndex_ = -1;
  isList_ = false;
  const auto text = getDb()->detailCache(key, api);
  rawRecord_ = text.value_or(std::string());
  // The text is not parsed, so the fields of a detail loaded by key cannot be read; callers use
  // rawData().
  count_ = text ? 1 : 0;
}

bool VXRCacheProxyResult::seek(std::int32_t index) {
  // With 3 rows next() succeeds for 0, 1 and 2, then returns false and leaves the cursor at 2.
  // Further calls keep returning false, so a while loop over next() ends cleanly.
  if (index < 0 || index >= count_) return false;
  currentIndex_ = index;
  // setListData() can replace the rows without changing count_, so the index is also checked
  // against the vector before it is read. Single records skip this and keep the record set at
  // loading.
  if (isList_ && static_cast<std::size_t>(index) < listData_.size())
    record_ = listData_[static_cast<std::size_t>(index)];
  return true;
}

bool VXRCacheProxyResult::success() const {
  switch (requestStat_) {
    case kStatCacheValid:
    case kStatCacheExpired:
    case kStatServer:
    case kStatNotModified:
    case kStatIncrementDone:
      return true;
    // Code 10 lands here as well, since more increment pages are still to come. A new code counts
    // as a failure until it is added above.
    default:
      return false;
  }
}

std::string VXRCacheProxyResult::stringForField(const std::string& name) const {
  const plat::Value& value = record_[name];
  if (value.isArray() || value.isDictionary()) return value.toJSON();
  return value.stringValue();
}

std::int64_t VXRCacheProxyResult::intForField(const std::string& name) const {
  return record_[name].integerValue();
}

std::string VXRCacheProxyResult::lastSeq() const {
  return globalVar_["_last_seq"].stringValue();
}

std::int64_t VXRCacheProxyResult::totalRows() const {
  return globalVar_["_total"].integerValue();
}

std::shared_ptr<VXRListMapResult> VXRCacheProxyResult::makeDataResultFromList() const {
  // Takes all rows whatever the cursor position. Results of listRow() and detailRow() fill no
  // rows, so their list is empty.
  return VXRListMapResultFactoryDefault().makeListResultWithList(listData_);
}
