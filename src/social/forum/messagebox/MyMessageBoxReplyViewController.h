#pragma once
// The replies slot of the message box: two segments, the replies to the user's posts and the
// comments on the user's replies, over two side-by-side paged list pages, each segment with its
// unread badge. It opens on the first segment with unread messages (the first when neither has
// any); the badges follow every "MessageBoxUnreadMessageNumUpdated" without moving the
// selection. Each list page is made when first shown, with its chain and decorator set before
// its view (which starts its first load), and kept.

#include <memory>
#include <string>

#include "platform/ui/CountBubble.h"
#include "platform/ui/ScrollView.h"
#include "social/forum/common/ForumBaseViewController.h"
#include "social/forum/messagebox/MyMessageBoxChildViewController.h"
#include "uikit/QYVSegmentedControl.h"

class MyMessageBoxReplyViewController : public ForumBaseViewController, public QYVSegmentedControlDelegate {
 public:
  static constexpr const char* kReplyMyPostKey = "MyMessageBoxReplyViewController.Tag.ReplyMyPost";
  static constexpr const char* kReplyMyThreadKey = "MyMessageBoxReplyViewController.Tag.ReplyMyThread";
  static constexpr double kSegmentHeight = 44;

  ~MyMessageBoxReplyViewController() override;
  std::string className() const override { return "MyMessageBoxReplyViewController"; }

  void viewDidLoad() override;

  // Empty for 0, the number up to 99, "99+" above.
  static std::string getBadgeTextWithNum(std::int64_t count);
  void refreshUnreadCount();
  void handleNotification();
  void showViewAtIndex(std::int64_t index);

  void segmentedControlDidChangeToIndex(QYVSegmentedControl& control, long long index) override;
  void scrollViewDidScroll(plat::ScrollView& scrollView) override;
  void scrollViewDidEndDecelerating(plat::ScrollView& scrollView) override;

  const std::shared_ptr<QYVSegmentedControl>& segmentControl() const { return segmentControl_; }
  const std::shared_ptr<plat::ScrollView>& contentScrollView() const { return contentScrollView_; }
  const std::shared_ptr<plat::CountBubble>& replyPostBadgeView() const { return replyPostBadgeView_; }
  const std::shared_ptr<plat::CountBubble>& replyThreadBadgeView() const { return replyThreadBadgeView_; }
  // Made on first use.
  std::shared_ptr<MyMessageBoxChildViewController> replyPostViewController();
  std::shared_ptr<MyMessageBoxChildViewController> replyThreadViewController();
  // What exists so far, without making anything.
  const std::shared_ptr<MyMessageBoxChildViewController>& existingReplyPostViewController() const {
    return replyPostViewController_;
  }
  const std::shared_ptr<MyMessageBoxChildViewController>& existingReplyThreadViewController() const {
    return replyThreadViewController_;
  }

 private:
  void createSegmentControl();
  void createContentScrollView();
  void addBadgeView();
  void addObserver();
  void removeObserver();
  std::shared_ptr<MyMessageBoxChildViewController> makeList(long index);

  std::shared_ptr<QYVSegmentedControl> segmentControl_;
  std::shared_ptr<plat::ScrollView> contentScrollView_;
  std::shared_ptr<plat::CountBubble> replyPostBadgeView_;
  std::shared_ptr<plat::CountBubble> replyThreadBadgeView_;
  std::shared_ptr<MyMessageBoxChildViewController> replyPostViewController_;
  std::shared_ptr<MyMessageBoxChildViewController> replyThreadViewController_;
};
