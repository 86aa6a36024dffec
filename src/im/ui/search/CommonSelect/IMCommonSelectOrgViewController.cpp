/*
 * Runs a multi-select page with an organization tree above a strip of chosen users. The strip
 * holds the selection: the tree asks this page for each user's check status, a tap on a user adds
 * to or removes from the strip, and a change in the strip reloads the tree. Done goes to
 * finishSelection, while leaving the page hands the collection to onFinishedSelectBlock. The strip
 * has to be created before the tree, which is laid out above it and tied to its keyboard handling.
 */
#include "im/ui/search/CommonSelect/IMCommonSelectOrgViewController.h"

#include <algorithm>

#include "im/ui/component/IMScreens.h"
#include "im/ui/search/CommonSearch/LogicImp/CommonSearchScreens.h"
#include "im/ui/search/CommonSelect/SelectionFinish.h"
#include "im/ui/shell/IMBundleManager.h"
#include "im/ui/shell/UIViewControllerCore.h"
#include "platform/ui/NavigationController.h"
#include "uikit/QYVCommon.h"
#include "uikit/QYVHexColors.h"
#include "uikit/QYVNavigationExtensions.h"
#include "usercenter/sdk/UCUser.h"
#include "usercenter/sdk/VORGManager.h"

const plat::SelectorTable& IMCommonSelectOrgViewController::classSelectors() {
  // The name must match the "action" string in configBaseUI, which is how the header button refers
  // to this method.
  static const auto table = plat::SelectorTable::of<IMCommonSelectOrgViewController>(
      nullptr, {{"rightAddButtonClick:", &IMCommonSelectOrgViewController::rightAddButtonClick}});
  return table;
}

// Adding, removing and looking up all build their entry here, from the uid alone, so they agree on
// who a user is.
SelectedUserInfo IMCommonSelectOrgViewController::selectedUserInfoForUCUser(const UCUser& user) {
  return SelectedUserInfo(user.uid());
}

void IMCommonSelectOrgViewController::viewDidLoad() {
  plat::ViewController::viewDidLoad();
  configBaseUI();
  createSelectUserCollectionView();
  createOrgView();
}

void IMCommonSelectOrgViewController::configBaseUI() {
  view()->setBackgroundColor(qyv_colorWithHexString("f5f5f5").value_or(plat::Color::whiteColor()));
  plat::Value header = plat::Value::dictionary(
      {{"title_item", plat::Value::dictionary({{"text", IMBundleManager::localizedText(kTitleKey)}})}});
  // The add button appears only when there is a current manager with a non-empty name; otherwise
  // the header has just its title.
  if (const auto vorg = VORGManager::currentManager(); vorg && !vorg->name().empty())
    header.set("right_item",
               plat::Value::dictionary({{"foreground_image", "general_top_icon_add_normal.png"},
                                        {"foreground_highlighted_image", "general_top_icon_add_pressed.png"},
                                        {"action", "rightAddButtonClick:"}}));
  core_initialNavigationHeader(*this, header);
}

void IMCommonSelectOrgViewController::createSelectUserCollectionView() {
  const plat::Rect bounds = view()->bounds();
  // Placed along the bottom edge: with bounds 600 high and a strip of 50, it would start at 550.
  // The flexible top margin keeps it at the bottom when the view changes height.
  selectUserCollectionView_ = SelectUserAvatarCollectionView::initWithFrame(
      {{0, bounds.height() - kStripHeight}, {bounds.width(), kStripHeight}}, orginalCollention);
  selectUserCollectionView_->setAutoresizingMask(plat::kFlexibleWidth | plat::kFlexibleTopMargin);
  selectUserCollectionView_->setDelegate(
      std::static_pointer_cast<IMCommonSelectOrgViewController>(shared_from_this()));
  view()->addSubview(selectUserCollectionView_);
}

void IMCommonSelectOrgViewController::createOrgView() {
  const auto& factory = CommonSearchScreens::shared().orgViewController;
  orgViewController_ = factory ? factory() : nullptr;
  // With no factory registered, or one that returns null, the page shows the strip alone. The
  // other methods therefore test orgViewController_ before using it.
  if (!orgViewController_) return;
  orgViewController_->setDelegate(
      std::static_pointer_cast<IMCommonSelectOrgViewController>(shared_from_this()));
  addChildViewController(orgViewController_);
  // The page does not extend under the bars: the tree starts below the navigation bar and ends
  // above the strip.
  const plat::Rect bounds = view()->bounds();
  const double top = kUIScreen_TopBarHeight;
  // The tree gets what the bar and strip leave: with a height of 800, a bar of 64 and a strip of
  // 50, it starts at 64 and is 686 high. The max stops the height from going below zero.
  orgViewController_->view()->setFrame(
      {{0, top}, {bounds.width(), std::max(0.0, bounds.height() - kStripHeight - top)}});
  orgViewController_->view()->setAutoresizingMask(plat::kFlexibleSize);
  view()->addSubview(orgViewController_->view());
  // The tree's search brings the keyboard up over the strip's Done.
  if (selectUserCollectionView_) selectUserCollectionView_->keepAboveKeyboard(orgViewController_->view());
}

bool IMCommonSelectOrgViewController::isFixed(const UCUser& user) const {
  // With no predicate set, no user is fixed.
  return isForceSelectedUid && isForceSelectedUid(user.uid());
}

IMOrgUserCheckStatus IMCommonSelectOrgViewController::getUserCheckStatus(
    const std::shared_ptr<UCUser>& user) {
  if (!user) return IMOrgUserCheckStatusNone;
  // Fixed is tested before the strip, so a fixed user shows as fixed whether or not the strip
  // contains them.
  if (isFixed(*user)) return IMOrgUserCheckStatusCheckedFixed;
  return selectUserCollectionView_ &&
                 selectUserCollectionView_->isHasOneUserAvatar(selectedUserInfoForUCUser(*user))
             ? IMOrgUserCheckStatusChecked
             : IMOrgUserCheckStatusUnchecked;
}

// Toggles the user in the strip and returns the status after the change, not the one before it. A
// fixed user is left alone, and without a strip nothing is recorded and the answer stays
// unchecked.
IMOrgUserCheckStatus IMCommonSelectOrgViewController::didSelectUser(const std::shared_ptr<UCUser>& user) {
  if (!user) return IMOrgUserCheckStatusNone;
  if (isFixed(*user)) return IMOrgUserCheckStatusCheckedFixed;
  if (!selectUserCollectionView_) return IMOrgUserCheckStatusUnchecked;
  const SelectedUserInfo info = selectedUserInfoForUCUser(*user);
  if (selectUserCollectionView_->isHasOneUserAvatar(info)) {
    selectUserCollectionView_->removeOneUserAvatar(info);
    return IMOrgUserCheckStatusUnchecked;
  }
  selectUserCollectionView_->addOneUserAvatar(info);
  return IMOrgUserCheckStatusChecked;
}

void IMCommonSelectOrgViewController::didChangeStateForInfo(const SelectedUserInfo& /*info*/,
                                                            bool /*hasSelected*/) {
  // Reloads the whole list whichever user changed, so that the tree's check marks can follow the
  // strip.
  if (orgViewController_) orgViewController_->reloadOrgUserList();
}

void IMCommonSelectOrgViewController::didClickFinishedBtn(
    const std::shared_ptr<SelectedUserCollention>& collention) {
  finishSelection(*this, selectUserCollectionView_, collention, finishHold, onMultiSelectFinished);
}

void IMCommonSelectOrgViewController::viewWillDisappear(bool animated) {
  plat::ViewController::viewWillDisappear(animated);
  // Being covered by another page, such as the picker pushed by rightAddButtonClick, is not
  // leaving, so nothing is handed back then.
  if (!isMovingFromParentViewController() && !isBeingDismissed()) return;
  // A back swipe the user gives up still says "moving": the collection goes back only once.
  if (handedBack_) return;
  // Set before the callback runs, so that a further disappearance set off by the callback cannot
  // report a second time.
  handedBack_ = true;
  if (onFinishedSelectBlock)
    onFinishedSelectBlock(selectUserCollectionView_ ? selectUserCollectionView_->collention()
                                                    : orginalCollention);
}

plat::Value IMCommonSelectOrgViewController::rightAddButtonClick(const plat::Value& /*sender*/,
                                                                 const plat::Value& /*param*/) {
  const auto& factory = IMScreens::shared().virtualOrgViewController;
  const auto picker = factory ? factory() : nullptr;
  if (!picker) return {};
  // The picker stores this closure itself, so a strong capture would form a cycle and the picker
  // would never be freed.
  const std::weak_ptr<IMVirtualOrgViewController> weakPicker = picker;
  picker->organizationTap = [weakPicker](const std::shared_ptr<UCOrganization>& organization) {
    const auto shown = weakPicker.lock();
    if (!shown || !organization) return;
    const auto& makeTree = CommonSearchScreens::shared().orgViewController;
    // The factory is looked up at each tap, so every chosen organization gets its own call to it.
    // If no tree comes back, the picker simply stays on screen.
    const auto tree = makeTree ? makeTree() : nullptr;
    if (!tree) return;
    tree->setType(1);
    tree->setVirtualOrg(organization);
    // Pushed from the picker, not from this page, so the tree opens on top of the picker and going
    // back returns to the list of organizations.
    qyv_pushViewController(*shown, tree, true, nullptr);
  };
  qyv_pushViewController(*this, picker, true, nullptr);
  return {};
}
