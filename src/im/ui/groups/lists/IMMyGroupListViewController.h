#pragma once
// The my-groups page: under its navigation bar a two-segment control switches between the recent
// group chats (segment 0, where the page opens) and all of the user's groups (segment 1). Both
// children are made once, when the view loads; only the current one's view is in the page. The
// add button opens the "+" menu to find a group or start a group chat.

#include <memory>
#include <string>
#include <vector>

#include "im/ui/groups/CustomSegmentControl.h"
#include "im/ui/groups/lists/GroupListViewController.h"
#include "im/ui/groups/lists/IMRecentGroupListViewController.h"
#include "im/ui/recent/IMPopUpMenuView.h"
#include "platform/base/SelectorTable.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/ViewController.h"

class IMMyGroupListViewController : public plat::ViewController, public CustomSegmentControlDelegate {
 public:
  static constexpr const char* kTrackEvent = "IM_group_home";
  static constexpr double kSegmentHeight = 44;
  // The "+" menu's items: start a group chat and search for a group.
  static constexpr unsigned kPopUpMenuType = 0x42;

  static std::shared_ptr<IMMyGroupListViewController> create();
  std::string className() const override { return "IMMyGroupListViewController"; }
  static const plat::SelectorTable& classSelectors();
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  bool shouldAutorotate() const override { return false; }

  void changeToIndex(long index) override;
  void onChangeSelectIndex(long index);
  void rightAddButtonClick();
  void core_leftButtonClick();
  // The title of a segment kind (empty for an unknown one).
  static std::string titleForKind(long kind);

  const std::shared_ptr<CustomSegmentControl>& segmentControl() const { return segmentControl_; }
  const std::shared_ptr<plat::ImageView>& selectImageView() const { return selectImageView_; }
  const std::vector<long>& componentArray() const { return componentArray_; }
  long selectedIndex() const { return selectedIndex_; }
  std::shared_ptr<plat::ViewController> currentViewController() const {
    return currentViewController_.lock();
  }
  const std::shared_ptr<GroupListViewController>& groupListViewController() const {
    return groupListViewController_;
  }
  const std::shared_ptr<IMRecentGroupListViewController>& recentGroupListViewController() const {
    return recentGroupListViewController_;
  }
  const std::shared_ptr<IMPopUpMenuView>& popUpMenu() const { return popUpMenu_; }
  const plat::SearchBarPtr& searchBar() const { return searchBar_; }

 private:
  static double contentTop();
  plat::Rect childFrame();
  void moveIndicator(long index);
  void showChild(const std::shared_ptr<plat::ViewController>& child, plat::SearchBarPtr bar,
                 const char* event);

  std::shared_ptr<CustomSegmentControl> segmentControl_;
  std::shared_ptr<plat::ImageView> selectImageView_;
  std::vector<long> componentArray_;
  long selectedIndex_ = 0;
  std::weak_ptr<plat::ViewController> currentViewController_;
  std::shared_ptr<GroupListViewController> groupListViewController_;
  std::shared_ptr<IMRecentGroupListViewController> recentGroupListViewController_;
  std::shared_ptr<IMPopUpMenuView> popUpMenu_;
  plat::SearchBarPtr searchBar_;
};
