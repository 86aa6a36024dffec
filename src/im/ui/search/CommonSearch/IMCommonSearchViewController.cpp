/*
 * Builds a search page: a search bar and Cancel button in the navigation bar, and a table below
 * it. The page keeps the arguments it was made with until viewDidLoad, which builds the views,
 * creates the search logic on the table and hands it the host's callbacks. From then on the page
 * mostly forwards text from the search bar to that logic, which runs until the destructor ends it.
 * Leaving goes one of two ways: back pops a single page, while Cancel returns to the page the
 * search came from and runs the cancel callback.
 */
#include "im/ui/search/CommonSearch/IMCommonSearchViewController.h"

#include <algorithm>
#include <cmath>

#include "foundation/categories/ZXUImageColor.h"
#include "im/ui/search/CommonSearch/LogicImp/IMCommonSearchLogicImp.h"
#include "im/ui/shell/IMBundleManager.h"
#include "im/ui/shell/UIViewControllerCore.h"
#include "platform/base/SelectorTable.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextMetrics.h"
#include "uikit/QYVCommon.h"
#include "uikit/QYVHexColors.h"
#include "uikit/QYVNavigationExtensions.h"

std::shared_ptr<IMCommonSearchViewController> IMCommonSearchViewController::initWithSearchString(
    const IMCommonSearchViewControllerArguments& arguments) {
  // The page has to be owned by a shared pointer, because configUI and viewDidLoad call
  // shared_from_this.
  return std::make_shared<IMCommonSearchViewController>(arguments);
}

// Only stores the arguments; no view is built and no search started here. The source controller is
// held weakly, so later uses must lock it and cope with null.
IMCommonSearchViewController::IMCommonSearchViewController(
    const IMCommonSearchViewControllerArguments& arguments)
    : searchString_(arguments.searchString),
      sourceSearchViewController_(arguments.sourceSearchViewController),
      options_(arguments.options),
      recentTypeOptions_(arguments.recentTypeOptions),
      onUserCellClickBlock_(arguments.onUserCellClickBlock),
      onGroupCellClickBlock_(arguments.onGroupCellClickBlock),
      onPublicAccountsCellClickBlock_(arguments.onPublicAccountsCellClickBlock),
      isSelectedForUser_(arguments.isSelectedForUser),
      isMultiSelected_(arguments.isMultiSelected),
      cancelBlock_(arguments.cancelBlock),
      titleText_(arguments.titleText) {}

IMCommonSearchViewController::~IMCommonSearchViewController() {
  // The logic exists only once viewDidLoad has run; a page freed before that has nothing to end.
  if (searchImp_) searchImp_->endSearch();
}

// Maps the action name given to the back button in configUI to the method it runs. The two strings
// must match to the letter, colon included. The table is built on the first call and shared by all
// instances.
const plat::SelectorTable& IMCommonSearchViewController::classSelectors() {
  static const auto table = [] {
    plat::SelectorTable t;
    t.add("onleftButtonClick:", [](plat::Object& self, const plat::Value&, const plat::Value&) {
      // The cast is unchecked, so the table must only be applied to objects of this class.
      static_cast<IMCommonSearchViewController&>(self).onleftButtonClick();
      return plat::Value();
    });
    return t;
  }();
  return table;
}

plat::Image IMCommonSearchViewController::imageWithColor(const plat::Color& color, plat::Size size) {
  return zxu_imageWithColor(color, size);
}

// Builds the bar items and the table. It has to run before the search logic is created, which
// takes the table and then the search bar.
void IMCommonSearchViewController::configUI() {
  core_setLeftBarButtonItem(
      *this, plat::Value::dictionary({{"foreground_image", "general_top_icon_back_normal.png"},
                                      {"foreground_highlighted_image", "general_top_icon_back_pressed.png"},
                                      {"target", plat::Value(shared_from_this())},
                                      {"action", "onleftButtonClick:"}}));

  const double barHeight = plat::NavigationBar::kHeight;
  const double screenWidth = plat::Screen::main().bounds().width();
  searchBar_ = std::make_shared<plat::SearchBar>(plat::Rect{{0, 0}, {screenWidth - 1, barHeight}});
  searchBar_->setTranslucent(false);
  searchBar_->setClipsToBounds(true);
  searchBar_->setPlaceholder(IMBundleManager::localizedText(kPlaceholderKey));
  searchBar_->setText(searchString_);
  searchBar_->setDelegate(std::dynamic_pointer_cast<plat::SearchBarDelegate>(shared_from_this()));
  auto& field = searchBar_->searchField()->layer();
  field.setBorderWidth(0.5);
  field.setBorderColor(qyv_colorWithHexString("dddddd"));
  field.setCornerRadius(4);
  searchBar_->setBackgroundColor(plat::Color::clearColor());
  // A clear image of one point by one point stands in for the bar's own background.
  searchBar_->setBackgroundImage(imageWithColor(plat::Color::clearColor(), {1, 1}));
  navigationItem().setTitleView(searchBar_);

  const std::string cancel = IMBundleManager::localizedText(kCancelKey);
  const plat::Font font = plat::Font::systemFont(17);
  // Rounded up so that the text is not cut: a title measuring 48.3 gives a button 49 wide, in a
  // container of 53 that leaves 4 points free on its left.
  const double width = std::ceil(plat::TextMetrics::width(cancel, font));
  cancelButton_ = std::make_shared<plat::Button>(plat::Rect{{4, 0}, {width, barHeight}});
  cancelButton_->setBackgroundColor(plat::Color::clearColor());
  cancelButton_->setTitle(cancel);
  // A colour string that cannot be read yields no value, and the button then keeps its default
  // title colour.
  if (const auto normal = qyv_colorWithHexString("0090ff")) cancelButton_->setTitleColor(*normal);
  if (const auto highlighted = qyv_colorWithHexString("9bd6ff"))
    cancelButton_->setTitleColor(*highlighted, plat::kStateHighlighted);
  cancelButton_->titleLabel()->setFont(font);
  // The page owns the button and the button owns its callback; a shared pointer in the callback
  // would close a cycle and the page would never be freed.
  const std::weak_ptr<IMCommonSearchViewController> weak =
      std::static_pointer_cast<IMCommonSearchViewController>(shared_from_this());
  cancelButton_->addTarget(
      [weak](plat::Control&) {
        if (const auto page = weak.lock()) page->cancelEditing();
      },
      plat::kTouchUpInside);
  auto container = std::make_shared<plat::View>(plat::Rect{{0, 0}, {width + 4, barHeight}});
  container->setBackgroundColor(plat::Color::clearColor());
  container->addSubview(cancelButton_);
  navigationItem().setRightBarButtonItem(std::make_shared<plat::BarButtonItem>(container));

  // The page does not extend under the bars: the table starts below the navigation bar.
  plat::Rect frame = view()->bounds();
  // The table gives up at the bottom what it is moved down at the top. With a view 800 high and a
  // top bar of 88, it starts at 88 and is 712 high; a view shorter than the bar gives height 0 and
  // not a negative one.
  frame.origin.y = kUIScreen_TopBarHeight;
  frame.size.height = std::max(0.0, frame.size.height - kUIScreen_TopBarHeight);
  tableView_ = std::make_shared<plat::TableView>(frame, plat::TableView::Style::Plain);
  tableView_->setAutoresizingMask(plat::kFlexibleSize);
  // An empty footer is the usual UIKit way to keep a plain table from drawing separators below its
  // last row.
  tableView_->setTableFooterView(std::make_shared<plat::View>());
  view()->addSubview(tableView_);
  isFirstAppear_ = true;
}

void IMCommonSearchViewController::viewDidLoad() {
  plat::ViewController::viewDidLoad();
  configUI();
  const auto self = std::static_pointer_cast<plat::ViewController>(shared_from_this());
  // The source controller is locked only now and is passed as null if it has gone since the page
  // was made.
  searchImp_ = IMCommonSearchLogicImp::initWithTableView(tableView_, self, sourceSearchViewController_.lock(),
                                                         options_, recentTypeOptions_, titleText_, false);
  searchImp_->setSearchBar(searchBar_);
  // The callbacks and the choice mode are handed over before the search begins, so that the first
  // results are already handled with them.
  searchImp_->setOnUserCellClickBlock(onUserCellClickBlock_);
  searchImp_->setOnGroupCellClickBlock(onGroupCellClickBlock_);
  searchImp_->setOnPublicAccountsCellClickBlock(onPublicAccountsCellClickBlock_);
  searchImp_->setIsSelectedForUser(isSelectedForUser_);
  searchImp_->setIsMultiSeleted(isMultiSelected_);
  searchImp_->beginSearch();
  // Runs the keyword the page was opened with, so results appear without any typing.
  searchImp_->searchWithKeyword(searchString_);
}

// On the first appearance the table's insets are given to the search logic as the original ones.
// Later appearances, such as a return from a pushed chat, skip this, so insets changed in the
// meantime do not replace them.
void IMCommonSearchViewController::viewDidAppear(bool animated) {
  plat::ViewController::viewDidAppear(animated);
  if (!isFirstAppear_) return;
  searchImp_->setOrginalTableViewEdgeInsets(tableView_->contentInset());
  isFirstAppear_ = false;
}

// Every change of the text is forwarded, an emptied field included. The check covers calls made
// before viewDidLoad has created the logic.
void IMCommonSearchViewController::searchBarTextDidChange(plat::SearchBar& /*bar*/, const std::string& text) {
  if (searchImp_) searchImp_->searchWithKeyword(text);
}

// Searches once more for the current text, even if it has not changed, and then puts the keyboard
// away.
void IMCommonSearchViewController::searchBarSearchButtonClicked(plat::SearchBar& bar) {
  if (searchImp_) searchImp_->searchWithKeyword(bar.text());
  bar.resignFirstResponder();
}

// Finds the page to go back to on Cancel by climbing from the source controller to the ancestor
// directly under a navigation controller, since only such pages lie on a stack. A topmost
// controller without a parent is returned as it is, and a source that is gone gives null;
// cancelEditing checks for both.
std::shared_ptr<plat::ViewController> IMCommonSearchViewController::getCancelPopViewController() const {
  auto target = sourceSearchViewController_.lock();
  while (target) {
    plat::ViewController* parent = target->parentViewController();
    if (!parent || dynamic_cast<plat::NavigationController*>(parent)) break;
    target = std::static_pointer_cast<plat::ViewController>(parent->shared_from_this());
  }
  return target;
}

// Leaves the search altogether. Without a navigation controller nothing happens, and the cancel
// callback is not run either.
void IMCommonSearchViewController::cancelEditing() {
  const auto navigation = navigationController();
  if (!navigation) return;
  // The completion holds a copy of the callback and not the page, because the pop may free the
  // page before the completion runs.
  const auto cancel = cancelBlock_;
  const auto completion = [cancel] {
    if (cancel) cancel();
  };
  const auto target = getCancelPopViewController();
  const auto& stack = navigation->viewControllers();
  // The target must be on this very stack. With the stack A, B, this page and a source inside A,
  // Cancel goes back to A and closes B as well; a target that is missing or elsewhere falls
  // through to popping just this page.
  if (target && std::find(stack.begin(), stack.end(), target) != stack.end()) {
    qyv_popToViewController(*navigation, target, true, completion);
    return;
  }
  qyv_popViewControllerAnimated(*navigation, true, completion);
}

// Steps back one page, for instance to the aggregate results, and leaves the cancel callback
// alone, so the search behind it stays open.
void IMCommonSearchViewController::onleftButtonClick() {
  if (const auto navigation = navigationController()) navigation->popViewController(true);
}
