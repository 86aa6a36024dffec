#pragma once
// The side menu of the section list page: section search, my sections and posts, and the forum
// message box with its unread badge, plus a create-section button when the component allows
// it. Each row pushes its page over the drawer, which stays open. The menu starts the message
// box's unread poll when its view is first built (the drawer's first opening) and follows its
// total; freeing the menu stops the poll only when nobody is signed in, since the poll belongs
// to the signed-in session.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"
#include "social/forum/common/BXWDrawerController.h"

class SectionListRightSideViewController : public plat::ViewController,
                                           public plat::TableViewDataSource,
                                           public plat::TableViewDelegate,
                                           public BXWDrawerControllerChild,
                                           public BXWDrawerControllerPresenting {
 public:
  static constexpr const char* kCellIdentifier = "RightSideCell";
  static constexpr const char* kFirstTitleKey = "SectionListRightSideViewController.FirstCellTitle";
  static constexpr const char* kSecondTitleKey = "SectionListRightSideViewController.SecondCellTitle";
  static constexpr const char* kThirdTitleKey = "SectionListRightSideViewController.ThirdCellTitle";
  static constexpr const char* kCreateTitleKey = "SectionListRightSideViewController.CreateButton.Title";
  static constexpr const char* kSearchClassName = "SearchSectionViewController";
  static constexpr const char* kMySectionAndPostClassName = "MySectionAndPostViewController";
  static constexpr const char* kMessageBoxClassName = "MyMessageBoxViewController";
  static constexpr const char* kCreateClassName = "SectionCreateViewController";
  static constexpr double kRowHeight = 50;
  static constexpr double kTabBarHeight = 49;

  ~SectionListRightSideViewController() override;
  std::string className() const override { return "SectionListRightSideViewController"; }

  // "" for none, the number below 100, else "99+".
  static std::string badgeText(std::uint64_t unread);

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  unsigned supportedInterfaceOrientations() const override { return plat::kOrientationPortrait; }
  bool shouldAutorotate() const override { return false; }

  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;

  void jumpToSearchSection();
  void jumpToMySectionAndPost();
  void jumpToMyMessageBox();
  void onclickCreateButton(plat::Control& sender);
  void handleTotalUnreadChange();

  std::shared_ptr<BXWDrawerController> drawer() const override { return drawer_.lock(); }
  void setDrawer(const std::shared_ptr<BXWDrawerController>& drawer) override { drawer_ = drawer; }
  void drawerControllerWillOpen(BXWDrawerController& drawer) override;
  void drawerControllerDidOpen(BXWDrawerController& drawer) override;
  void drawerControllerWillClose(BXWDrawerController& drawer) override;
  void drawerControllerDidClose(BXWDrawerController& drawer) override;

  bool isBeforeNavHidden() const { return isBeforeNavHidden_; }
  bool isNextNavHidden() const { return isNextNavHidden_; }
  std::uint64_t unreadCount() const { return unreadCount_; }
  const std::vector<std::string>& dataArray() const { return dataArray_; }
  const std::shared_ptr<plat::TableView>& tableView() const { return tableView_; }
  const std::shared_ptr<plat::ImageView>& backgroundImageView() const { return backgroundImageView_; }
  const plat::ViewPtr& footerView() const { return footerView_; }
  const std::shared_ptr<plat::Button>& createButton() const { return createButton_; }

 private:
  void push(const char* className, bool beforeNavHidden);
  void buildFooter();

  std::weak_ptr<BXWDrawerController> drawer_;
  bool isBeforeNavHidden_ = false;
  bool isNextNavHidden_ = true;
  std::vector<std::string> dataArray_;
  std::uint64_t unreadCount_ = 0;
  std::shared_ptr<plat::TableView> tableView_;
  std::shared_ptr<plat::ImageView> backgroundImageView_;
  plat::ViewPtr footerView_;
  std::shared_ptr<plat::Button> createButton_;
};
