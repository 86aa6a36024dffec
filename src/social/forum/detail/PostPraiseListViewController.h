#pragma once
// Everyone who praised one post, newest first, 20 a page through the load-more control (the
// cursor is the last row's interaction id). The rows only show: taps do nothing. A load-more
// after a failed first load starts again from the newest. Portrait only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Error.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"
#include "social/forum/common/ForumBaseCellHandler.h"
#include "social/forum/detail/PostPraiseListCellHandler.h"

class PostPraiseListViewController : public plat::ViewController,
                                     public plat::TableViewDataSource,
                                     public plat::TableViewDelegate {
 public:
  static constexpr const char* kTitleKey = "PostPraiseListViewController.PraiseList";
  static constexpr const char* kBackgroundColorKey = "forum_base_view_background_color";
  static constexpr const char* kTableColorKey = "forum_listbottomsubcell_background";
  static constexpr std::uint32_t kPageSize = 20;
  static constexpr std::uint64_t kNewest = 9223372036854775807ULL;

  std::string className() const override { return "PostPraiseListViewController"; }

  const std::string& postID() const { return postID_; }
  void setPostID(std::string postID) { postID_ = std::move(postID); }
  const std::vector<CmtIrtInterAction>& praiseArray() const { return praiseArray_->rows; }
  const std::shared_ptr<plat::TableView>& contentTableView() const { return contentTableView_; }
  const std::shared_ptr<ForumBaseCellHandler>& baseCellHandler() const { return baseCellHandler_; }

  void viewDidLoad() override;
  unsigned supportedInterfaceOrientations() const override { return plat::kOrientationPortrait; }
  bool shouldAutorotate() const override { return false; }

  void loadFirstPage();
  void loadMoreData();

  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;

 private:
  void setLoadMoreFlag(std::size_t received);
  // A first page that could not load, or was not asked for without a network, while nobody is
  // listed: the list says why under it with a button that asks again (the list has no pull).
  void showLoadFailure(const plat::Error& error);

  std::string postID_;
  std::shared_ptr<PostPraiseRows> praiseArray_ = std::make_shared<PostPraiseRows>();
  std::shared_ptr<ForumBaseCellHandler> baseCellHandler_;
  std::shared_ptr<plat::TableView> contentTableView_;
};
