#pragma once
// The data layer's page of rows: a list of row dictionaries (field name -> text, number, list,
// dictionary or null) with a cursor, an alias table (field -> stored field), paging facts, and
// the non-list part of the server answer the rows came with. A result is a plain value once
// made: it does not refer back to the data source that produced it.

#include <cstdint>
#include <memory>
#include <string>

#include "datalayer/VXRIDataResult.h"
#include "platform/base/Value.h"

namespace sqlite {
class Rows;
}

class VXRListMapResult : public VXRIDataResult {
 public:
  // No rows, cursor before the first row.
  VXRListMapResult() = default;
  // A copy of the rows.
  explicit VXRListMapResult(plat::Value::Array rows);
  // Every row of a query, in order, as column name -> value (NULL cells as null).
  explicit VXRListMapResult(const sqlite::Rows& rows);
  // Paging facts, alias and action fields of the other result, then its rows (addResult).
  static std::shared_ptr<VXRListMapResult> initWithDataResult(const VXRListMapResult& other);
  ~VXRListMapResult() override = default;

  // An empty result of the same kind, for accumulating pages of this one.
  virtual std::shared_ptr<VXRListMapResult> makeEmptyResult() const;

  // --- Rows and cursor
  std::int64_t count() const override { return static_cast<std::int64_t>(listResult_.size()); }
  const plat::Value::Array& allItems() const override { return listResult_; }
  plat::Value::Array& mutableItems() { return listResult_; }
  plat::Value itemAtIndex(std::int32_t index) const override;
  bool next() override;
  void moveTo(std::int64_t index) override;
  void fixPointer() override;
  std::int64_t pointer() const { return pointer_; }
  plat::Value resultDictionary() const override;
  plat::Value model() const override { return resultDictionary(); }

  // --- Fields of the current row
  // The value under the field's alias: a number as decimal text, a list or dictionary as its
  // JSON text, text as it stands; "" when missing, null or blank.
  std::string stringForField(const std::string& field) const override;
  std::int64_t intForField(const std::string& field) const override;
  std::string nameForField(const std::string&) const override { return {}; }
  std::string rawData() const override { return {}; }
  plat::Value actionForField(const std::string&) const override { return {}; }
  std::string getFieldAlias(const std::string& field) const override;

  // --- Paging
  // A further data source follows: yes; page size 0: no; nothing loaded yet (page -1): yes;
  // otherwise whether the producing source has more pages.
  bool canLoadMore() const override;
  // Appends the other result's rows and takes its page; whether the source has more is then
  // (page + 1) * pageSize < total, by this result's own page size and total.
  void addResult(const VXRListMapResult& other);

  std::shared_ptr<VXRDataSourceBase> makeDataSourceWithCurrentRecord() override;
  std::shared_ptr<VXRDataSourceBase> dataSourceAtIndex(std::int64_t index) override;

  // --- Accessors
  std::int32_t page() const { return page_; }
  void setPage(std::int32_t page) { page_ = page; }
  std::int32_t pageSize() const { return pageSize_; }
  void setPageSize(std::int32_t pageSize) { pageSize_ = pageSize; }
  // Rows at the source; -1 where the source does not know.
  std::int32_t total() const { return total_; }
  void setTotal(std::int32_t total) { total_ = total; }
  const plat::Value& alias() const { return alias_; }
  void setAlias(plat::Value alias) { alias_ = std::move(alias); }
  const plat::Value& actionField() const { return actionField_; }
  void setActionField(plat::Value actionField) { actionField_ = std::move(actionField); }
  const plat::Value& jsContext() const { return jsContext_; }
  void setJsContext(plat::Value context) { jsContext_ = std::move(context); }
  const std::string& jsConvertorFile() const { return jsConvertorFile_; }
  void setJsConvertorFile(std::string file) { jsConvertorFile_ = std::move(file); }
  bool canLoadMoreInCurrentSource() const { return canLoadMoreInCurrentDs_; }
  void setCanLoadMoreInCurrentSource(bool more) { canLoadMoreInCurrentDs_ = more; }
  bool hasNextDataSource() const { return hasNextDataSource_; }
  void setHasNextDataSource(bool next) { hasNextDataSource_ = next; }
  // The non-list part of the server answer (cache proxy).
  const plat::Value& global() const { return global_; }
  void setGlobal(plat::Value global) { global_ = std::move(global); }

 private:
  const plat::Value* currentRow() const;

  std::int32_t page_ = 0;
  std::int32_t pageSize_ = 0;
  std::int32_t total_ = 0;
  plat::Value alias_;
  plat::Value actionField_;
  plat::Value jsContext_;
  std::string jsConvertorFile_;
  plat::Value::Array listResult_;
  std::int64_t pointer_ = -1;
  bool canLoadMoreInCurrentDs_ = false;
  bool hasNextDataSource_ = false;
  plat::Value global_;
};
