/*
 * Keeps a query's cells in one vector, row after row, and finds them by position or column name. A
 * Row is only a pointer and an index, so its reads go back through its Rows.
 */
#include "foundation/orm/sqlite/Rows.h"

namespace sqlite {

namespace {
const plat::Value kNull;
}

Rows::Rows(std::vector<std::string> columns)
    : columns_(std::make_shared<const std::vector<std::string>>(std::move(columns))) {}

int Rows::columnIndex(std::string_view name) const {
  for (std::size_t i = 0; i < columns_->size(); ++i) {
    if ((*columns_)[i] == name) return static_cast<int>(i);
  }
  return -1;
}

void Rows::append(std::vector<plat::Value> cells) {
  // Short rows gain nulls and long ones are cut, so later rows stay aligned.
  cells.resize(width());
  for (auto& cell : cells)
    cells_.push_back(std::move(cell));
}

std::size_t Row::size() const {
  return rows_->width();
}

const plat::Value& Row::operator[](std::size_t column) const {
  if (column >= rows_->width()) return kNull;
  // With 3 columns, column 1 of row 2 is cell 2 * 3 + 1 = 7.
  return rows_->cells_[index_ * rows_->width() + column];
}

const plat::Value& Row::operator[](std::string_view column) const {
  const int i = rows_->columnIndex(column);
  return i < 0 ? kNull : (*this)[static_cast<std::size_t>(i)];
}

bool Row::hasColumn(std::string_view column) const {
  return rows_->columnIndex(column) >= 0;
}

plat::Value Row::dictionary() const {
  plat::Value::Dictionary out;
  for (std::size_t i = 0; i < rows_->width(); ++i)
    out.emplace((*rows_->columns_)[i], (*this)[i]);
  return plat::Value(std::move(out));
}

}  // namespace sqlite
