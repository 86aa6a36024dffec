#pragma once
// The contact picker page: the user chooses one user (single style) or several (multiple style,
// userCellStyle 1) and, as the option bits allow, a group, a public account, an organisation user
// or the file assistant. The list table, its sections and its search bar are the picker's list
// implementation; the page lays them out, holds the strip of chosen avatars in multiple style,
// turns taps on users into strip changes, keeps the list's check marks in step with the strip
// and hands every choice to the caller's callbacks. It never closes itself on a choice.
//
// The organisation row (0x10) is offered only in multiple style with the IM component's
// "im_orgtree_visable" YES; otherwise the bit is cleared before the list is built. Forced users
// (isForceSelectedUid) never change in the strip through the list. Portrait only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "im/ui/component/IMScreens.h"
#include "im/ui/groups/SelectUserAvatarCollectionView.h"
#include "platform/ui/TableView.h"

class IMCommonSelectUserImp;
class IMCommonSelectUserViewController;
class SelectedUserCollention;

class IMCommonSelectViewController : public IMCommonSelectPage, public SelectUserAvatarCollectionDelegate {
 public:
  static constexpr double kStripHeight = 56;
  static constexpr const char* kPageName = "IMCommonSelectViewController";
  static constexpr const char* kTrackEventName = "IM_choose_member";
  static constexpr const char* kFinishParam = "完成";
  static constexpr const char* kBackParam = "返回";

  static std::shared_ptr<IMCommonSelectViewController> initWithOptions(std::int64_t options,
                                                                       std::int64_t userStyle,
                                                                       const std::string& titleText);
  using IMCommonSelectPage::IMCommonSelectPage;
  std::string className() const override { return "IMCommonSelectViewController"; }
  static const plat::SelectorTable& classSelectors();
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }

  const std::shared_ptr<SelectUserAvatarCollectionView>& selectUserCollectionView() const {
    return selectUserCollectionView_;
  }
  const std::shared_ptr<plat::TableView>& tableView() const { return tableView_; }
  const std::shared_ptr<IMCommonSelectUserImp>& userImp() const { return userImp_; }
  const std::shared_ptr<IMCommonSelectUserViewController>& userSelectViewController() const {
    return userSelectViewController_;
  }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  bool shouldAutorotate() const override { return false; }
  unsigned supportedInterfaceOrientations() const override { return plat::kOrientationPortrait; }
  plat::InterfaceOrientation preferredInterfaceOrientationForPresentation() const override {
    return plat::InterfaceOrientation::Portrait;
  }

  void didChangeStateForInfo(const SelectedUserInfo& info, bool hasSelected) override;
  void didClickFinishedBtn(const std::shared_ptr<SelectedUserCollention>& collention) override;
  // The title bar's back button.
  void core_leftButtonClick();

  void createTableView();
  void createSelectUserCollectionView();
  void createSelectUserCollectionViewWithCollention(
      const std::shared_ptr<SelectedUserCollention>& collention);
  void clickMultiSelectUserCellWithUid(std::uint64_t uid);
  void updateViewModelSelectedUsers();

 private:
  void openOrganisationPicker();
  std::shared_ptr<IMCommonSelectViewController> self();

  std::shared_ptr<SelectUserAvatarCollectionView> selectUserCollectionView_;
  std::shared_ptr<plat::TableView> tableView_;
  std::shared_ptr<IMCommonSelectUserImp> userImp_;
  std::shared_ptr<IMCommonSelectUserViewController> userSelectViewController_;
};
