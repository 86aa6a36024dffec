/*
 * Shows the view model's accounts as an indexed table and routes its taps to other pages. A change
 * of "categoryList" leads to reloadTableView, which flattens the categories and regroups the
 * accounts into dataArray_ and sectionTitleArray_; the table callbacks read only these two, and
 * both must be replaced together because a section number indexes each of them. The views are
 * built first, then the observers, then the first load is requested. Cell subviews are created
 * once and found again by tag whenever a row is filled.
 */
#include "im/ui/publicaccount/PublicAccountListViewController.h"

#include "im/ui/common/CircleAvatarView.h"
#include "im/ui/common/PublicAccountCoordinatingController.h"
#include "im/ui/publicaccount/PublicAccountListViewModel.h"
#include "im/ui/publicaccount/PublicAccountSearchComponent.h"
#include "im/ui/shell/IMBundleManager.h"
#include "im/ui/shell/IMTrackEventManager.h"
#include "im/ui/shell/IndexCollation.h"
#include "im/ui/shell/NoResultView.h"
#include "im/ui/shell/UIViewControllerCore.h"
#include "platform/base/SelectorTable.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "uikit/QYVNavigationExtensions.h"
#include "uikit/QYVPullToRefresh.h"

namespace {

constexpr double kBarBottom = 64;

std::string text(const std::string& key) {
  return IMBundleManager::localizedText(key);
}

}  // namespace

std::shared_ptr<PublicAccountListViewController> PublicAccountListViewController::create() {
  return std::make_shared<PublicAccountListViewController>();
}

PublicAccountListViewController::PublicAccountListViewController() {
  setHidesBottomBarWhenPushed(true);
}

PublicAccountListViewController::~PublicAccountListViewController() {
  // Observation ends while the view model and the other members still exist, since the destructor
  // body runs before they are destroyed.
  observer_.unobserveAll();
}

// Maps action names to methods. The names must match the strings given to the navigation header
// exactly, as "rightAddButtonClick:" in configUI does, and the static_cast relies on the table
// being used only with objects of this class.
const plat::SelectorTable& PublicAccountListViewController::classSelectors() {
  static const auto table = [] {
    plat::SelectorTable t;
    t.add("core_leftButtonClick:", [](plat::Object& self, const plat::Value&, const plat::Value&) {
      static_cast<PublicAccountListViewController&>(self).core_leftButtonClick();
      return plat::Value();
    });
    t.add("rightAddButtonClick:", [](plat::Object& self, const plat::Value&, const plat::Value&) {
      static_cast<PublicAccountListViewController&>(self).rightAddButtonClick();
      return plat::Value();
    });
    return t;
  }();
  return table;
}

// Works only once a shared_ptr owns the page; called from the constructor, shared_from_this would
// throw. That is why the set-up that needs it waits for viewDidLoad.
std::shared_ptr<PublicAccountListViewController> PublicAccountListViewController::self() {
  return std::static_pointer_cast<PublicAccountListViewController>(plat::ViewController::shared_from_this());
}

// The order matters: reloadTableView uses the table made by configUI, and observeViewModel creates
// the view model that refresh is called on. Observing before the refresh also means that even an
// immediate reply is seen.
void PublicAccountListViewController::viewDidLoad() {
  configUI();
  observeViewModel();
  viewModel_->refresh();
}

void PublicAccountListViewController::configUI() {
  firstAppear_ = true;
  view()->setBackgroundColor(IMBundleManager::colorWithKey("color_7"));
  core_initialNavigationHeader(
      *this, plat::Value::dictionary(
                 {{"title_item",
                   plat::Value::dictionary({{"text", text("PublicAccountListViewController_the_public")}})},
                  {"right_item", plat::Value::dictionary(
                                     {{"foreground_image", "general_top_icon_add_normal.png"},
                                      {"foreground_highlighted_image", "general_top_icon_add_pressed.png"},
                                      {"action", "rightAddButtonClick:"}})}}));
  // Must exist before the table header is built below, which takes its search bar, and before the
  // index strip is used, which scrolls to that bar.
  searchComponent_ = PublicAccountSearchComponent::initWithController(self());
  const plat::Rect screen = plat::Screen::main().bounds();
  // The view reaches under the navigation bar; the list and its search start below it.
  tableView_ = std::make_shared<plat::TableView>(
      plat::Rect{{0, kBarBottom}, {screen.width(), std::max(0.0, screen.height() - kBarBottom)}},
      plat::TableView::Style::Plain);
  // In a plain table an empty footer keeps the system from drawing blank rows below the last real
  // one.
  tableView_->setTableFooterView(std::make_shared<plat::View>());
  tableView_->setDataSource(self());
  tableView_->setDelegate(self());
  tableView_->setRowHeight(kRowHeight);
  tableView_->setBackgroundColor(IMBundleManager::colorWithKey("color_7"));
  tableView_->setSeparatorStyle(plat::TableView::SeparatorStyle::None);
  // Stays hidden until reloadTableView finds at least one account.
  tableView_->setHidden(true);
  view()->addSubview(tableView_);
  // The search bar sits in a 44-point container as wide as the table, and this container, not the
  // bar itself, becomes the list's header.
  auto header = std::make_shared<plat::TableView>(plat::Rect{{0, 0}, {tableView_->frame().width(), 44}},
                                                  plat::TableView::Style::Plain);
  header->setBackgroundColor(plat::Color::clearColor());
  header->setTableHeaderView(searchComponent_->searchBar());
  tableView_->setTableHeaderView(header);
  setupEmptyView();
}

void PublicAccountListViewController::setupEmptyView() {
  const NoResultViewModel model("general_not_icon_public", text("PublicAccountListViewController_Empty_List"),
                                "", "");
  // Takes over the table's frame, so this must run after the table has been created.
  emptyView_ = NoResultView::create(tableView_->frame(), &model);
  view()->addSubview(emptyView_);
  // Behind the table, the empty view cannot cover rows or take their touches.
  view()->sendSubviewToBack(emptyView_);
}

void PublicAccountListViewController::observeViewModel() {
  viewModel_ = PublicAccountListViewModel::create();
  // The callbacks hold the page weakly, because the page owns the observer that stores them and a
  // strong capture would keep both alive.
  std::weak_ptr<PublicAccountListViewController> weak = self();
  observer_.observe(viewModel_, "categoryList", plat::kObserveNew, [weak](const plat::KeyValueChange&) {
    if (const auto page = weak.lock()) page->reloadTableView();
  });
  observer_.observe(viewModel_, "isLoading", plat::kObserveNew, [weak](const plat::KeyValueChange& change) {
    // Only the change to false matters here; the start of a load needs no action from the page.
    if (change.newValue.boolValue()) return;
    // The spinner is stopped in a later turn of the main queue, after the notification has
    // returned. The page may be gone by then, so the weak pointer is locked inside the block.
    plat::DispatchQueue::main()->async([weak] {
      if (const auto page = weak.lock()) QYV_endRefreshing(*page->tableView_);
    });
  });
}

void PublicAccountListViewController::reloadTableView() {
  // The categories serve only as the source here: their grouping is dropped and the accounts are
  // collected into one list for the index.
  std::vector<IPublicAccountInfoPtr> flat;
  if (const auto& categories = viewModel_->categoryList())
    for (const auto& category : *categories)
      for (const auto& info : category->publicAccountInfos())
        flat.push_back(info);
  // Accounts without index letters, and null entries, give the collation an absent key instead of
  // being skipped, so the key function must cope with null.
  const auto grouped = indexCollation<IPublicAccountInfoPtr>(
      flat, [](const IPublicAccountInfoPtr& info) { return info ? info->spellIndex() : std::nullopt; });
  dataArray_ = grouped.dateArray;
  sectionTitleArray_ = grouped.indexArray;
  // The empty text stands only for an empty list: seen through the list's clear rows it read
  // "none followed" above the accounts followed.
  if (emptyView_) emptyView_->setHidden(!dataArray_.empty());
  if (!dataArray_.empty()) {
    tableView_->setHidden(false);
    tableView_->reloadData();
  } else {
    tableView_->setHidden(true);
  }
}

void PublicAccountListViewController::viewWillAppear(bool) {
  IMTrackEventManager::beginLogPageView(className());
}

void PublicAccountListViewController::viewDidAppear(bool) {
  // The pull-to-refresh control is attached once; without this flag each return to the page would
  // attach another.
  if (!firstAppear_) return;
  tableView_->setAutoresizingMask(plat::kFlexibleSize);
  std::weak_ptr<PublicAccountListViewController> weak = self();
  QYV_addPullToRefreshWithActionHandler(*tableView_, [weak](QYVRefreshControl&) {
    if (const auto page = weak.lock()) page->viewModel_->refresh();
  });
  firstAppear_ = false;
}

// Closes the page view opened in viewWillAppear, under the same name.
void PublicAccountListViewController::viewWillDisappear(bool) {
  IMTrackEventManager::endLogPageView(className());
}

void PublicAccountListViewController::rightAddButtonClick() {
  IMTrackEventManager::trackingEventName(kSearchEvent, "查找公众号");
  PublicAccountCoordinatingController::sharedInstance().openPublicAccountAddViewControllerWithNavc(
      navigationController());
}

void PublicAccountListViewController::core_leftButtonClick() {
  IMTrackEventManager::trackingEventName(kSearchEvent, "返回");
  qyv_popViewControllerAnimated(*this, true, nullptr);
}

long PublicAccountListViewController::numberOfSections(plat::TableView&) {
  return static_cast<long>(dataArray_.size());
}

long PublicAccountListViewController::numberOfRows(plat::TableView&, long section) {
  // An out-of-range section counts as empty. The sign is tested first because a negative number
  // cast to size_t would turn into a huge one.
  if (section < 0 || static_cast<std::size_t>(section) >= dataArray_.size()) return 0;
  return static_cast<long>(dataArray_[static_cast<std::size_t>(section)].size());
}

std::optional<std::string> PublicAccountListViewController::titleForHeader(plat::TableView&, long section) {
  if (section < 0 || static_cast<std::size_t>(section) >= sectionTitleArray_.size()) return std::nullopt;
  return sectionTitleArray_[static_cast<std::size_t>(section)];
}

std::vector<std::string> PublicAccountListViewController::sectionIndexTitles(plat::TableView&) {
  // With no sections the strip is left out altogether, rather than showing the search symbol
  // alone.
  if (sectionTitleArray_.empty()) return {};
  std::vector<std::string> titles{plat::TableView::kIndexSearch};
  titles.insert(titles.end(), sectionTitleArray_.begin(), sectionTitleArray_.end());
  return titles;
}

// The strip has one entry more than the table has sections, the search symbol at 0, so positions
// shift by one: a tap on entry 3 leads to section 2. Entry 0 belongs to no section; it brings the
// search bar into view and returns -1.
long PublicAccountListViewController::sectionForSectionIndexTitle(plat::TableView& table, const std::string&,
                                                                  long index) {
  if (index > 0) return index - 1;
  table.scrollRectToVisible(searchComponent_->searchBar()->frame(), false);
  return -1;
}

// Builds the parts that are the same for every row and runs once per cell. The avatar's 8-point
// margins above and below its 40 points fill the 56-point row exactly. Label and line get no frame
// here, since theirs depend on the table's width.
void PublicAccountListViewController::constructPublicAccountCell(plat::TableViewCell& cell) {
  cell.setBackgroundColor(plat::Color::clearColor());
  cell.contentView()->setBackgroundColor(plat::Color::clearColor());
  auto selected = std::make_shared<plat::View>();
  selected->setBackgroundColor(IMBundleManager::colorWithKey("color_8"));
  cell.setSelectedBackgroundView(selected);
  auto avatar = std::make_shared<CircleAvatarView>(plat::Rect{{10, 8}, {40, 40}});
  avatar->setBackgroundColor(plat::Color::clearColor());
  avatar->setTag(kAvatarTag);
  cell.contentView()->addSubview(avatar);
  auto name = std::make_shared<plat::Label>();
  name->setBackgroundColor(plat::Color::clearColor());
  name->setTextColor(IMBundleManager::colorWithKey("color_1"));
  name->setFont(IMBundleManager::fontWithKey("character_4"));
  name->setTextAlignment(plat::TextAlignment::Left);
  name->setTag(kNameTag);
  cell.contentView()->addSubview(name);
  auto line = std::make_shared<plat::View>();
  line->setBackgroundColor(IMBundleManager::colorWithKey("color_8"));
  line->setTag(kLineTag);
  cell.contentView()->addSubview(line);
}

plat::TableViewCellPtr PublicAccountListViewController::cellForRow(plat::TableView& table,
                                                                   plat::IndexPath indexPath) {
  // A reused cell still carries another row's content, so everything that depends on the account
  // is set again below, including the empty name for a null entry.
  auto cell = table.dequeueReusableCell(kCellIdentifier);
  if (!cell) {
    cell = std::make_shared<plat::TableViewCell>(plat::TableViewCell::Style::Default, kCellIdentifier);
    constructPublicAccountCell(*cell);
  }
  // at() throws on an index outside the data instead of reading past its end, so the index path
  // must come from the current sections.
  const auto& section = dataArray_.at(static_cast<std::size_t>(indexPath.section));
  const auto& info = section.at(static_cast<std::size_t>(indexPath.row));
  if (const auto avatar = cell->contentView()->viewWithTagAs<CircleAvatarView>(kAvatarTag))
    avatar->setOfficialAccountAvatarWith(info ? info->avatarUserInfo() : std::nullopt, 120);
  // The name runs from 10 right of the avatar to 10 inside the row, centred; the line below it.
  const double width = table.bounds().width();
  // In a table 320 wide the name starts at 60, which is 10 + 40 + 10, and is 250 wide, ending at
  // 310. The max keeps the width from going negative in a very narrow table.
  if (const auto name = cell->contentView()->viewWithTagAs<plat::Label>(kNameTag)) {
    name->setText(info ? info->name().value_or("") : "");
    const double height = name->font().lineHeight();
    name->setFrame({{60, (kRowHeight - height) / 2}, {std::max(0.0, width - 70), height}});
  }
  if (const auto line = cell->contentView()->viewWithTag(kLineTag)) {
    // Dividing 1 by the screen scale gives one physical pixel, for example 0.5 points at scale 2.
    line->setFrame({{60, kRowHeight - 1}, {std::max(0.0, width - 60), 1 / plat::Screen::main().scale()}});
    // The last row of a section has no line: with 3 rows, row 2 gives 2 + 1 == 3 and hides it. The
    // value is set both ways because the cell may have been a last row before.
    line->setHidden(static_cast<std::size_t>(indexPath.row) + 1 == section.size());
  }
  return cell;
}

void PublicAccountListViewController::didSelectRow(plat::TableView& table, plat::IndexPath indexPath) {
  IMTrackEventManager::trackingEventName(kSearchEvent, "列表选择");
  table.deselectRow(indexPath, true);
  // Reads the same arrays that filled the cell, so the row tapped and the account opened agree as
  // long as the table shows the current data.
  const auto& info =
      dataArray_.at(static_cast<std::size_t>(indexPath.section)).at(static_cast<std::size_t>(indexPath.row));
  PublicAccountCoordinatingController::sharedInstance()
      .openPublicAccountConversationViewControllerWithPulbicAccount(info, false, navigationController());
}
