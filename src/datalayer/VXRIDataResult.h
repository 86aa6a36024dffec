#pragma once
// A page of rows as the data layer hands it to callers: the rows with a cursor over them, field
// access through aliases, and the facts a list screen needs to decide whether to ask for more.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/base/Value.h"

class VXRDataSourceBase;

class VXRIDataResult {
 public:
  virtual ~VXRIDataResult() = default;

  virtual std::int64_t count() const = 0;
  virtual const plat::Value::Array& allItems() const = 0;
  // The row at the index; null for a negative index or one at or past the end.
  virtual plat::Value itemAtIndex(std::int32_t index) const = 0;

  // Moves the cursor one row on; true while it stands on a row.
  virtual bool next() = 0;
  // Puts the cursor on the index, kept within the rows.
  virtual void moveTo(std::int64_t index) = 0;
  // A cursor before the first row is put on it.
  virtual void fixPointer() = 0;
  // The row under the cursor; null when the cursor is not on a row.
  virtual plat::Value resultDictionary() const = 0;
  virtual plat::Value model() const = 0;

  // Reads of the current row's fields (through the alias table); out of range they answer "", 0
  // or null and never fail.
  virtual std::string stringForField(const std::string& field) const = 0;
  virtual std::int64_t intForField(const std::string& field) const = 0;
  virtual std::string nameForField(const std::string& field) const = 0;
  virtual std::string rawData() const = 0;
  virtual plat::Value actionForField(const std::string& field) const = 0;
  virtual std::string getFieldAlias(const std::string& field) const = 0;

  virtual bool canLoadMore() const = 0;

  // A one-row data source over the row under the cursor (or at the index); nullptr when there is
  // no such row.
  virtual std::shared_ptr<VXRDataSourceBase> makeDataSourceWithCurrentRecord() = 0;
  virtual std::shared_ptr<VXRDataSourceBase> dataSourceAtIndex(std::int64_t index) = 0;
};
