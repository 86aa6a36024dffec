#pragma once
// A vertical wheel of values: a list whose rows scroll through a one-row band in the middle; the
// row under the band shows the selected font. When dragging stops (or the deceleration after
// it), the row that overlaps the band most (on a tie the later one) is selected and moved into
// the band. A tap on a row selects it the same way.

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"

class SFValueSelectorView;

class SFValueSelectorViewDataSource {
 public:
  virtual ~SFValueSelectorViewDataSource() = default;
  virtual long numberOfRowsInSelector(SFValueSelectorView& selector) = 0;
  virtual std::string titleForRowAtIndex(SFValueSelectorView& selector, long index) = 0;
  virtual double rowHeightInSelector(SFValueSelectorView& selector) = 0;
  virtual std::optional<plat::Font> selectedRowLabelFont() { return std::nullopt; }
  virtual std::optional<plat::Font> normalRowLabelFont() { return std::nullopt; }
  virtual std::optional<plat::Color> rowLabelColor() { return std::nullopt; }
};

class SFValueSelectorViewDelegate {
 public:
  virtual ~SFValueSelectorViewDelegate() = default;
  virtual void beginDragging() {}
  virtual void endDragging() {}
};

class SFValueSelectorView : public plat::View,
                            public plat::TableViewDataSource,
                            public plat::TableViewDelegate {
 public:
  static constexpr const char* kCellIdentifier = "SFValueSelectorViewCell";
  static constexpr long kLabelTag = 123;

  explicit SFValueSelectorView(plat::Rect frame = {});
  std::string className() const override { return "SFValueSelectorView"; }

  void setDataSource(std::weak_ptr<SFValueSelectorViewDataSource> dataSource) {
    dataSource_ = std::move(dataSource);
  }
  void setDelegate(std::weak_ptr<SFValueSelectorViewDelegate> delegate) { delegate_ = std::move(delegate); }

  const std::shared_ptr<plat::TableView>& contentTableView() const { return contentTableView_; }
  plat::Rect selectionRect() const { return selectionRect_; }
  const plat::Font& selectedRowLabelFont() const { return selectedFont_; }
  const plat::Font& normalRowLabelFont() const { return normalFont_; }

  std::optional<plat::IndexPath> indexPathForSelectedRow() const;
  // The row the band and the selected font mark, whether the list settled there by a drag, a
  // tap or a scroll that never ended in one.
  std::optional<plat::IndexPath> markedRow();
  void reloadData();

  void layoutSubviews() override;

  // The list's data source and delegate.
  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;
  void scrollViewDidScroll(plat::ScrollView& scrollView) override;
  void scrollViewWillBeginDragging(plat::ScrollView& scrollView) override;
  void scrollViewDidEndDragging(plat::ScrollView& scrollView, bool willDecelerate) override;
  void scrollViewDidEndDecelerating(plat::ScrollView& scrollView) override;

 private:
  void build();
  double rowHeight();
  // The visible row overlapping the band most; on a tie the later row.
  std::optional<plat::IndexPath> rowInBand();
  void highlight(std::optional<plat::IndexPath> row);
  void settle();

  std::weak_ptr<SFValueSelectorViewDataSource> dataSource_;
  std::weak_ptr<SFValueSelectorViewDelegate> delegate_;
  std::shared_ptr<plat::TableView> contentTableView_;
  std::shared_ptr<plat::ImageView> bandImage_;
  plat::Rect selectionRect_;
  plat::Font selectedFont_ = plat::Font::boldSystemFont(20);
  plat::Font normalFont_ = plat::Font::systemFont(10);
  plat::Color labelColor_ = plat::Color::grayColor();
  bool built_ = false;
};
