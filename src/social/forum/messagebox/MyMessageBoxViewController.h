#pragma once
// The forum message box ("forumMessageBoxPage"): a back button and three segments (replies,
// mentions, praises) with unread badges in the navigation bar, over a paged area of one child
// page per segment. It opens on the first segment with unread messages (replies when none has
// any); a segment's child page is made when the segment is first shown and kept. Showing a
// segment whose counter is 0 empties its badge; every "MessageBoxUnreadMessageNumUpdated" (from
// whichever message box) sets the badges again from the forum's counters, without moving the
// selection. Touching the selected mentions or praises segment again refreshes that list.

#include <memory>
#include <string>

#include "platform/ui/CountBubble.h"
#include "platform/ui/ScrollView.h"
#include "social/forum/common/ForumBaseViewController.h"
#include "social/forum/messagebox/MyMessageBoxChildViewController.h"
#include "social/forum/messagebox/MyMessageBoxReplyViewController.h"
#include "uikit/QYVSegmentedControl.h"

class MyMessageBoxViewController : public ForumBaseViewController, public QYVSegmentedControlDelegate {
 public:
  static constexpr const char* kReplyTitleKey = "MyMessageBoxViewController.Title.Reply";
  static constexpr const char* kMentionTitleKey = "MyMessageBoxViewController.Title.@my";
  static constexpr const char* kPraiseTitleKey = "MyMessageBoxViewController.Title.Praise";
  static constexpr const char* kNormalTitleColorKey = "forum_memessageboxvc_segmentc_normal";
  static constexpr const char* kSelectedTitleColorKey = "forum_memessageboxvc_segmentc_selected";
  static constexpr const char* kIndicatorImage = "square_section_thumb.png";
  static constexpr const char* kBackImage = "general_top_icon_back_normal";
  static constexpr const char* kBackPressedImage = "general_top_icon_back_press";
  static constexpr double kTopHeight = 64;

  ~MyMessageBoxViewController() override;
  std::string className() const override { return "MyMessageBoxViewController"; }
  // "MyMessageBoxViewController" ({"isBeforeNavHidden"}) in the forum screen factory.
  static void registerScreens();

  bool isBeforeNavHidden() const { return isBeforeNavHidden_; }
  void setIsBeforeNavHidden(bool hidden) { isBeforeNavHidden_ = hidden; }

  void initNavigationHeader() override;
  void viewWillDisappear(bool animated) override;
  void initContentView() override;

  void goBack();
  void refreshUnreadCount();
  void showViewAtIndex(std::int64_t index);
  // Empty for 0, the number up to 99, "99+" above.
  static std::string getBadgeTextWithNum(std::int64_t count);
  void handleNotification();

  void segmentedControlDidChangeToIndex(QYVSegmentedControl& control, long long index) override;
  void segmentedControlDidClickCurrentIndex(QYVSegmentedControl& control, long long index) override;
  void scrollViewDidScroll(plat::ScrollView& scrollView) override;
  void scrollViewDidEndDecelerating(plat::ScrollView& scrollView) override;

  const std::shared_ptr<QYVSegmentedControl>& segmentControl() const { return segmentControl_; }
  const std::shared_ptr<plat::ScrollView>& contentScrollView() const { return contentScrollView_; }
  const std::shared_ptr<plat::CountBubble>& replyBadgeView() const { return replyBadgeView_; }
  const std::shared_ptr<plat::CountBubble>& atBadgeView() const { return atBadgeView_; }
  const std::shared_ptr<plat::CountBubble>& praiseBadgeView() const { return praiseBadgeView_; }
  // Made on first use.
  std::shared_ptr<MyMessageBoxReplyViewController> replyMessageViewController();
  std::shared_ptr<MyMessageBoxChildViewController> atMessageViewController();
  std::shared_ptr<MyMessageBoxChildViewController> praiseMessageViewController();
  // What exists so far, without making anything.
  bool hasChildAtIndex(std::int64_t index) const;

 private:
  void createSegmentControl();
  void addBadgeView();
  void createContentScrollView();
  void setBadgeTexts();
  std::shared_ptr<MyMessageBoxChildViewController> makeList(long index);

  bool isBeforeNavHidden_ = false;
  std::shared_ptr<QYVSegmentedControl> segmentControl_;
  std::shared_ptr<plat::ScrollView> contentScrollView_;
  std::shared_ptr<plat::CountBubble> replyBadgeView_;
  std::shared_ptr<plat::CountBubble> atBadgeView_;
  std::shared_ptr<plat::CountBubble> praiseBadgeView_;
  std::shared_ptr<MyMessageBoxReplyViewController> replyMessageViewController_;
  std::shared_ptr<MyMessageBoxChildViewController> atMessageViewController_;
  std::shared_ptr<MyMessageBoxChildViewController> praiseMessageViewController_;
};
