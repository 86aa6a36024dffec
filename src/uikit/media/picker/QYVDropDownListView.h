/*
 * Shows a menu of titles over the screen and reports to a delegate. The view acts as data source
 * and delegate for its table, so choosing a row comes back to this class, and the owner hears of
 * it through one callback and of the menu's end through another. Both callbacks have empty bodies
 * by default, so a delegate overrides just what it needs.
 */
#pragma once
// A full-screen drop-down list of titles (with optional images) under the navigation bar, placed
// left, right or centred; a row or a tap outside closes it.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TableView.h"

// Declared ahead because the delegate's callbacks take the list by reference before its class is
// defined.
class QYVDropDownListView;

class QYVDropDownListDelegate {
 public:
  virtual ~QYVDropDownListDelegate() = default;
  virtual void dropDownList(QYVDropDownListView& /*list*/, plat::IndexPath /*indexPath*/) {}
  virtual void dropDownListDidFinishDropDown(QYVDropDownListView& /*list*/) {}
};

class QYVDropDownListView : public plat::View,
                            public plat::TableViewDataSource,
                            public plat::TableViewDelegate {
 public:
  // Unscoped and based on long, so a value such as kCentre passes straight into initWithType's
  // long parameter.
  enum Type : long { kLeft = 0, kRight = 1, kCentre = 2 };
  static constexpr double kRowHeight = 44;
  static constexpr const char* kCellIdentifier = "UserSelectCell";
  static constexpr const char* kBackgroundImage = "QYV_set_dropdown_bottom.png";
  static constexpr const char* kSeparatorImage = "QYV_topnav_dropList_separator@2x.png";

  static std::shared_ptr<QYVDropDownListView> initWithType(long type, std::vector<std::string> titles,
                                                           std::vector<std::string> images = {});
  QYVDropDownListView();
  ~QYVDropDownListView() override;
  std::string className() const override { return "QYVDropDownListView"; }

  // Held weakly: the owner keeps its delegate alive.
  void setDelegate(std::weak_ptr<QYVDropDownListDelegate> delegate) { delegate_ = std::move(delegate); }
  long type() const { return type_; }
  unsigned maximumCellNumber() const { return maximumCellNumber_; }
  const std::shared_ptr<plat::ImageView>& tableBackView() const { return tableBackView_; }
  const std::shared_ptr<plat::TableView>& tableView() const { return tableView_; }
  const std::shared_ptr<plat::Button>& backTapView() const { return backTapView_; }

  void layoutSubviews() override;
  void onTouchUpInside_BlankSpace();

  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  // The index path is ignored: rows share one height, so six rows take 6 * 44 = 264 points.
  std::optional<double> heightForRow(plat::TableView&, plat::IndexPath) override { return kRowHeight; }
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;

 private:
  void setup();

  std::shared_ptr<plat::ImageView> tableBackView_;
  std::shared_ptr<plat::TableView> tableView_;
  std::shared_ptr<plat::Button> backTapView_;
  std::vector<std::string> arrTitle_;
  std::vector<std::string> arrImage_;
  long type_ = 0;
  // Has to be locked before use, and gives null once the delegate is gone.
  std::weak_ptr<QYVDropDownListDelegate> delegate_;
  unsigned maximumCellNumber_ = 6;
};
