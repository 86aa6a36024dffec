#pragma once
// The organisation page of the contact picker in multiple choice: the organisation tree with
// check boxes, and the strip of chosen avatars along the bottom. Tapping a user in the tree adds
// or removes them in the strip (fixed users stay); the strip works on the picker page's own
// collection. The strip's finish button reports the chosen uids in strip order; leaving the page
// hands the collection back once. With a named virtual organisation the header offers the
// virtual-organisation picker, whose tree pages only show. Portrait only.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "im/ui/common/IMOrgTreePage.h"
#include "im/ui/common/SelectedUserCollention.h"
#include "im/ui/groups/SelectUserAvatarCollectionView.h"
#include "platform/base/SelectorTable.h"
#include "platform/ui/RequestHold.h"
#include "platform/ui/ViewController.h"

class IMCommonSelectOrgViewController : public plat::ViewController,
                                        public SelectUserAvatarCollectionDelegate,
                                        public IMOrgUserCellStatusDelegate {
 public:
  static constexpr double kStripHeight = 56;
  static constexpr const char* kTitleKey = "AddGroupMemberViewController_header_lb_Title_organization";
  using ForceSelected = std::function<bool(std::uint64_t uid)>;
  using MultiSelectFinished = std::function<void(const std::vector<std::uint64_t>& uids)>;
  using FinishedSelect = std::function<void(const std::shared_ptr<SelectedUserCollention>& collention)>;

  std::string className() const override { return "IMCommonSelectOrgViewController"; }
  static const plat::SelectorTable& classSelectors();
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }

  std::shared_ptr<SelectedUserCollention> orginalCollention;
  ForceSelected isForceSelectedUid;
  MultiSelectFinished onMultiSelectFinished;
  // While onMultiSelectFinished runs: the hold of the finish button (see IMCommonSelectPage).
  plat::RequestHold finishHold;
  FinishedSelect onFinishedSelectBlock;

  const std::shared_ptr<SelectUserAvatarCollectionView>& selectUserCollectionView() const {
    return selectUserCollectionView_;
  }
  const std::shared_ptr<IMOrgTreePage>& orgViewController() const { return orgViewController_; }

  void viewDidLoad() override;
  void viewWillDisappear(bool animated) override;
  bool shouldAutorotate() const override { return false; }
  unsigned supportedInterfaceOrientations() const override { return plat::kOrientationPortrait; }
  plat::InterfaceOrientation preferredInterfaceOrientationForPresentation() const override {
    return plat::InterfaceOrientation::Portrait;
  }

  bool answersGetUserCheckStatus() const override { return true; }
  bool answersDidSelectUser() const override { return true; }
  IMOrgUserCheckStatus getUserCheckStatus(const std::shared_ptr<UCUser>& user) override;
  IMOrgUserCheckStatus didSelectUser(const std::shared_ptr<UCUser>& user) override;
  void didClickFinishedBtn(const std::shared_ptr<SelectedUserCollention>& collention) override;
  void didChangeStateForInfo(const SelectedUserInfo& info, bool hasSelected) override;

  // "rightAddButtonClick:": opens the virtual-organisation picker.
  plat::Value rightAddButtonClick(const plat::Value& sender, const plat::Value& param);
  static SelectedUserInfo selectedUserInfoForUCUser(const UCUser& user);

 private:
  void configBaseUI();
  void createSelectUserCollectionView();
  void createOrgView();
  bool isFixed(const UCUser& user) const;

  std::shared_ptr<SelectUserAvatarCollectionView> selectUserCollectionView_;
  std::shared_ptr<IMOrgTreePage> orgViewController_;
  bool handedBack_ = false;
};
