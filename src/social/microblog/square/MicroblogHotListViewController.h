#pragma once
// The hot posts of three periods side by side: a three-segment control under the bar and a
// paging container below it holding one hot list per segment. A list is created the first time
// its segment shows, so a segment never shown asks nothing. The segments show the hot types of
// "hotWeiboType1", "hotWeiboType2" and "hotWeiboType3"; the page opens on the first segment of
// the type it is given (the first segment when none has it).

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ScrollView.h"
#include "social/microblog/common/MicroblogBaseViewController.h"
#include "social/microblog/square/MicroblogHotWeiboListViewController.h"
#include "uikit/QYVSegmentedControl.h"

class MicroblogHotListViewController : public MicroblogBaseViewController,
                                       public QYVSegmentedControlDelegate,
                                       public plat::ScrollViewDelegate {
 public:
  static constexpr const char* kScreen = "MicroblogHotListViewController";  // {"hotType"}
  static constexpr const char* kTitleKey = "MicroblogHotListViewController_Title";
  static constexpr double kSegmentHeight = 44;

  std::string className() const override { return "MicroblogHotListViewController"; }

  void initWithHotType(std::int64_t hotType);
  static std::string titleWithTabIndex(std::int64_t hotType);
  // The segments' hot types from the component's settings.
  static std::array<std::int64_t, 3> segmentTypes();

  void viewDidLoad() override;
  void initNavigationHeader();
  void showViewAtIndex(long long index);
  std::shared_ptr<MicroblogHotWeiboListViewController> gotoFirstTabList() { return gotoList(0); }
  std::shared_ptr<MicroblogHotWeiboListViewController> gotoSecondList() { return gotoList(1); }
  std::shared_ptr<MicroblogHotWeiboListViewController> gotoThirdList() { return gotoList(2); }

  void segmentedControlDidChangeToIndex(QYVSegmentedControl& control, long long index) override;
  void segmentedControlDidClickCurrentIndex(QYVSegmentedControl& control, long long index) override;
  void scrollViewDidScroll(plat::ScrollView& scrollView) override;
  void scrollViewDidEndDecelerating(plat::ScrollView& scrollView) override;

  long long currentSelectIndex() const { return currentSelectIndex_; }
  const std::vector<std::string>& titleArray() const { return titleArray_; }
  const std::shared_ptr<QYVSegmentedControl>& segmentControl() const { return segmentControl_; }
  const std::shared_ptr<plat::ScrollView>& scrollView() const { return scrollView_; }
  // The list of a segment, none until it has been shown.
  std::shared_ptr<MicroblogHotWeiboListViewController> listAt(std::size_t segment) const {
    return lists_.at(segment);
  }

  static void registerScreen();

 private:
  void createSegmentControl();
  void createScrollView();
  std::shared_ptr<MicroblogHotWeiboListViewController> gotoList(std::size_t segment);

  long long currentSelectIndex_ = 0;
  std::array<std::int64_t, 3> types_ = segmentTypes();
  std::vector<std::string> titleArray_;
  std::shared_ptr<QYVSegmentedControl> segmentControl_;
  std::shared_ptr<plat::ScrollView> scrollView_;
  // dayViewController, weekViewController, yearViewController
  std::array<std::shared_ptr<MicroblogHotWeiboListViewController>, 3> lists_;
};
