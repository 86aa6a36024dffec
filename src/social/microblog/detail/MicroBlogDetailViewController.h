#pragma once
// The post detail page: one post in full above the tabbed lists of its forwards, comments and
// praisers, a bottom bar (favourite, forward, comment, praise) and a more-actions button (delete
// one's own post, report anybody else's).
//
//   auto page = MicroBlogDetailViewController::initWithUIMicroblog(post);   // from a list
//   auto page = MicroBlogDetailViewController::initWithMicroblogId("42");   // from an address
//   navigation->pushViewController(page, true);
//
// Opening reloads the post, its counters, votes and favourite state off the main thread and then
// asks for the first page of comments; the forwards and the praisers are asked on their tab's
// first showing. The page keeps itself current through the change notifications and announces
// every change it makes with them. Everything it shows is touched on the main thread only.
//
// The praise toggle shows the tap at once; a refused request puts the flag, the count and the
// praiser row back and announces the opposite change. Taps while a request runs only record the
// wanted state, and one more request follows when the answer differs from it.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Error.h"
#include "platform/image/Image.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/LoadAgainWhenBack.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/TableView.h"
#include "social/interaction/CmtIrtCommentModels.h"
#include "social/interaction/CmtIrtCounterModels.h"
#include "social/microblog/common/MicroblogBaseViewController.h"
#include "social/microblog/detail/MicroBlogHeaderView.h"
#include "social/microblog/detail/MicroblogDetailBottomView.h"
#include "social/microblog/service/MicroblogInfo.h"
#include "social/microblog/service/MicroblogVoteInfo.h"
#include "uikit/QYVTableRedraw.h"

class MicroBlogBaseCellHandler;
class MicroBlogDetailPraiseItem;
class MicroblogDetailMoreActionView;
class UICommentInfo;
class UIMicroblogInfo;

class MicroBlogDetailViewController : public MicroblogBaseViewController,
                                      public plat::TableViewDataSource,
                                      public plat::TableViewDelegate,
                                      public plat::AlertViewDelegate,
                                      public MicroBlogHeaderViewDelegate,
                                      public MicroblogDetailBottomViewDelegate {
 public:
  using Post = std::shared_ptr<UIMicroblogInfo>;
  using Comment = std::shared_ptr<UICommentInfo>;
  using Praiser = std::shared_ptr<MicroBlogDetailPraiseItem>;

  // The class name the screen table knows; its maker reads {"microblogId", "uiMicroblog"}.
  static constexpr const char* kScreen = "MicroBlogDetailViewController";
  static constexpr std::uint64_t kPageSize = 20;
  static constexpr double kHeaderHeight = 44;
  static constexpr double kBottomHeight = 44;
  static constexpr std::uint64_t kForwardTab = 0, kCommentTab = 1, kPraiseTab = 2;
  // Tags of the row menus.
  static constexpr long kForwardMenuTag = 3, kCommentMenuTag = 4, kCopyMenuTag = 5;

  static constexpr const char* kViewOperation = "microblog_view_microblog_detail";
  static constexpr const char* kPraiseOperation = "microblog_praise_microblog";
  static constexpr const char* kCancelPraiseOperation = "microblog_cancel_praise_microblog";
  static constexpr const char* kPraiseEvent = "microblog_praise_microblog";
  static constexpr const char* kCancelPraiseEvent = "microblog_cancelPraise_microblog";
  static constexpr const char* kCollectionComponentId = "rar.od.irodov.collection";
  static constexpr const char* kCollectionBatchGetEvent = "collection_batch_get_event";
  static constexpr const char* kFavoriteSourceFormat = "rar.od.irodov.weibo%@";
  static constexpr const char* kCommentNotFound = "INTERACTION/COMMENT_NOT_FOUND";
  static constexpr const char* kDeleteTimeKey = "微博-删除微博";
  static constexpr std::int64_t kActionSlowThreshold = 2000;

  static constexpr const char* kTitleKey = "MicroBlogDetailViewController.initNavigationHeader";
  static constexpr const char* kLoadingKey = "MicroBlogDetailViewController.loadData1";
  static constexpr const char* kNotExistKey = "MicroBlogDetailViewController.WeiboNotExist";
  static constexpr const char* kDeletingKey = "MicroBlogEditDecorator.deleteMicroBlog1";
  static constexpr const char* kDeletedKey = "MicroBlogEditDecorator.deleteMicroBlog2";
  static constexpr const char* kReportReasonKey = "MicroBlogEditDecorator.reportMicroBlog1";
  static constexpr const char* kReportedKey = "MicroBlogEditDecorator.reportMicroBlog2";
  static constexpr const char* kCommentReportedKey = "MicroBlogEditDecorator.reportMicroBlogComment";
  static constexpr const char* kCancelKey = "MicroBlogDetailViewController.onMore1";
  static constexpr const char* kForwardKey = "MicroBlogDetailViewController.showForwardMenu2";
  static constexpr const char* kCopyKey = "MicroBlogDetailViewController.showForwardMenu3";
  static constexpr const char* kReplyKey = "MicroBlogEditDecorator.showCommentMenu1";
  static constexpr const char* kReportCommentKey = "MicroBlogDetailViewController.showCommentMenu2";
  static constexpr const char* kDeleteCommentKey = "MicroBlogDetailViewController.showCommentMenu3";
  static constexpr const char* kForwardTipKey = "Microblog_Forward_Tip";
  static constexpr const char* kForwardTipButtonKey = "MicroBlogEditDecorator.chatInputViewTakePic4";
  static constexpr const char* kGoldPraiseKey = "Microblog_lb_Title_GoldPraise";
  static constexpr const char* kSilverPraiseKey = "Microblog_lb_Title_SilverPraise";
  static constexpr const char* kBronzePraiseKey = "Microblog_lb_Title_bronzePraise";

  static constexpr const char* kMoreImage = "general_top_icon_else_normal";
  static constexpr const char* kMorePressedImage = "general_top_icon_else_pressed";
  static constexpr const char* kBackgroundImage = "social_bg_picture";
  static constexpr const char* kBottomImage = "social_bottom_picture";
  static constexpr const char* kPageColour = "microblog_page_view_background_color";
  static constexpr const char* kTableColour = "color_23";
  static constexpr const char* kBottomFont = "character_13";

  // init: records the page view. Both initialisers go through it.
  MicroBlogDetailViewController();
  ~MicroBlogDetailViewController() override;
  std::string className() const override { return "MicroBlogDetailViewController"; }

  // The post as a list shows it: the page takes its id and its organisation pair.
  static std::shared_ptr<MicroBlogDetailViewController> initWithUIMicroblog(const Post& post);
  // Only the id: scope 0 and 0, no post until it has loaded.
  static std::shared_ptr<MicroBlogDetailViewController> initWithMicroblogId(const std::string& microblogId);
  // Registers the page in the microblog's screen table.
  static void registerScreen();

  void viewDidLoad() override;
  // The post's and its comments' times are said again on coming back and each minute on show
  // (QYVTableRedraw).
  void viewWillAppear(bool animated) override;
  void viewDidDisappear(bool animated) override;
  void initNavgationHeader() override;
  // Pops the page, animated, when it is still on its navigation stack.
  void goBack() override;

  // ---- loading
  void loadData();
  void loadMicroblogDataWithSourceID(const std::string& sourceId,
                                     const std::vector<std::string>& voteIdArray);
  void setMicroBlogObjectCounter();
  void showCountsOnTheOpenersPost();
  void countThisView();
  void getMicroblogExtendData();

  // ---- tabs and pages
  void selectForwardCategory() override;
  void selectCommentCategory() override;
  void selectPraiseCategory() override;
  void getForwardList(std::uint64_t maxId);
  void getCommentList(std::uint64_t maxId);
  void getPraiseList(std::uint64_t maxId);
  // A first page that failed: the tab's empty row says so.
  void listFailed(std::uint64_t tab);
  // While a list says it failed and the page is on show, the network's return asks for it again
  // (the post first when it never loaded).
  void loadAgainWhenNetworkReturns();
  void loadFailedListsAgain();
  void loadMore();
  void shouldLoadMoreWithIsFinish(bool isFinish);
  void shouldLoadMoreWithCount(std::int64_t count);
  void changeTableViewLoadMoreViewLog(bool canLoadMore);
  void createDataWithInfo(const std::vector<MicroblogInfo>& items, std::function<void()> success);
  void createDataWithMicroblog(const MicroblogInfo& item, std::function<void(const Post&)> success);
  void showProgressHUD(const std::string& text);

  // ---- bottom bar (nothing before the post has loaded)
  void favoriteMicroblog() override;
  void forwardMicroblog() override;
  void commentMicroblog() override;
  void praiseMicroblog() override;

  // ---- more actions and row menus
  void onMore();
  void showMoreActionView();
  // 1 deletes the post, 2 reports it.
  void actionWithType(std::uint64_t type);
  void showDetailCopyMenu();
  void showForwardMenu();
  void showCommentMenu();
  void clickedButtonAtIndex(plat::AlertView& sheet, long index) override;
  void forwardMicroBlog(const Post& post);
  void replyComment(const CmtIrtComment& comment);
  void deleteComment(const CmtIrtComment& comment);
  void reportMicroBlogComment(const CmtIrtComment& comment);
  void deleteMicroBlog();
  void reportMicroBlog();
  void showWeiboPraiseTipView(std::int64_t level);

  // ---- table
  long numberOfSections(plat::TableView& table) override;
  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForHeader(plat::TableView& table, long section) override;
  plat::ViewPtr viewForHeader(plat::TableView& table, long section) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;

  // ---- state
  const std::string& microbogId() const { return microbogId_; }
  const Post& uiMicroBlog() const { return uiMicroBlog_; }
  const Post& uiTempMicroblog() const { return uiTempMicroblog_; }
  const std::optional<plat::Error>& microblogInfoError() const { return microblogInfoError_; }
  const std::optional<CmtIrtObjectCounter>& objectCounter() const { return objectCounter_; }
  const std::optional<std::vector<MicroblogVoteInfoAndResult>>& voteArray() const { return voteArray_; }
  const std::optional<plat::Value>& favoriteResultArray() const { return favoriteResultArray_; }
  const std::shared_ptr<MicroBlogBaseCellHandler>& cellHandler() const { return cellHandler_; }
  const std::shared_ptr<MicroBlogBaseCellHandler>& microBlogActionCellHandler() const {
    return microBlogActionCellHandler_;
  }
  const std::shared_ptr<plat::TableView>& tableView() const { return tableView_; }
  const std::shared_ptr<MicroBlogHeaderView>& headerView() const { return headerView_; }
  const std::shared_ptr<MicroblogDetailBottomView>& bottomView() const { return bottomView_; }
  const std::shared_ptr<MicroblogDetailMoreActionView>& actionView() const { return actionView_; }
  const std::shared_ptr<plat::ProgressHUD>& progressHUD() const { return progressHUD_; }
  const std::shared_ptr<plat::ActionSheet>& menu() const { return menu_; }
  const std::optional<std::vector<Post>>& forwardList() const { return forwardList_; }
  const std::optional<std::vector<Comment>>& commentList() const { return commentList_; }
  const std::optional<std::vector<Praiser>>& praiseList() const { return praiseList_; }
  std::uint64_t microBlogActionType() const { return microBlogActionType_; }
  bool isGetForwardList() const { return isGetForwardList_; }
  bool isGetCommentList() const { return isGetCommentList_; }
  bool isGetPraiseList() const { return isGetPraiseList_; }
  const Post& uiSelectMicroBlog() const { return uiSelectMicroBlog_; }
  const Comment& selectComment() const { return selectComment_; }
  plat::IndexPath selectIndexPath() const { return selectIndexPath_; }

 private:
  std::shared_ptr<MicroBlogDetailViewController> self();
  void addObservers();
  void removeObservers();
  void addBottomView();
  void initCellHandler();
  void handleDetailError();
  void applyVotes(const std::vector<MicroblogVoteInfoAndResult>& votes);
  void reloadListSection();
  void selectTab(std::uint64_t type);
  std::uint64_t totalOfTab(std::uint64_t type) const;
  std::size_t countOfTab(std::uint64_t type) const;
  void endLoadMoreAnimation();
  plat::Value rowData() const;
  std::string displayNameAt(plat::IndexPath indexPath) const;
  void push(const plat::ViewControllerPtr& page);
  void goBackLater();
  void postChange(const char* name) const;
  void showMenu(long tag, const std::vector<std::string>& titleKeys);
  void commentGone(const CmtIrtComment& comment);
  bool commentNotFound(const plat::Error& error) const;

  // Praise: the local change of one tap (or of a refused request) and the request itself.
  void applyPraise(bool praised, bool record);
  void sendPraise(bool praised);

  void handleNotification_add_forwardMicroblog(const plat::Notification& notification);
  void handleNotification_add_newComment(const plat::Notification& notification);
  void handleNotification_person_avatar_change(const plat::Notification& notification);
  void handleNotification_post_vote_success(const plat::Notification& notification);

  std::string microbogId_;
  Post uiMicroBlog_;
  Post uiTempMicroblog_;
  std::optional<plat::Error> microblogInfoError_;
  std::optional<CmtIrtObjectCounter> objectCounter_;
  std::optional<std::vector<MicroblogVoteInfoAndResult>> voteArray_;
  std::optional<plat::Value> favoriteResultArray_;
  std::shared_ptr<MicroBlogBaseCellHandler> cellHandler_;
  std::shared_ptr<MicroBlogBaseCellHandler> microBlogActionCellHandler_;
  std::shared_ptr<plat::TableView> tableView_;
  QYVTableRedraw redraw_;
  std::shared_ptr<plat::ImageView> backgroundImageView_;
  std::shared_ptr<MicroBlogHeaderView> headerView_;
  std::shared_ptr<MicroblogDetailBottomView> bottomView_;
  std::shared_ptr<MicroblogDetailMoreActionView> actionView_;
  std::shared_ptr<plat::ProgressHUD> progressHUD_;
  std::shared_ptr<plat::ActionSheet> menu_;
  std::shared_ptr<plat::AlertView> forwardTipAlert_;
  plat::Image bgImage_;
  std::optional<std::vector<Post>> forwardList_;
  std::optional<std::vector<Comment>> commentList_;
  std::optional<std::vector<Praiser>> praiseList_;
  std::uint64_t microBlogActionType_ = kCommentTab;
  bool isGetForwardList_ = false;
  bool isGetCommentList_ = false;
  bool isGetPraiseList_ = false;
  // Per tab (forwards, comments, praises): its list has not loaded, its last first page failed
  // or could not be asked for; the empty row then says so.
  std::array<bool, 3> tabFailed_{};
  plat::LoadAgainWhenBack loadAgain_;
  Post uiSelectMicroBlog_;
  Comment selectComment_;
  plat::IndexPath selectIndexPath_{0, 0};
  bool praiseInFlight_ = false;
  bool praiseServerState_ = false;
  bool observing_ = false;
  bool viewCounted_ = false;
};
