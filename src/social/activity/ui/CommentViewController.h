#pragma once
// The comments page of one activity: every comment, newest first as the service serves them,
// paged by the last comment's cursor, 20 a page; the count of the answer decides whether more
// can be loaded. The pencil opens the comment input; a sent comment goes to the top and is
// announced with "AddOneCommentNotification" (object: the comment's JSON record). Authors swipe
// their own comments away (this page announces no deletion); other users' comments offer the
// report sheet. All of it runs on the main queue; the list calls start from a background queue.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"
#include "social/activity/ui/ACCommentCell.h"
#include "social/activity/ui/DoCommentView.h"
#include "social/interaction/CmtIrtCommentModels.h"
#include "uikit/QYVTableRedraw.h"

class CommentViewController : public plat::ViewController,
                              public plat::TableViewDataSource,
                              public plat::TableViewDelegate {
 public:
  static constexpr const char* kCellIdentifier = "commentCell";
  static constexpr long kPageSize = 20;

  std::string className() const override { return "CommentViewController"; }
  void viewDidLoad() override;
  // The comments' times are said again on coming back and each minute on show (QYVTableRedraw).
  void viewWillAppear(bool animated) override;
  void viewDidDisappear(bool animated) override;
  bool shouldAutorotate() const override { return false; }

  void setActivityId(std::int64_t activityId) { activityId_ = activityId; }
  std::int64_t activityId() const { return activityId_; }

  void loadData();
  void loadMoreData();
  void onCommentAction();
  void deleteCommentWithCommentId(const std::string& commentId, long indexRow);
  // Sends the typed text (the input view's submit block).
  void sendComment(const std::string& text);

  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;
  bool canEditRow(plat::TableView& table, plat::IndexPath indexPath) override;
  void commitEditingStyle(plat::TableView& table, plat::TableViewCell::EditingStyle style,
                          plat::IndexPath indexPath) override;

  std::vector<CmtIrtComment> dataArray;
  long pageSize = kPageSize;
  long totalNum = 0;
  std::uint64_t maxId = 0;
  const std::shared_ptr<plat::TableView>& tableView() const { return tableView_; }
  const std::shared_ptr<plat::Button>& commentButton() const { return commentButton_; }
  const std::shared_ptr<DoCommentView>& doCommentView() const { return doCommentView_; }

 private:
  std::weak_ptr<CommentViewController> weakSelf();
  void showEmptyText();
  void setNoMoreData();
  void report(const CmtIrtComment& comment);

  std::int64_t activityId_ = 0;
  std::shared_ptr<plat::TableView> tableView_;
  QYVTableRedraw redraw_;
  std::shared_ptr<plat::Button> commentButton_;
  std::shared_ptr<ACCommentCell> calCommentCell_;
  std::shared_ptr<DoCommentView> doCommentView_;
};
