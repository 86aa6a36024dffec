/*
 * Runs the contact picker page in single or multiple choice. In single choice the page holds the
 * table itself and a tapped user goes straight to the caller's callback. In multiple choice a
 * child page holds the table above a strip of chosen avatars, and a tap adds or removes the user
 * in the strip. The strip's collection is the source of the selection: each reported change is
 * copied from it to the list's check marks. The organisation page works on the same collection and
 * hands it back when left, whereupon the strip is rebuilt.
 */
#include "im/ui/search/CommonSelect/IMCommonSelectViewController.h"

#include <algorithm>

#include "container/KQPComponentBase.h"
#include "container/KQPWendel.h"
#include "im/sdk/contacts/IMSGroupObject.h"
#include "im/ui/common/SelectedUserCollention.h"
#include "im/ui/search/CommonSelect/IMCommonSelectOrgViewController.h"
#include "im/ui/search/CommonSelect/IMCommonSelectUserImp.h"
#include "im/ui/search/CommonSelect/IMCommonSelectUserViewController.h"
#include "im/ui/search/CommonSelect/SelectionFinish.h"
#include "im/ui/shell/IMBundleManager.h"
#include "im/ui/shell/IMTrackEventManager.h"
#include "im/ui/shell/UIViewControllerCore.h"
#include "platform/base/SelectorTable.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "uikit/QYVCommon.h"
#include "uikit/QYVNavigationExtensions.h"

namespace {

constexpr std::int64_t kOrganisationOption = 0x10;

bool imProperty(const char* name, bool defaultValue) {
  const auto component = KQPWendel::instance()->getComponent(IMBundleManager::kComponentId);
  return component ? component->getPropertyBool(name, defaultValue) : defaultValue;
}

}  // namespace

std::shared_ptr<IMCommonSelectViewController> IMCommonSelectViewController::initWithOptions(
    std::int64_t options, std::int64_t userStyle, const std::string& titleText) {
  return std::make_shared<IMCommonSelectViewController>(options, userStyle, titleText);
}

// Built once and shared by all instances. The cast is unchecked, so the entry must be called only
// on an object of this class.
const plat::SelectorTable& IMCommonSelectViewController::classSelectors() {
  static const auto table = [] {
    plat::SelectorTable t;
    t.add("core_leftButtonClick:", [](plat::Object& self, const plat::Value&, const plat::Value&) {
      static_cast<IMCommonSelectViewController&>(self).core_leftButtonClick();
      return plat::Value();
    });
    return t;
  }();
  return table;
}

// Works only while a shared_ptr owns the page, so it can't be used in the constructor.
std::shared_ptr<IMCommonSelectViewController> IMCommonSelectViewController::self() {
  return std::static_pointer_cast<IMCommonSelectViewController>(shared_from_this());
}

void IMCommonSelectViewController::viewDidLoad() {
  IMCommonSelectPage::viewDidLoad();
  if (!titleText().empty())
    core_initialNavigationHeader(
        *this, plat::Value::dictionary({{"title_item", plat::Value::dictionary({{"text", titleText()}})}}));
  // The order matters: the list must exist before the strip, because making the strip passes the
  // chosen uids to userImp_. The refresh comes last, so the initial selection is already in the
  // view model when rows are requested.
  createTableView();
  if (isMultiple()) createSelectUserCollectionView();
  userImp_->refreshData();
}

void IMCommonSelectViewController::viewWillAppear(bool animated) {
  IMCommonSelectPage::viewWillAppear(animated);
  IMTrackEventManager::beginLogPageView(kPageName);
}

void IMCommonSelectViewController::viewWillDisappear(bool animated) {
  IMCommonSelectPage::viewWillDisappear(animated);
  IMTrackEventManager::endLogPageView(kPageName);
}

void IMCommonSelectViewController::createTableView() {
  // The organisation option is dropped before the options are passed on, so the list and the page
  // agree. In single choice 0x17 becomes 0x07; in multiple choice it stays 0x17 only if the
  // property is on.
  if (!imProperty("im_orgtree_visable", false) || !isMultiple()) setOptions(options() & ~kOrganisationOption);
  const auto root = view();
  const plat::Rect bounds = root->bounds();
  if (isMultiple()) {
    userSelectViewController_ = std::make_shared<IMCommonSelectUserViewController>();
    addChildViewController(userSelectViewController_);
    // Asking for the view loads the child page, which creates the table used below. If the top bar
    // were 64 high and the strip 56, a page 667 high would leave the child 547; a page too short
    // for both gives height 0, not a negative one.
    const auto child = userSelectViewController_->view();
    // Between the navigation bar and the strip of chosen people.
    child->setFrame(
        {{0, kUIScreen_TopBarHeight},
         {bounds.width(), std::max(0.0, bounds.height() - kUIScreen_TopBarHeight - kStripHeight)}});
    child->setAutoresizingMask(plat::kFlexibleSize);
    root->addSubview(child);
    userSelectViewController_->didMoveToParentViewController(this);
    userImp_ = IMCommonSelectUserImp::initWithController(
        userSelectViewController_, userSelectViewController_->tableView(), options(), userCellStyle());
    if (options() & kOrganisationOption) {
      // The page owns userImp_, which stores this callback; a strong capture would close a cycle
      // and neither would be freed.
      const std::weak_ptr<IMCommonSelectViewController> weak = self();
      userImp_->setOnClickSelectOrgBlock([weak] {
        if (const auto page = weak.lock()) page->openOrganisationPicker();
      });
    }
  } else {
    // The page does not extend under the bars: the table starts below the navigation bar.
    plat::Rect frame = bounds;
    frame.origin.y = kUIScreen_TopBarHeight;
    frame.size.height = std::max(0.0, frame.size.height - kUIScreen_TopBarHeight);
    tableView_ = std::make_shared<plat::TableView>(frame, plat::TableView::Style::Plain);
    tableView_->setAutoresizingMask(plat::kFlexibleSize);
    tableView_->setTableFooterView(std::make_shared<plat::View>());
    root->addSubview(tableView_);
    userImp_ = IMCommonSelectUserImp::initWithController(self(), tableView_, options(), userCellStyle());
  }

  // The callbacks from here on are read once, while the view loads, so callers must set them
  // before that. The group callback is wrapped, because the list reports an IMSGroup and the
  // page's callers expect an IMSGroupObject; with none set, no wrapper is installed.
  if (const auto groupChosen = onGroupCellClickBlock) {
    userImp_->setOnGroupCellClickBlock(
        [groupChosen](const IMSGroup& group) { groupChosen(IMSGroupObject::init(group)); });
  }
  userImp_->setOnPublicAccountsCellClickBlock(onPublicAccountsCellClickBlock);
  userImp_->setOnAgentCellClickBlock(onAgentCellClickBlock);
  if (isMultiple()) {
    const std::weak_ptr<IMCommonSelectViewController> weak = self();
    // In multiple choice a tap, from the recent rows or from search, ends in the strip and not in
    // onUserCellClickBlock, which only single choice uses.
    userImp_->setOnUserCellClickBlock([weak](std::uint64_t uid) {
      if (const auto page = weak.lock()) page->clickMultiSelectUserCellWithUid(uid);
    });
    userImp_->setIsForceSelectedUid(isForceSelectedUid);
  } else {
    userImp_->setOnUserCellClickBlock(onUserCellClickBlock);
  }
}

// Wraps the initial uids, in their given order, in a new collection. With no initial uids the
// strip is given a null collection.
void IMCommonSelectViewController::createSelectUserCollectionView() {
  std::shared_ptr<SelectedUserCollention> collention;
  if (!originalSelectedUids.empty()) {
    std::vector<SelectedUserInfo> infos;
    for (const auto uid : originalSelectedUids)
      infos.emplace_back(uid);
    collention = std::make_shared<SelectedUserCollention>(std::move(infos));
  }
  createSelectUserCollectionViewWithCollention(collention);
}

// Used on first load and again when the organisation page hands its collection back; the caller
// removes an earlier strip first. The strip sits at the bottom edge and keeps its height when the
// page is resized.
void IMCommonSelectViewController::createSelectUserCollectionViewWithCollention(
    const std::shared_ptr<SelectedUserCollention>& collention) {
  const plat::Rect bounds = view()->bounds();
  selectUserCollectionView_ = SelectUserAvatarCollectionView::initWithFrame(
      {{0, 0}, {plat::Screen::main().bounds().width(), kStripHeight}}, collention);
  selectUserCollectionView_->setDelegate(self());
  selectUserCollectionView_->setFrame({{0, bounds.height() - kStripHeight}, {bounds.width(), kStripHeight}});
  selectUserCollectionView_->setAutoresizingMask(plat::kFlexibleWidth | plat::kFlexibleTopMargin);
  view()->addSubview(selectUserCollectionView_);
  // A search brings the keyboard up over the strip: the strip and its Done stay above it.
  selectUserCollectionView_->keepAboveKeyboard(userSelectViewController_ ? userSelectViewController_->view()
                                                                         : nullptr);
  // Must follow the creation of the strip, since it reads the chosen uids from the strip's
  // collection.
  updateViewModelSelectedUsers();
}

// Forced users are left as they are, and without a strip the tap does nothing. The check marks
// aren't touched here; they follow when the strip reports the change to didChangeStateForInfo.
void IMCommonSelectViewController::clickMultiSelectUserCellWithUid(std::uint64_t uid) {
  if (isForceSelectedUid && isForceSelectedUid(uid)) return;
  if (!selectUserCollectionView_) return;
  const SelectedUserInfo info(uid);
  if (selectUserCollectionView_->isHasOneUserAvatar(info))
    selectUserCollectionView_->removeOneUserAvatar(info);
  else
    selectUserCollectionView_->addOneUserAvatar(info);
}

// Rebuilds the whole uid list in strip order instead of applying one change, so the list can't
// drift from the strip. A missing strip or collection gives an empty list, which clears the
// selection in the view model.
void IMCommonSelectViewController::updateViewModelSelectedUsers() {
  std::vector<std::uint64_t> uids;
  if (selectUserCollectionView_ && selectUserCollectionView_->collention())
    for (const auto& info : selectUserCollectionView_->collention()->selectAsset())
      uids.push_back(info.uid);
  if (userImp_) userImp_->changeSelectedUsers(std::move(uids));
}

void IMCommonSelectViewController::didChangeStateForInfo(const SelectedUserInfo& /*info*/,
                                                         bool /*hasSelected*/) {
  updateViewModelSelectedUsers();
}

void IMCommonSelectViewController::didClickFinishedBtn(
    const std::shared_ptr<SelectedUserCollention>& collention) {
  IMTrackEventManager::trackingEventName(kTrackEventName, kFinishParam);
  finishSelection(*this, selectUserCollectionView_, collention, finishHold, onMultiSelectFinished);
}

void IMCommonSelectViewController::openOrganisationPicker() {
  auto picker = std::make_shared<IMCommonSelectOrgViewController>();
  // The pointer is shared, not the contents copied, so choices made on the organisation page
  // change this page's collection directly.
  picker->orginalCollention = selectUserCollectionView_ ? selectUserCollectionView_->collention() : nullptr;
  picker->isForceSelectedUid = isForceSelectedUid;
  // The organisation page's finish reports through the callback as it is when pressed.
  const std::weak_ptr<IMCommonSelectViewController> weak = self();
  // The picker stores the callback that uses this pointer, so a strong one would make the picker
  // keep itself alive.
  const std::weak_ptr<IMCommonSelectOrgViewController> weakPicker = picker;
  picker->onMultiSelectFinished = [weak, weakPicker](const std::vector<std::uint64_t>& uids) {
    const auto page = weak.lock();
    if (!page || !page->onMultiSelectFinished) return;
    // The organisation page's finish button is the one a request from here holds.
    if (const auto org = weakPicker.lock()) page->finishHold = org->finishHold;
    // Calls a local copy, so the function stays alive even if the callback replaces or clears
    // onMultiSelectFinished while it runs. The hold is lent for the length of the call only and is
    // reset right after it.
    const auto finished = page->onMultiSelectFinished;
    finished(uids);
    page->finishHold = plat::RequestHold();
  };
  picker->onFinishedSelectBlock = [weak](const std::shared_ptr<SelectedUserCollention>& collention) {
    const auto page = weak.lock();
    if (!page) return;
    // The old strip goes first, or two would lie on top of each other. The new one is built around
    // the returned collection, and its creation also brings the list's check marks up to date.
    if (page->selectUserCollectionView_) page->selectUserCollectionView_->removeFromSuperview();
    page->selectUserCollectionView_.reset();
    page->createSelectUserCollectionViewWithCollention(collention);
  };
  qyv_pushViewController(*this, picker, true, nullptr);
}

void IMCommonSelectViewController::core_leftButtonClick() {
  IMTrackEventManager::trackingEventName(kTrackEventName, kBackParam);
  qyv_popViewControllerAnimated(*this, true, nullptr);
}
