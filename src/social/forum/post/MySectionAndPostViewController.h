#pragma once
// The user's own forum content on one page ("forumMySectionAndPostPage", and the sections
// drawer): two segments in the navigation bar, my sections (followed, managed) and my posts
// (mine, replied to), over two side-by-side paged child pages. `pageId` 0-3 names the tab shown
// first; each child is made when first shown and kept. The children come from the screen
// factory ("MyGroupViewController", "PostListViewController") and answer ForumIndexedPage.

#include <memory>
#include <string>

#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewController.h"
#include "uikit/QYVSegmentedControl.h"

class MySectionAndPostViewController : public plat::ViewController,
                                       public QYVSegmentedControlDelegate,
                                       public plat::ScrollViewDelegate {
 public:
  static constexpr const char* kSectionsClass = "MyGroupViewController";
  static constexpr const char* kPostsClass = "PostListViewController";
  static constexpr const char* kSectionTitleKey = "MySectionAndPostViewController.SectionTitle";
  static constexpr const char* kPostTitleKey = "MySectionAndPostViewController.PostTitle";
  static constexpr const char* kNormalTitleColorKey = "forum_memessageboxvc_segmentc_normal";
  static constexpr const char* kIndicatorImage = "square_section_thumb.png";
  static constexpr const char* kBackImage = "general_top_icon_back_normal";
  static constexpr const char* kBackPressedImage = "general_top_icon_back_press";
  static constexpr double kTopHeight = 64;
  static constexpr double kTabBarHeight = 49;

  // initWithPageId: (init gives 0).
  explicit MySectionAndPostViewController(long pageId = 0) : pageId_(pageId) {}
  std::string className() const override { return "MySectionAndPostViewController"; }

  long pageId() const { return pageId_; }
  bool isBeforeNavHidden() const { return isBeforeNavHidden_; }
  void setIsBeforeNavHidden(bool hidden) { isBeforeNavHidden_ = hidden; }

  void viewDidLoad() override;
  void viewWillDisappear(bool animated) override;

  void segmentedControlDidChangeToIndex(QYVSegmentedControl& control, long long index) override;
  void segmentedControlDidClickCurrentIndex(QYVSegmentedControl& control, long long index) override;
  void scrollViewDidScroll(plat::ScrollView& scrollView) override;
  void scrollViewDidEndDecelerating(plat::ScrollView& scrollView) override;

  // Makes the child of the index (0 or 1) when it does not exist yet.
  void showViewAtIndex(long index);
  void leftHeaderButtonClick();

  const std::shared_ptr<QYVSegmentedControl>& segmentControl() const { return segmentControl_; }
  const std::shared_ptr<plat::ScrollView>& contentScrollView() const { return contentScrollView_; }
  const plat::ViewControllerPtr& myGroupViewController() const { return myGroupViewController_; }
  const plat::ViewControllerPtr& postListViewController() const { return postListViewController_; }

 private:
  void initNavigationHeader();
  void initContentView();
  plat::ViewControllerPtr makeChild(const char* className, double x, long firstTab);

  long pageId_ = 0;
  bool isBeforeNavHidden_ = false;
  std::shared_ptr<QYVSegmentedControl> segmentControl_;
  std::shared_ptr<plat::ScrollView> contentScrollView_;
  plat::ViewControllerPtr myGroupViewController_;
  plat::ViewControllerPtr postListViewController_;
};
