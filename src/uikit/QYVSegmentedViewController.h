#pragma once
// A ready-made screen of tabbed pages: the segmented control at the top (44 points), one page per
// child controller in a horizontally paging scroll view below it. A page is made the first time
// it is shown and then kept; the indicator slides with the scroll, and while the user drags the
// tab nearest to the page in view is selected.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewController.h"
#include "uikit/QYVSegmentedControl.h"

class QYVSegmentedViewController : public plat::ViewController,
                                   public QYVSegmentedControlDelegate,
                                   public plat::ScrollViewDelegate {
 public:
  static constexpr double kControlHeight = 44;

  QYVSegmentedViewController() = default;
  std::string className() const override { return "QYVSegmentedViewController"; }

  const std::vector<plat::ViewControllerPtr>& viewControllers() const { return viewControllers_; }
  // A different list is kept; on a loaded screen the view is built again for it.
  void setViewControllers(std::vector<plat::ViewControllerPtr> controllers);
  std::uint64_t selectedIndex() const { return selectedIndex_; }
  // Plain storage: changes no view.
  void setSelectedIndex(std::uint64_t index) { selectedIndex_ = index; }
  // Loads the screen's view first, so callers can style the control before it shows.
  QYVSegmentedControlPtr segmentedControl();
  std::shared_ptr<plat::ScrollView> contentScrollView();

  // Shows page i: makes it on first show, then scrolls to it with animation. Indices without a
  // page are ignored.
  void showContentViewAtIndex(std::uint64_t index);

  void viewDidLoad() override;
  void segmentedControlDidChangeToIndex(QYVSegmentedControl& control, long long index) override;
  void scrollViewDidScroll(plat::ScrollView& scrollView) override;
  void scrollViewDidEndDecelerating(plat::ScrollView& scrollView) override;

 private:
  void build();

  std::vector<plat::ViewControllerPtr> viewControllers_;
  std::uint64_t selectedIndex_ = 0;
  QYVSegmentedControlPtr segmentedControl_;
  std::shared_ptr<plat::ScrollView> contentScrollView_;
};
