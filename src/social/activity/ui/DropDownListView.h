#pragma once
// The title drop-down of the activity list: a full-page clear view holding a framed list of
// rows (35 points each, 120 wide). Choosing a row closes it, then tells the delegate; a touch
// beside the rows closes it.

#include <memory>
#include <string>
#include <vector>

#include "platform/base/Object.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"

class DropDownListViewDelegate {
 public:
  virtual ~DropDownListViewDelegate() = default;
  virtual void selectedIndex(long /*index*/) {}
  virtual void onRemoveFromeSuperView() {}
};

class DropDownListView : public plat::View, public plat::TableViewDataSource, public plat::TableViewDelegate {
 public:
  static constexpr const char* kCellIdentifier = "buttonCell";
  static constexpr double kRowHeight = 35;
  static constexpr double kWidth = 120;

  static std::shared_ptr<DropDownListView> initWithFrame(const plat::Rect& frame,
                                                         std::vector<std::string> data);
  explicit DropDownListView(const plat::Rect& frame);
  std::string className() const override { return "DropDownListView"; }

  // Lays the framed rows out at `origin`.
  void setContentOriginPoint(plat::Point origin);
  // Nothing when in no view; otherwise tells the delegate and leaves the view.
  void close();

  void setDelegate(std::weak_ptr<DropDownListViewDelegate> delegate) { delegate_ = std::move(delegate); }
  const std::vector<std::string>& dataArray() const { return dataArray_; }
  const std::shared_ptr<plat::TableView>& tableView() const { return tableView_; }
  const std::shared_ptr<plat::ImageView>& bgView() const { return bgView_; }

  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;

 private:
  std::weak_ptr<DropDownListViewDelegate> delegate_;
  std::vector<std::string> dataArray_;
  std::shared_ptr<plat::TableView> tableView_;
  std::shared_ptr<plat::ImageView> bgView_;
};
