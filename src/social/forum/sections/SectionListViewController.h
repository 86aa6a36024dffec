#pragma once
// The section list page, the centre of the "forumHotSectionList" drawer: two segments in its
// header (hot, subscriptions) over two side-by-side child pages that are made only when their
// segment is first chosen, the hot page ("HotSectionAndPostViewController") and the timeline of
// the followed sections ("PostSubscriptionViewController"), both from the forum's screens by
// class name and driven through ForumIndexedPage. The header's right button opens the drawer's
// side menu; its back button shows only when the page was pushed.
//
// The page parameter: "3" opens the subscriptions; "2" the hot page on its hot-posts tab;
// anything else the hot page on its hot-sections tab.

#include <memory>
#include <string>

#include "platform/ui/ScrollView.h"
#include "social/forum/common/BXWDrawerController.h"
#include "social/forum/common/ForumBaseViewController.h"
#include "uikit/QYVSegmentedControl.h"

class SectionListViewController : public ForumBaseViewController,
                                  public QYVSegmentedControlDelegate,
                                  public BXWDrawerControllerChild,
                                  public BXWDrawerControllerPresenting {
 public:
  static constexpr const char* kHotClassName = "HotSectionAndPostViewController";
  static constexpr const char* kSubscriptionClassName = "PostSubscriptionViewController";
  static constexpr const char* kFirstTitleKey = "SectionListViewController.FistTitle";
  static constexpr const char* kSecondTitleKey = "SectionListViewController.SecondTitle";
  static constexpr const char* kNormalTitleColorKey = "forum_memessageboxvc_segmentc_normal";
  static constexpr const char* kIndicatorImage = "square_section_thumb.png";
  static constexpr const char* kRightButtonImage = "communityhome_rightbutton.png";
  static constexpr const char* kViewBackgroundColorKey = "forum_view_background_color";
  static constexpr double kTopHeight = 64;
  static constexpr double kTabBarHeight = 49;

  // initWithPage:
  explicit SectionListViewController(std::string pageId) : pageId_(std::move(pageId)) {}
  ~SectionListViewController() override;
  std::string className() const override { return "SectionListViewController"; }

  const std::string& pageId() const { return pageId_; }
  bool isBeforeNavHidden() const { return isBeforeNavHidden_; }
  bool isNextNavHidden() const { return isNextNavHidden_; }
  bool isShowBackButton() const { return isShowBackButton_; }

  void viewDidLoad() override;
  void initContentView() override;
  void initNavigationHeader() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  void segmentedControlDidChangeToIndex(QYVSegmentedControl& control, long long index) override;
  void segmentedControlDidClickCurrentIndex(QYVSegmentedControl& control, long long index) override;
  void showViewAtIndex(long index);
  void scrollViewDidScroll(plat::ScrollView& scrollView) override;

  void rightHeaderButtonClick(plat::Control& sender) override;
  void leftHeaderButtonClick(plat::Control& sender) override;

  std::shared_ptr<BXWDrawerController> drawer() const override { return drawer_.lock(); }
  void setDrawer(const std::shared_ptr<BXWDrawerController>& drawer) override { drawer_ = drawer; }
  void drawerControllerWillOpen(BXWDrawerController& drawer) override;
  void drawerControllerDidClose(BXWDrawerController& drawer) override;

  // The children, made on first use.
  const plat::ViewControllerPtr& hotCommunityController();
  const plat::ViewControllerPtr& myGroupViewController();
  // Without making them.
  bool hasHotCommunityController() const { return hotCommunityController_ != nullptr; }
  bool hasMyGroupViewController() const { return myGroupViewController_ != nullptr; }

  const std::shared_ptr<QYVSegmentedControl>& segmentControl() const { return segmentControl_; }
  const std::shared_ptr<plat::ScrollView>& contentScrollView() const { return contentScrollView_; }

 private:
  int pageNumber() const;
  plat::ViewControllerPtr makeChild(const char* className, double x);

  std::string pageId_;
  std::shared_ptr<QYVSegmentedControl> segmentControl_;
  std::shared_ptr<plat::ScrollView> contentScrollView_;
  plat::ViewControllerPtr hotCommunityController_;
  plat::ViewControllerPtr myGroupViewController_;
  std::weak_ptr<BXWDrawerController> drawer_;
  bool isBeforeNavHidden_ = false;
  bool isNextNavHidden_ = true;
  bool isShowBackButton_ = false;
};
