#pragma once
// A drop-down menu with the section list's three destinations (create, search, message box) in
// a box at the top right. A row closes the menu, then runs its callback when one is set; a
// touch anywhere else on the view closes it.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ImageView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"

class SectionListMoreView : public plat::View,
                            public plat::TableViewDataSource,
                            public plat::TableViewDelegate {
 public:
  static constexpr const char* kCellIdentifier = "buttonCell";
  static constexpr const char* kTextColorKey = "forum_postbasecell_textcolor";

  // initWithFrame: (the table is built on first use of the view's parts).
  static std::shared_ptr<SectionListMoreView> create(plat::Rect frame);
  using plat::View::View;
  std::string className() const override { return "SectionListMoreView"; }

  void close();
  void createSection();
  void searchSection();
  void jumpToMessageBox();

  void setCreateSectionBlock(std::function<void()> block) { createSectionBlock_ = std::move(block); }
  void setSearchSectionBlock(std::function<void()> block) { searchSectionBlock_ = std::move(block); }
  void setJumpToMessageBoxBlock(std::function<void()> block) { jumpToMessageBoxBlock_ = std::move(block); }

  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;
  void touchesBegan(const plat::TouchSet& touches, const plat::Event& event) override;

  const std::shared_ptr<plat::ImageView>& backView() const { return backView_; }
  const std::shared_ptr<plat::TableView>& tableView() const { return tableView_; }
  const std::vector<std::string>& dataArray() const { return dataArray_; }

 private:
  void build();

  std::shared_ptr<plat::ImageView> backView_;
  std::shared_ptr<plat::TableView> tableView_;
  std::vector<std::string> dataArray_;
  std::function<void()> createSectionBlock_;
  std::function<void()> searchSectionBlock_;
  std::function<void()> jumpToMessageBoxBlock_;
};
