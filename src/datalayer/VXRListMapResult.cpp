/*
 * Keeps the rows in a list with a cursor that starts at -1, and answers field reads from the row
 * under it. Those reads go through currentRow, whose null for a cursor off the rows becomes "", 0
 * or a null value. addResult joins pages and works out whether more follow, which canLoadMore
 * reports later. A single row can also be wrapped into a data source of its own, already loaded.
 */
#include "datalayer/VXRListMapResult.h"

#include <algorithm>

#include "datalayer/VXRListMapDataSource.h"
#include "foundation/ZXULog.h"
#include "foundation/orm/sqlite/Rows.h"
#include "platform/base/Text.h"

VXRListMapResult::VXRListMapResult(plat::Value::Array rows) : listResult_(std::move(rows)) {}

VXRListMapResult::VXRListMapResult(const sqlite::Rows& rows) {
  listResult_.reserve(rows.size());
  for (const auto row : rows)
    listResult_.push_back(row.dictionary());
}

std::shared_ptr<VXRListMapResult> VXRListMapResult::initWithDataResult(const VXRListMapResult& other) {
  auto made = std::make_shared<VXRListMapResult>();
  made->page_ = other.page_;
  made->pageSize_ = other.pageSize_;
  made->total_ = other.total_;
  made->hasNextDataSource_ = other.hasNextDataSource_;
  made->alias_ = other.alias_;
  made->actionField_ = other.actionField_;
  // Comes last because addResult works out the load-more flag from the page size and total copied
  // above.
  made->addResult(other);
  return made;
}

std::shared_ptr<VXRListMapResult> VXRListMapResult::makeEmptyResult() const {
  return std::make_shared<VXRListMapResult>();
}

plat::Value VXRListMapResult::itemAtIndex(std::int32_t index) const {
  if (index < 0 || index >= count()) return {};
  return listResult_[static_cast<std::size_t>(index)];
}

bool VXRListMapResult::next() {
  // Stops at count(), one past the last row: with two rows the cursor goes 0, 1, 2 and then stays
  // at 2, answering false.
  pointer_ = std::min(pointer_ + 1, count());
  return currentRow() != nullptr;
}

void VXRListMapResult::moveTo(std::int64_t index) {
  // The lower bound is applied last, so an empty result gets 0 rather than -1; currentRow still
  // finds no row there.
  pointer_ = std::max<std::int64_t>(std::min(index, count() - 1), 0);
}

void VXRListMapResult::fixPointer() {
  if (pointer_ == -1) pointer_ = 0;
}

const plat::Value* VXRListMapResult::currentRow() const {
  if (pointer_ < 0 || pointer_ >= count()) return nullptr;
  return &listResult_[static_cast<std::size_t>(pointer_)];
}

plat::Value VXRListMapResult::resultDictionary() const {
  const plat::Value* row = currentRow();
  return row ? *row : plat::Value();
}

std::string VXRListMapResult::getFieldAlias(const std::string& field) const {
  const plat::Value& stored = alias_[field];
  return stored.isString() ? *stored.asString() : field;
}

std::string VXRListMapResult::stringForField(const std::string& field) const {
  const plat::Value* row = currentRow();
  if (!row) return {};
  const plat::Value& value = (*row)[getFieldAlias(field)];
  std::string text;
  if (value.isArray() || value.isDictionary()) {
    text = value.toJSON(true);
  } else {
    text = value.stringValue();
  }
  // Trimming only decides whether the text is blank; other text is returned with its surrounding
  // whitespace.
  if (plat::text::trimWhitespaceAndNewlines(text).empty()) return {};
  return text;
}

std::int64_t VXRListMapResult::intForField(const std::string& field) const {
  const plat::Value* row = currentRow();
  if (!row) return 0;
  return (*row)[getFieldAlias(field)].integerValue();
}

bool VXRListMapResult::canLoadMore() const {
  if (hasNextDataSource_) return true;
  if (pageSize_ == 0) return false;
  if (page_ == -1) return true;
  return canLoadMoreInCurrentDs_;
}

void VXRListMapResult::addResult(const VXRListMapResult& other) {
  // Copied first: the other result may be this one.
  const plat::Value::Array rows = other.listResult_;
  listResult_.insert(listResult_.end(), rows.begin(), rows.end());
  page_ = other.page_;
  // Page 0 of size 100 with total 250 gives 100 < 250, so more follow; page 2 gives 300 < 250, so
  // none do. The product is taken in 64 bits so that large pages do not overflow.
  canLoadMoreInCurrentDs_ = (static_cast<std::int64_t>(page_) + 1) * pageSize_ < total_;
}

std::shared_ptr<VXRDataSourceBase> VXRListMapResult::makeDataSourceWithCurrentRecord() {
  const plat::Value row = itemAtIndex(static_cast<std::int32_t>(pointer_));
  if (row.isNull()) {
    ZXU_LOG_ERROR("No valid record to make datasource");
    return nullptr;
  }
  auto dataSource = std::make_shared<VXRListMapDataSource>(plat::Value::Array{row});
  dataSource->setJsConvertorFile(jsConvertorFile_);
  dataSource->setJsContext(jsContext_);
  dataSource->nextPageWithCompletion(nullptr);
  return dataSource;
}

std::shared_ptr<VXRDataSourceBase> VXRListMapResult::dataSourceAtIndex(std::int64_t index) {
  // The cursor of this result stays moved after the call.
  moveTo(index);
  return makeDataSourceWithCurrentRecord();
}
