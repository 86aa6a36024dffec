#pragma once
// The rows a query answered, read to the end while the statement ran, so that nothing is read
// from a cursor after its unit of work on the database queue has ended.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Value.h"

namespace sqlite {

class Rows;

// One row of a Rows; valid while its Rows lives.
class Row {
 public:
  std::size_t size() const;
  const plat::Value& operator[](std::size_t column) const;
  // The cell of the named column; null for a column the row does not have.
  const plat::Value& operator[](std::string_view column) const;
  bool hasColumn(std::string_view column) const;
  // Column name to cell, NULL cells as null values.
  plat::Value dictionary() const;

 private:
  friend class Rows;
  Row(const Rows& rows, std::size_t index) : rows_(&rows), index_(index) {}
  const Rows* rows_;
  std::size_t index_;
};

class Rows {
 public:
  Rows() = default;
  explicit Rows(std::vector<std::string> columns);

  const std::vector<std::string>& columns() const { return *columns_; }
  // The position of the named column, or -1.
  int columnIndex(std::string_view name) const;

  std::size_t size() const { return width() ? cells_.size() / width() : 0; }
  bool empty() const { return size() == 0; }
  Row operator[](std::size_t index) const { return Row(*this, index); }
  Row front() const { return (*this)[0]; }

  class const_iterator {
   public:
    const_iterator(const Rows& rows, std::size_t index) : rows_(&rows), index_(index) {}
    Row operator*() const { return (*rows_)[index_]; }
    const_iterator& operator++() {
      ++index_;
      return *this;
    }
    bool operator==(const const_iterator& other) const { return index_ == other.index_; }

   private:
    const Rows* rows_;
    std::size_t index_;
  };
  const_iterator begin() const { return {*this, 0}; }
  const_iterator end() const { return {*this, size()}; }

  // Appends one row; `cells` holds one value per column.
  void append(std::vector<plat::Value> cells);

 private:
  friend class Row;
  std::size_t width() const { return columns_->size(); }

  std::shared_ptr<const std::vector<std::string>> columns_ = std::make_shared<std::vector<std::string>>();
  std::vector<plat::Value> cells_;  // row after row
};

}  // namespace sqlite
