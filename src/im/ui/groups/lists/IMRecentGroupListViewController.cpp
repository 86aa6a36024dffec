/*
 * Builds the page and keeps its table in step with the view model. viewDidLoad creates the parts
 * in order of need and ends by asking for a rebuild; each published list then reloads the table
 * and switches the empty view. The table's callbacks fetch the group of a row through rowData and
 * pass it to the cell handler, which draws the row and reacts to taps. The search component works
 * beside this with its own table and results.
 */
#include "im/ui/groups/lists/IMRecentGroupListViewController.h"

#include "im/sdk/contacts/IMSGroupObject.h"
#include "im/ui/component/IMScreens.h"
#include "im/ui/groups/IMSGroupData.h"
#include "im/ui/shell/IMBundleManager.h"
#include "im/ui/shell/IMTrackEventManager.h"
#include "uikit/QYVCommon.h"
#include "uikit/QYVNavigationExtensions.h"

// The first call of view() runs viewDidLoad, which needs a shared_ptr to the page, so this can't
// move into a constructor.
std::shared_ptr<IMRecentGroupListViewController> IMRecentGroupListViewController::initWithFrame(
    plat::Rect frame) {
  auto page = std::make_shared<IMRecentGroupListViewController>();
  page->view()->setFrame(frame);
  return page;
}

// The table may be held elsewhere and outlive the page, so its links back are cut. It is null if
// the view was never loaded.
IMRecentGroupListViewController::~IMRecentGroupListViewController() {
  if (tableView_) {
    tableView_->setDataSource({});
    tableView_->setDelegate({});
  }
}

void IMRecentGroupListViewController::viewDidLoad() {
  const auto self =
      std::static_pointer_cast<IMRecentGroupListViewController>(plat::ViewController::shared_from_this());
  auto root = std::make_shared<plat::View>(kUIScreen_ApplicationFrame);
  root->setAutoresizingMask(plat::kFlexibleWidth | plat::kFlexibleHeight);
  root->setBackgroundColor(plat::Color::rgb255(241, 239, 239));
  root->setOpaque(true);
  // Must come before the search component is made, because that reads the width of the page's view
  // for its bar.
  setView(root);

  viewModel_ = IMRecentGroupListViewModel::init();
  searchComponent_ = IMRecentGroupListSearchComponent::initWithController(self);
  searchComponent_->setViewModel(viewModel_->getRecentGroupListSearchViewModel());

  tableView_ = std::make_shared<plat::TableView>(root->bounds(), plat::TableView::Style::Plain);
  tableView_->setDataSource(self);
  tableView_->setDelegate(self);
  tableView_->setTableFooterView(std::make_shared<plat::View>());
  tableView_->setBackgroundColor(IMBundleManager::colorWithKey("color_10"));
  tableView_->setSeparatorStyle(plat::TableView::SeparatorStyle::None);
  tableView_->setAutoresizingMask(plat::kFlexibleWidth | plat::kFlexibleHeight);
  root->addSubview(tableView_);
  // The bar sits in a plain view of the same size, and that view, not the bar, is the table
  // header.
  auto header = std::make_shared<plat::View>(searchComponent_->searchBar()->frame());
  header->addSubview(searchComponent_->searchBar());
  tableView_->setTableHeaderView(header);

  const NoResultViewModel model("general_not_icon_public",
                                IMBundleManager::localizedText("IMRecentGroupListViewController_Empty_List"),
                                "", "");
  const auto size = root->frame().size;
  // One top bar height shorter than the root view: a root of 500 with a bar height of 50 would
  // give 450.
  emptyView_ = NoResultView::create({{0, 0}, {size.width, size.height - kUIScreen_TopBarHeight}}, &model);
  emptyView_->setAlpha(0);
  tableView_->addSubview(emptyView_);
  // Sent behind the other subviews so that it can't cover the rows or the search header.
  tableView_->sendSubviewToBack(emptyView_);

  std::weak_ptr<IMRecentGroupListViewController> weak = self;
  // Set up before the rebuild is requested, so that its result can't be missed. The block holds
  // the page weakly because the page owns the observation.
  observation_.observe(viewModel_, IMRecentGroupListViewModel::kRecentGroupListKey, plat::kObserveNew,
                       [weak](const plat::KeyValueChange&) {
                         const auto page = weak.lock();
                         if (!page) return;
                         page->tableView_->reloadData();
                         // Judged from the list just published, so the view stays hidden while the
                         // first rebuild is still running.
                         page->emptyView_->setAlpha(page->viewModel_->recentGroupList()->empty() ? 1 : 0);
                       });
  cellHandler_ = std::make_unique<IMRecentGroupListCellHandler>(self, nullptr);
  // The page owns the handler and the handler owns this block; a strong capture would be a cycle
  // that keeps the page alive.
  cellHandler_->onUserfaceClick = [weak](const IMSGroup& group) {
    if (const auto page = weak.lock()) page->openSettings(group);
  };
  // Comes last: the table, empty view and handler that the result will use all exist by now.
  viewModel_->refreshRecentGroupList();
}

void IMRecentGroupListViewController::viewWillAppear(bool /*animated*/) {
  IMTrackEventManager::beginLogPageView(kPageName);
}

void IMRecentGroupListViewController::viewWillDisappear(bool /*animated*/) {
  IMTrackEventManager::endLogPageView(kPageName);
}

// Call it only after the view has loaded, since searchComponent_ is made in viewDidLoad and used
// here without a check. initWithFrame already ensures this.
void IMRecentGroupListViewController::setSearchController(
    const plat::SearchDisplayControllerPtr& searchController) {
  searchController_ = searchController;
  searchComponent_->setSearchController(searchController);
}

// Does nothing, and logs nothing, when no factory is set or the factory returns no page; the event
// thus counts only settings pages about to be pushed.
void IMRecentGroupListViewController::openSettings(const IMSGroup& group) {
  const auto& factory = IMScreens::shared().groupChatManageViewController;
  const auto page = factory ? factory(IMSGroupObject::init(group), false) : nullptr;
  if (!page) return;
  IMTrackEventManager::trackingEventName("IM_group_home", "群组设置");
  qyv_pushViewController(*this, page, true, nullptr);
}

// An index outside the current list gives an empty value: with 3 groups, rows 0 to 2 are valid and
// row 3 is not. viewModel_ must exist, unlike in numberOfRows, which answers 0 without it.
plat::Value IMRecentGroupListViewController::rowData(long row) const {
  const auto& list = *viewModel_->recentGroupList();
  if (row < 0 || row >= static_cast<long>(list.size())) return {};
  return IMSGroupData::value(list[static_cast<std::size_t>(row)]);
}

long IMRecentGroupListViewController::numberOfRows(plat::TableView& /*table*/, long /*section*/) {
  return viewModel_ ? static_cast<long>(viewModel_->recentGroupList()->size()) : 0;
}

plat::TableViewCellPtr IMRecentGroupListViewController::cellForRow(plat::TableView& table,
                                                                   plat::IndexPath indexPath) {
  // The handler can return no cell, for example for the empty value of an outdated row. The table
  // still gets one: a reused or new plain "DefaultCell".
  if (auto cell = cellHandler_->cellForRowAtIndexPath(table, indexPath, rowData(indexPath.row))) return cell;
  auto cell = table.dequeueReusableCell("DefaultCell");
  return cell ? cell
              : std::make_shared<plat::TableViewCell>(plat::TableViewCell::Style::Default, "DefaultCell");
}

std::optional<double> IMRecentGroupListViewController::heightForRow(plat::TableView& table,
                                                                    plat::IndexPath indexPath) {
  return cellHandler_->heightForRowAtIndexPath(table, indexPath, rowData(indexPath.row));
}

// Opening the chat is left to the handler; only the avatar tap comes back to this page, through
// onUserfaceClick.
void IMRecentGroupListViewController::didSelectRow(plat::TableView& table, plat::IndexPath indexPath) {
  cellHandler_->didSelectRowAtIndexPath(table, indexPath, rowData(indexPath.row));
}
