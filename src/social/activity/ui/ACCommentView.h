#pragma once
// The comments block of the activity detail page: a "latest comments" header (the page puts its
// own tap on it), the comments the page gave it, or a no-comments label. The author of a
// comment may swipe it away; a deletion here tells the detail page through
// "AddOneCommentNotification" (no object).

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "social/activity/ui/ACCommentCell.h"
#include "social/interaction/CmtIrtCommentModels.h"

class ACCommentView : public plat::View, public plat::TableViewDataSource, public plat::TableViewDelegate {
 public:
  static constexpr const char* kCellIdentifier = "cell";

  static std::shared_ptr<ACCommentView> initWithFrame(const plat::Rect& frame);
  explicit ACCommentView(const plat::Rect& frame);
  ~ACCommentView() override;
  std::string className() const override { return "ACCommentView"; }

  // The table takes the block's height below the header, and reloads.
  void updateViewFrame();
  // YES: the no-comments label instead of the table.
  void isHideMoreIconView(bool noComments);
  void deleteCommentWithCommentId(const std::string& commentId, long indexRow);

  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  bool canEditRow(plat::TableView& table, plat::IndexPath indexPath) override;
  void commitEditingStyle(plat::TableView& table, plat::TableViewCell::EditingStyle style,
                          plat::IndexPath indexPath) override;

  std::weak_ptr<plat::ViewController> controller;
  std::vector<CmtIrtComment> dataArray;
  const std::shared_ptr<plat::TableView>& tableView() const { return tableView_; }
  const std::shared_ptr<plat::View>& headerView() const { return headerView_; }
  const std::shared_ptr<plat::ImageView>& moreIconView() const { return moreIconView_; }
  const std::shared_ptr<plat::Label>& noResultLabel() const { return noResultLabel_; }

 private:
  void build();

  std::shared_ptr<plat::TableView> tableView_;
  std::shared_ptr<plat::View> headerView_;
  std::shared_ptr<plat::ImageView> moreIconView_;
  std::shared_ptr<ACCommentCell> calCommentCell_;
  std::shared_ptr<plat::Label> noResultLabel_;
};
