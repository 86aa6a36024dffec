#pragma once
// The base table cell of the IM component: its subviews are built once, by initSubViews, right
// after the cell is made (create<T>(...) makes the cell and then calls it).

#include <memory>
#include <string>
#include <utility>

#include "platform/ui/TableViewCell.h"

class JWBaseTableViewCell : public plat::TableViewCell {
 public:
  template <class T = JWBaseTableViewCell, class... Args>
  static std::shared_ptr<T> create(Args&&... args) {
    auto cell = std::make_shared<T>(std::forward<Args>(args)...);
    cell->initSubViews();
    return cell;
  }
  using plat::TableViewCell::TableViewCell;
  std::string className() const override { return "JWBaseTableViewCell"; }

  // Subclasses build their subviews here (after the base's).
  virtual void initSubViews() {}
  // A hook for subclasses to blank their contents before reuse.
  virtual void clearSubViewsContents() {}
};
