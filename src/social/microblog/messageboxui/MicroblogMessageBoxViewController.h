/*
 * Declares a page with a two-level choice: contentState_ holds the tab, and contentAtMyState_
 * holds the list within the mentions tab. A tab change arrives as a segment index through the
 * delegate callback, while the show methods name a tab or list directly. Buttons, badges, child
 * lists and the moving marker are held in shared pointers with read-only accessors, so outside
 * code can look at the page's parts but cannot replace them.
 */
#pragma once
// The microblog message box: three tabs in the navigation bar (mentions, comments, praises)
// with unread badges, and under the mentions tab a second bar switching between posts and
// comments that mention the user. Each list is a child page made the first time its tab shows
// and kept for the life of the page. The page opens on the first tab with unread items and
// keeps its badges in step with the unread service.
//
//   auto page = std::make_shared<MicroblogMessageBoxViewController>();
//   page->setOrgId(org); page->setVOrgId(vOrg);   // the scope every list works in

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "social/microblog/common/MicroblogBadgeView.h"
#include "social/microblog/common/MicroblogBaseViewController.h"
#include "uikit/QYVSegmentedControl.h"

// Forward declarations are enough because this header only stores and returns shared pointers to
// the lists. Code that calls into a list through an accessor has to include that list's own
// header.
class MicroblogAtMyWeiboViewController;
class MicroblogAtMyReplyViewController;
class MicroblogReplyMyViewController;
class MicroblogPraiseMyViewController;

// The page is itself the delegate of its segmented control, so tab changes need no go-between
// object.
class MicroblogMessageBoxViewController : public MicroblogBaseViewController,
                                          public QYVSegmentedControlDelegate {
 public:
  static constexpr const char* kScreen = "MicroblogMessageBoxViewController";  // {"orgId", "vOrgId"}
  static constexpr const char* kAtMyTitleKey = "MessageBoxViewController.atMyBtnTitle";
  static constexpr const char* kAtMyWeiboTitleKey = "MessageBoxViewController._atMyWeiboBtnTitle";
  static constexpr const char* kAtMyReplyTitleKey = "MessageBoxViewController._atMyReplyBtnTitle";
  static constexpr const char* kCommentMyTitleKey = "MessageBoxViewController.commentMyBtnTitle";
  static constexpr const char* kPraiseMyTitleKey = "MessageBoxViewController.praiseMyBtnTitle";
  static constexpr const char* kTitleNormalColour = "microblog_messagebox_title_normal_color";
  static constexpr const char* kTitleSelectedColour = "microbog_messagebox_title_seleted_color";
  static constexpr const char* kSecondSelectColour = "microblog_messagebox_@me_second_title_select";
  static constexpr const char* kSecondNormalColour = "microblog_messagebox_@me_second_title_normal";
  static constexpr const char* kBackgroundColour = "microblog_messagebox_bg_color";
  static constexpr double kMarkerDuration = 0.3;

  // Tab states start at 1 while segment indexes start at 0, so the two are not interchangeable:
  // segment 1 is the comments tab, whose state is kCommentMy, 2. Passing a state where an index is
  // wanted would pick the neighbouring tab.
  enum ContentState { kAtMy = 1, kCommentMy = 2, kPraiseMy = 3 };
  // The values start at 10, clear of the tab states. Both kinds are stored as plain int, so a
  // mixed-up value matches nothing instead of matching the wrong entry.
  enum AtMyState { kAtMyWeibo = 10, kAtMyReply = 11 };
  // These numbers overlap ContentState without meaning the same: 2 is the badge for comments that
  // mention the user here, but the comments tab there. addHintWithHintViewNameEnum takes a plain
  // int, so the compiler does not catch a mix-up.
  enum HintView { kHintAtWeibo = 1, kHintAtReply = 2, kHintComment = 3, kHintPraise = 4 };

  MicroblogMessageBoxViewController();
  ~MicroblogMessageBoxViewController() override;
  std::string className() const override { return "MicroblogMessageBoxViewController"; }

  void viewDidLoad() override;
  void initNavgationHeader() override;
  void goBack() override;

  void initContentState();
  // 0 mentions, 1 comments, 2 praises; any other index does nothing.
  void segmentedControlDidChangeToIndex(long long index);
  // Drops the control and forwards the index, so the control's callback and a direct call run the
  // same code.
  void segmentedControlDidChangeToIndex(QYVSegmentedControl&, long long index) override {
    segmentedControlDidChangeToIndex(index);
  }
  void showAtMyView();
  void showCommentMyWeiboView();
  void showPraiseMyWeiboView();
  void showAtMyWeiboView();
  void showAtMyReplyView();
  void refreshTitleView();
  void setSelectImageViewPosition();
  void updateFriendCircleNewMsgCount();
  void handleNotify_newReceivedAtCountUpdated(const plat::Notification& notification);

  int contentState() const { return contentState_; }
  int contentAtMyState() const { return contentAtMyState_; }
  // The accessors from here on return references to the page's own pointers. Those pointers start
  // out null, so test one before use, and copy it if it has to outlive the page.
  const std::shared_ptr<plat::Button>& atMyBtn() const { return atMyBtn_; }
  const std::shared_ptr<plat::Button>& commentMyBtn() const { return commentMyBtn_; }
  const std::shared_ptr<plat::Button>& praiseMyBtn() const { return praiseMyBtn_; }
  const std::shared_ptr<plat::Button>& atMyWeiboBtn() const { return atMyWeiboBtn_; }
  const std::shared_ptr<plat::Button>& atMyReplyBtn() const { return atMyReplyBtn_; }
  const std::shared_ptr<MicroblogBadgeView>& ivNewAtHint() const { return ivNewAtHint_; }
  const std::shared_ptr<MicroblogBadgeView>& ivNewCommentHint() const { return ivNewCommentHint_; }
  const std::shared_ptr<MicroblogBadgeView>& ivNewPraiseHint() const { return ivNewPraiseHint_; }
  const std::shared_ptr<MicroblogBadgeView>& ivNewAtWeiboHint() const { return ivNewAtWeiboHint_; }
  const std::shared_ptr<MicroblogBadgeView>& ivNewAtReplyHint() const { return ivNewAtReplyHint_; }
  const std::shared_ptr<plat::View>& atMyView() const { return atMyView_; }
  const std::shared_ptr<plat::ImageView>& selectImageView() const { return selectImageView_; }
  // The duration of the marker's last move.
  double selectImageViewMoveDuration() const { return markerDuration_; }
  const std::shared_ptr<MicroblogAtMyWeiboViewController>& atMyWeiboVC() const { return atMyWeiboVC_; }
  const std::shared_ptr<MicroblogAtMyReplyViewController>& atMyReplyVC() const { return atMyReplyVC_; }
  const std::shared_ptr<MicroblogReplyMyViewController>& replyMyWeiboVC() const { return replyMyWeiboVC_; }
  const std::shared_ptr<MicroblogPraiseMyViewController>& praiseMyWeiboVC() const { return praiseMyWeiboVC_; }

  // Registers the screen with MicroblogScreenFactory.
  static void registerScreen();

 private:
  void createTitleView();
  void createAtMyTabBar();
  std::shared_ptr<MicroblogBadgeView> addHintWithHintViewNameEnum(int hint, const plat::ViewPtr& view,
                                                                  plat::Point adjustment);
  void createMessageBoxTabViewWithSuperView(const plat::ViewPtr& superView,
                                            const plat::ViewControllerPtr& controller, plat::Rect rect);
  void showContent(int state);
  void showAtMySubView(int state);
  // Declared without a body, so it can be instantiated only where the definition is visible.
  template <class Page>
  std::shared_ptr<Page> makeList();

  // The starting values pick the mentions tab and, under it, the list of posts.
  int contentState_ = kAtMy;
  int contentAtMyState_ = kAtMyWeibo;
  std::shared_ptr<plat::Button> atMyBtn_, commentMyBtn_, praiseMyBtn_, atMyWeiboBtn_, atMyReplyBtn_;
  // Five badge pointers stand against four HintView values, so a HintView is not a position in
  // this list.
  std::shared_ptr<MicroblogBadgeView> ivNewAtHint_, ivNewCommentHint_, ivNewPraiseHint_, ivNewAtWeiboHint_,
      ivNewAtReplyHint_;
  std::shared_ptr<plat::View> atMyView_;
  std::shared_ptr<plat::ImageView> selectImageView_;
  // Stays 0 until a move sets it, so selectImageViewMoveDuration answers 0 while the marker has
  // not moved.
  double markerDuration_ = 0;
  std::shared_ptr<MicroblogAtMyWeiboViewController> atMyWeiboVC_;
  std::shared_ptr<MicroblogAtMyReplyViewController> atMyReplyVC_;
  std::shared_ptr<MicroblogReplyMyViewController> replyMyWeiboVC_;
  std::shared_ptr<MicroblogPraiseMyViewController> praiseMyWeiboVC_;
};
