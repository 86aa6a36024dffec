/*
 * Builds a page that hosts two group lists and swaps their views under a segment control.
 * viewDidLoad creates the control first, then both children, and adds the view of the selected
 * one. A segment tap comes in through changeToIndex, which moves the indicator and then lets
 * onChangeSelectIndex pick the child for showChild to swap in. selectedIndex_,
 * currentViewController_ and searchBar_ together describe what is shown, and the add button relies
 * on searchBar_ to find the keyboard it must dismiss.
 */
#include "im/ui/groups/lists/IMMyGroupListViewController.h"

#include "im/ui/shell/IMBundleManager.h"
#include "im/ui/shell/IMTrackEventManager.h"
#include "im/ui/shell/UIViewControllerCore.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/SearchDisplayController.h"
#include "uikit/QYVCommon.h"
#include "uikit/QYVNavigationExtensions.h"

namespace {

std::string T(const std::string& key) {
  return IMBundleManager::localizedText(key);
}

}  // namespace

std::shared_ptr<IMMyGroupListViewController> IMMyGroupListViewController::create() {
  // viewDidLoad and the add button call shared_from_this, so the page has to be owned by a
  // shared_ptr, as it is here.
  auto page = std::make_shared<IMMyGroupListViewController>();
  page->setHidesBottomBarWhenPushed(true);
  return page;
}

const plat::SelectorTable& IMMyGroupListViewController::classSelectors() {
  // Built on the first call and shared by the class afterwards. The key "rightAddButtonClick:" has
  // to equal the action string given to the right bar item in viewDidLoad, or the tap finds no
  // entry here.
  static const auto table = [] {
    plat::SelectorTable t;
    t.add("core_leftButtonClick:", [](plat::Object& self, const plat::Value&, const plat::Value&) {
      static_cast<IMMyGroupListViewController&>(self).core_leftButtonClick();
      return plat::Value();
    });
    t.add("rightAddButtonClick:", [](plat::Object& self, const plat::Value&, const plat::Value&) {
      static_cast<IMMyGroupListViewController&>(self).rightAddButtonClick();
      return plat::Value();
    });
    return t;
  }();
  return table;
}

std::string IMMyGroupListViewController::titleForKind(long kind) {
  switch (kind) {
    case 0:
      return T("IMMyGroupListViewControllerRecent_Group_Chat");
    case 1:
      return T("IMMyGroupListViewControllerRecent_My_All_Group");
    default:
      return "";
  }
}

// The stand-in lays every page under the bars: the segment control starts below them.
double IMMyGroupListViewController::contentTop() {
  return kUIScreen_TopBarHeight;
}

plat::Rect IMMyGroupListViewController::childFrame() {
  const auto size = view()->frame().size;
  const double top = contentTop() + kSegmentHeight;
  // A view shorter than the bars and the segment control together gets height 0, not a negative
  // one.
  return {{0, top}, {size.width, std::max(0.0, size.height - top)}};
}

void IMMyGroupListViewController::viewDidLoad() {
  const auto self =
      std::static_pointer_cast<IMMyGroupListViewController>(plat::ViewController::shared_from_this());
  // Set before the control is built, because its size gives the segment count and the indicator
  // step. The values are title kinds, while onChangeSelectIndex picks children by position, so a
  // reorder here would change the titles but not the lists behind them.
  componentArray_ = {0, 1};
  core_initialNavigationHeader(
      *this,
      plat::Value::dictionary(
          {{"title_item", plat::Value::dictionary({{"text", T("AddrBookView_header_lb_Title_Group")}})}}));
  core_setRightBarButtonItem(
      *this, plat::Value::dictionary({{"foreground_image", "general_top_icon_add_normal.png"},
                                      {"foreground_highlighted_image", "general_top_icon_add_pressed.png"},
                                      {"action", "rightAddButtonClick:"}}));

  const double width = view()->frame().width();
  segmentControl_ = CustomSegmentControl::initWithFrame({{0, contentTop()}, {width, kSegmentHeight}},
                                                        static_cast<long>(componentArray_.size()));
  segmentControl_->setBackgroundColor(IMBundleManager::colorWithKey("color_7"));
  segmentControl_->setNormalTitleColor(IMBundleManager::colorWithKey("color_1"));
  segmentControl_->setSelectTitleColor(IMBundleManager::colorWithKey("color_14"));
  std::vector<std::string> titles;
  for (const long kind : componentArray_)
    titles.push_back(titleForKind(kind));
  segmentControl_->setTitleArray(titles);
  segmentControl_->setDelegate(self);
  view()->addSubview(segmentControl_);
  // The indicator is a strip 2 high on the control's bottom edge, at y = 44 - 2 = 42. Its width of
  // one half assumes the two entries of componentArray_.
  selectImageView_ = std::make_shared<plat::ImageView>(
      plat::Rect{{0, kSegmentHeight - 2}, {segmentControl_->frame().width() / 2, 2}});
  selectImageView_->setBackgroundColor(IMBundleManager::colorWithKey("color_14"));
  segmentControl_->addSubview(selectImageView_);

  recentGroupListViewController_ = IMRecentGroupListViewController::initWithFrame(childFrame());
  recentGroupListViewController_->view()->setAutoresizingMask(plat::kFlexibleWidth | plat::kFlexibleHeight);
  recentGroupListViewController_->searchComponent()->setSegmentController(segmentControl_);
  addChildViewController(recentGroupListViewController_);
  recentGroupListViewController_->setSearchController(plat::SearchDisplayController::create(
      recentGroupListViewController_->searchComponent()->searchBar(), self));

  // initWithFrame loads the child's view, so its search bar exists by the time the search display
  // controller below is created around it.
  groupListViewController_ = GroupListViewController::initWithFrame(childFrame());
  groupListViewController_->view()->setAutoresizingMask(plat::kFlexibleWidth | plat::kFlexibleHeight);
  groupListViewController_->setSegmentControl(segmentControl_);
  addChildViewController(groupListViewController_);
  groupListViewController_->setSearchController(
      plat::SearchDisplayController::create(groupListViewController_->searchGroupBar(), self));

  // defaultSelect
  plat::ViewControllerPtr current = recentGroupListViewController_;
  searchBar_ = recentGroupListViewController_->searchComponent()->searchBar();
  if (selectedIndex_ == 1) {
    current = groupListViewController_;
    searchBar_ = groupListViewController_->searchGroupBar();
  }
  // Just the selected child's view goes in; the other waits for showChild.
  view()->addSubview(current->view());
  current->didMoveToParentViewController(this);
  currentViewController_ = current;
  moveIndicator(selectedIndex_);
}

void IMMyGroupListViewController::viewWillAppear(bool /*animated*/) {
  if (const auto item = navigationItem().rightBarButtonItem()) item->setEnabled(true);
}

void IMMyGroupListViewController::moveIndicator(long index) {
  // With a control 320 wide and two segments, index 1 puts the indicator at 320 / 2 * 1 = 160.
  auto frame = selectImageView_->frame();
  const double count = static_cast<double>(componentArray_.size());
  frame.origin.x = count > 0 ? segmentControl_->frame().width() / count * static_cast<double>(index) : 0;
  selectImageView_->setFrame(frame);
}

void IMMyGroupListViewController::changeToIndex(long index) {
  moveIndicator(index);
  onChangeSelectIndex(index);
}

void IMMyGroupListViewController::showChild(const std::shared_ptr<plat::ViewController>& child,
                                            plat::SearchBarPtr bar, const char* event) {
  const auto current = currentViewController_.lock();
  // Tapping the segment already shown ends here, so it causes no transition and logs no event.
  if (!current || current == child) return;
  // The incoming view was out of the page and may have missed a resize, so its frame is computed
  // anew before the swap.
  child->view()->setFrame(childFrame());
  transitionFromViewController(current, child, 0, 0, nullptr, nullptr);
  currentViewController_ = child;
  searchBar_ = std::move(bar);
  IMTrackEventManager::trackingEventName(kTrackEvent, event);
}

void IMMyGroupListViewController::onChangeSelectIndex(long index) {
  selectedIndex_ = index;
  if (index == 1)
    showChild(groupListViewController_, groupListViewController_->searchGroupBar(), "我的所有群");
  else if (index == 0)
    showChild(recentGroupListViewController_, recentGroupListViewController_->searchComponent()->searchBar(),
              "最近群聊");
}

void IMMyGroupListViewController::rightAddButtonClick() {
  if (!popUpMenu_)
    popUpMenu_ = IMPopUpMenuView::setType(kPopUpMenuType, false,
                                          std::static_pointer_cast<plat::ViewController>(shared_from_this()));
  // searchBar_ follows the shown child, so this puts away the keyboard of the list in view before
  // the menu opens.
  if (searchBar_ && searchBar_->searchField()->isFirstResponder()) searchBar_->resignFirstResponder();
  popUpMenu_->showPopUpMenuInView(view());
}

void IMMyGroupListViewController::core_leftButtonClick() {
  IMTrackEventManager::trackingEventName(kTrackEvent, "返回");
  qyv_popViewControllerAnimated(*this, true, nullptr);
}
