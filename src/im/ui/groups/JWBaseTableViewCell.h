#pragma once
// The group pages' cells on the IM component's base cell.

#include <string>

#include "im/ui/shell/JWBaseTableViewCell.h"

// The row height of local group-search results.
class SearchLocalGroupCell : public JWBaseTableViewCell {
 public:
  using JWBaseTableViewCell::JWBaseTableViewCell;
  std::string className() const override { return "SearchLocalGroupCell"; }
  static double defaultHeight() { return 57.0; }
};
