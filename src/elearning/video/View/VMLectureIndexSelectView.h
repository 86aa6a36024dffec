#pragma once
// The slide page picker: a dark translucent list of every page ("第 n 页"), 44 points a row,
// the marked page in orange and selected. Choosing a row marks it and tells the delegate (also
// for the row already marked); the picker does not hide itself. Loaded from the interface
// resource "VMLectureIndexSelectView".

#include <memory>

#include "platform/ui/TableView.h"
#include "platform/ui/View.h"

class VMLectureIndexSelectView;

// The picker's delegate protocol (in the original named like the picker itself).
class VMLectureIndexSelectViewDelegate {
 public:
  virtual ~VMLectureIndexSelectViewDelegate() = default;
  virtual void indexSelectViewSelectIndex(VMLectureIndexSelectView& /*view*/, long long /*index*/) {}
};

class VMLectureIndexSelectView : public plat::View,
                                 public plat::TableViewDataSource,
                                 public plat::TableViewDelegate {
 public:
  static constexpr const char* kNibName = "VMLectureIndexSelectView";
  static constexpr const char* kCellIdentifier = "CellIdentifier";
  static constexpr double kRowHeight = 44;

  explicit VMLectureIndexSelectView(plat::Rect frame = {});
  std::string className() const override { return "VMLectureIndexSelectView"; }

  static std::shared_ptr<VMLectureIndexSelectView> loadFromNib();
  static void registerNib();

  void awakeFromNib();
  // Stores both, reloads and selects the marked row scrolled to the middle. An index outside
  // 0..count-1 is kept as the mark (no row shows it) and selects nothing.
  void setSelectIndex(long long selectIndex, long long count);

  long long selectIndex() const { return selectIndex_; }
  long long pageCount() const { return pageCount_; }
  std::shared_ptr<plat::TableView> tableView() const { return tableView_.lock(); }
  std::shared_ptr<VMLectureIndexSelectViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(const std::shared_ptr<VMLectureIndexSelectViewDelegate>& delegate) {
    delegate_ = delegate;
  }

  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForFooter(plat::TableView& table, long section) override;
  plat::ViewPtr viewForFooter(plat::TableView& table, long section) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;

 private:
  long long selectIndex_ = 0;
  long long pageCount_ = 0;
  std::weak_ptr<plat::TableView> tableView_;
  std::weak_ptr<VMLectureIndexSelectViewDelegate> delegate_;
};
