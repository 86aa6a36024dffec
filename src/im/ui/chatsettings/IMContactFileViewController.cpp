/*
 * Shows the file list of one chat and binds it to a view model by key-value observation. Taps,
 * swipes and pulls go to the view model, and its changes to the rows, error, refreshing flag and
 * deleting flag come back as callbacks that reload the table, swap the HUD and choose between the
 * empty view and the load-failure view. viewDidLoad builds the views, then observes, then
 * refreshes, because the callbacks use the table and the empty view. Opening a file relies on the
 * preview path that the view model prepares and later clears.
 */
#include "im/ui/chatsettings/IMContactFileViewController.h"

#include "im/ui/chatsettings/IMContactFileCell.h"
#include "im/ui/shell/IMBundleManager.h"
#include "im/ui/shell/IMTrackEventManager.h"
#include "im/ui/shell/UIViewControllerCore.h"
#include "platform/ui/Screen.h"
#include "uikit/QYVCommon.h"
#include "uikit/QYVLoadFailureView.h"
#include "uikit/QYVNavigationExtensions.h"
#include "uikit/QYVPullToRefresh.h"
#include "uikit/QYVToastHud.h"

std::shared_ptr<IMContactFileViewController> IMContactFileViewController::create() {
  return std::shared_ptr<IMContactFileViewController>(new IMContactFileViewController());
}

// Both members are null when the page never loaded. The table is handed out as a shared pointer
// and can outlive the page, so its links back are cut here.
IMContactFileViewController::~IMContactFileViewController() {
  if (viewModel_) viewModel_->removeObserver(observer_.get());
  if (tableView_) {
    tableView_->setDataSource({});
    tableView_->setDelegate({});
  }
}

const plat::SelectorTable& IMContactFileViewController::classSelectors() {
  static const auto table = [] {
    plat::SelectorTable t;
    // The cast is unchecked, so this table may only be used with instances of this class.
    t.add("core_leftButtonClick:", [](plat::Object& self, const plat::Value&, const plat::Value&) {
      static_cast<IMContactFileViewController&>(self).core_leftButtonClick();
      return plat::Value();
    });
    return t;
  }();
  return table;
}

// shared_from_this() yields the base type, hence the cast. It needs an owning shared pointer,
// which the private constructor and create() ensure.
std::weak_ptr<IMContactFileViewController> IMContactFileViewController::weakSelf() {
  return std::static_pointer_cast<IMContactFileViewController>(plat::ViewController::shared_from_this());
}

void IMContactFileViewController::viewDidLoad() {
  plat::ViewController::viewDidLoad();
  buildInterface();
  startObserving();
  // The HUD goes up before the load starts, so whatever the load reports, rows or an error, finds
  // it there to take down.
  showLoadingHud();
  viewModel_->refresh();
}

void IMContactFileViewController::buildInterface() {
  core_setTitleWithText(*this,
                        plat::Value::dictionary(
                            {{"text", IMBundleManager::localizedText("IMContactFileViewController_Title")}}));
  core_setLeftBarButtonItem(*this, plat::Value());
  view()->setBackgroundColor(IMBundleManager::colorWithKey("color_10"));

  // No layout under the bars: the stand-in lays every page under them, so the page keeps its
  // content below them itself.
  const plat::Rect bounds = view()->bounds();
  const double top = kUIScreen_TopBarHeight;
  tableView_ = std::make_shared<plat::TableView>(
      plat::Rect{0, top, bounds.size.width, bounds.size.height - top}, plat::TableView::Style::Plain);
  tableView_->setTableFooterView(std::make_shared<plat::View>());
  tableView_->setBackgroundColor(IMBundleManager::colorWithKey("color_7"));
  tableView_->setRowHeight(kRowHeight);
  auto self = std::static_pointer_cast<IMContactFileViewController>(plat::ViewController::shared_from_this());
  tableView_->setDelegate(std::static_pointer_cast<plat::TableViewDelegate>(self));
  tableView_->setDataSource(std::static_pointer_cast<plat::TableViewDataSource>(self));
  tableView_->registerCell(IMContactFileCell::identifier(),
                           [](const std::string& id) { return IMContactFileCell::create(id); });
  tableView_->setAutoresizingMask(plat::kFlexibleSize);
  view()->addSubview(tableView_);

  const NoResultViewModel model("general_not_icon_elearning",
                                IMBundleManager::localizedText("IMContactFileViewController_Empty_List"), "",
                                "");
  // Same frame as the table and added after it, so it covers the table when shown. It starts
  // hidden because no rows before the first answer does not yet mean no files.
  emptyView_ = NoResultView::create({0, top, bounds.size.width, bounds.size.height - top}, &model);
  emptyView_->setHidden(true);
  view()->addSubview(emptyView_);
}

void IMContactFileViewController::startObserving() {
  viewModel_ = IMContactFileViewModel::create(conversationId);
  auto weak = weakSelf();
  // Runs for a loaded list and also after a delete has taken a row out. `listLoaded_` is set first
  // because updateEmptyView() reads it.
  viewModel_->addObserver(observer_, "cellModelList", plat::kObserveNew, [weak](const plat::KeyValueChange&) {
    auto self = weak.lock();
    if (!self) return;
    self->listLoaded_ = true;
    self->tableView_->reloadData();
    self->hideHud();
    self->updateEmptyView();
  });
  viewModel_->addObserver(observer_, "isRefreshing", plat::kObserveNew, [weak](const plat::KeyValueChange&) {
    auto self = weak.lock();
    // Only the change to false matters. The view model clears this flag after setting the rows or
    // the error, so updateEmptyView() sees the finished result; on a failed first load this is the
    // call that brings up the failure view.
    if (!self || self->viewModel_->isRefreshing()) return;
    QYV_endRefreshing(*self->tableView_);
    self->updateEmptyView();
  });
  viewModel_->addObserver(observer_, "errorMessage", plat::kObserveNew, [weak](const plat::KeyValueChange&) {
    auto self = weak.lock();
    // refresh() clears the message, which also lands here and shows nothing. A real message
    // replaces the loading HUD, so a failed load does not leave it up.
    if (self && self->viewModel_->errorMessage()) self->showToast(*self->viewModel_->errorMessage());
  });
  viewModel_->addObserver(observer_, "isDeleting", plat::kObserveNew, [weak](const plat::KeyValueChange&) {
    auto self = weak.lock();
    if (!self) return;
    if (self->viewModel_->isDeleting())
      self->showDeletingHud();
    else
      self->hideHud();
  });
}

void IMContactFileViewController::updateEmptyView() {
  // Once a list has loaded, a later failure changes nothing here: with 3 rows shown, a failed pull
  // gives a toast and the 3 rows stay. Before that, an error takes the failure branch below, and
  // no error means the empty view follows the row count.
  if (listLoaded_ || !viewModel_->errorMessage()) {
    if (QYVLoadFailureView::shownIn(*tableView_)) {
      QYVLoadFailureView::removeFrom(*tableView_);
      tableView_->setTableFooterView(std::make_shared<plat::View>());
    }
    emptyView_->setHidden(!viewModel_->cellModelList().empty());
    return;
  }
  // Rows never had are not an empty chat: the list says it could not load, and its button and
  // the network's return ask again.
  emptyView_->setHidden(true);
  // Captured weakly so that the action left with the page's own table does not keep the page
  // alive.
  std::weak_ptr<IMContactFileViewController> weak = weakSelf();
  QYVLoadFailureView::showUnder(
      *tableView_, IMBundleManager::localizedText("IMContactFileViewController_files_not_loaded"),
      IMBundleManager::localizedText("GroupChatManageViewController_load_again"), {}, [weak] {
        if (const auto self = weak.lock()) self->loadAgain();
      });
}

void IMContactFileViewController::loadAgain() {
  // refresh() returns false while a load is running, so a second request adds no HUD of its own.
  if (viewModel_->refresh()) showLoadingHud();
}

void IMContactFileViewController::hideHud() {
  QYVToastHud::instance()->hide(true, view());
}

void IMContactFileViewController::showLoadingHud() {
  hideHud();
  QYVToastHud::instance()->showWithLable(
      false, IMBundleManager::localizedText("AppListViewController_lb_Loading"), "", view());
}

void IMContactFileViewController::showDeletingHud() {
  hideHud();
  QYVToastHud::instance()->showWithLable(
      true, IMBundleManager::localizedText("GroupShareViewController_deleting"), "", view());
}

void IMContactFileViewController::showToast(const std::string& text) {
  hideHud();
  QYVToastHud::instance()->show(true, text, view());
}

void IMContactFileViewController::viewWillAppear(bool animated) {
  plat::ViewController::viewWillAppear(animated);
  IMTrackEventManager::beginLogPageView(kPageName);
}

void IMContactFileViewController::viewDidAppear(bool animated) {
  plat::ViewController::viewDidAppear(animated);
  // This runs again whenever the page comes back, for example after the previewer closes; the flag
  // keeps the pull control to one.
  if (hasAddedPullRefreshView_) return;
  hasAddedPullRefreshView_ = true;
  auto weak = weakSelf();
  QYV_addPullToRefreshWithActionHandler(*tableView_, [weak](QYVRefreshControl&) {
    // A pull during a running load starts nothing new; the end of that load also stops the
    // control.
    if (auto self = weak.lock()) self->viewModel_->refresh();
  });
}

void IMContactFileViewController::viewWillDisappear(bool animated) {
  plat::ViewController::viewWillDisappear(animated);
  IMTrackEventManager::endLogPageView(kPageName);
}

void IMContactFileViewController::core_leftButtonClick() {
  IMTrackEventManager::trackingEventName(IMContactFileViewModel::kTrackEvent, "返回");
  qyv_popViewControllerAnimated(*this, true, nullptr);
}

long IMContactFileViewController::numberOfRows(plat::TableView&, long) {
  return static_cast<long>(viewModel_->cellModelList().size());
}

plat::TableViewCellPtr IMContactFileViewController::cellForRow(plat::TableView& table,
                                                               plat::IndexPath indexPath) {
  auto cell = std::dynamic_pointer_cast<IMContactFileCell>(
      table.dequeueReusableCell(IMContactFileCell::identifier(), indexPath));
  const auto& rows = viewModel_->cellModelList();
  // An index outside the current list leaves the cell without a new view model instead of reading
  // past the end.
  if (cell && indexPath.row >= 0 && indexPath.row < static_cast<long>(rows.size()))
    cell->setViewModel(rows[static_cast<std::size_t>(indexPath.row)]);
  return cell;
}

void IMContactFileViewController::didSelectRow(plat::TableView& table, plat::IndexPath indexPath) {
  table.deselectRow(indexPath, true);
  // A copy, so `row` stays valid even if the call below replaces the view model's list.
  const auto rows = viewModel_->cellModelList();
  if (indexPath.row < 0 || indexPath.row >= static_cast<long>(rows.size())) return;
  const auto& row = rows[static_cast<std::size_t>(indexPath.row)];
  switch (row->downloadState()) {
    case IMContactFileDownloadStateNone:
    case IMContactFileDownloadStateFailed:
    case IMContactFileDownloadStatePaused:
      // Failed and paused rows take the same call as a new download. The row's state is not
      // touched here; it changes when the transfer manager reports it.
      viewModel_->downloadContactFile(row);
      break;
    case IMContactFileDownloadStateDownloading:
      viewModel_->pauseContactFile(row);
      break;
    case IMContactFileDownloadStateDownloaded:
      open(row);
      break;
    default:
      break;
  }
}

void IMContactFileViewController::open(const IMContactFileCellViewModelPtr& row) {
  // False means there is nothing to show, and the tap ends without a message. True can still come
  // with a file that was not placed; a zip in that case goes to the previewer, not the menu.
  if (!viewModel_->openContactFile(row)) return;
  if (IMContactFile::extensionOf(row->name()) == "zip" && viewModel_->currentPreviewItemPlaced()) {
    // Held in a member because the menu stays up after this function returns.
    document_ =
        plat::DocumentInteractionController::interactionControllerWithURL(viewModel_->currentPreviewItem());
    const auto screen = plat::Screen::main().bounds();
    document_->presentOpenInMenuFromRect({0, 0, screen.size.width, screen.size.height}, view(), true);
    return;
  }
  auto previewer = std::make_shared<plat::PreviewController>();
  previewer->setHidesBottomBarWhenPushed(true);
  auto self = std::static_pointer_cast<IMContactFileViewController>(plat::ViewController::shared_from_this());
  previewer->dataSource = std::static_pointer_cast<plat::PreviewControllerDataSource>(self);
  previewer->delegate = std::static_pointer_cast<plat::PreviewControllerDelegate>(self);
  presentViewController(previewer, true);
}

// The index is ignored since there is one item. The path is also returned when no file could be
// placed there.
std::string IMContactFileViewController::previewItemAtIndex(plat::PreviewController&, long) {
  return viewModel_->currentPreviewItem();
}

void IMContactFileViewController::previewControllerDidDismiss(plat::PreviewController&) {
  // Cleared only now because the previewer reads the file from that folder while it is up.
  viewModel_->clearPreviewFile();
}

void IMContactFileViewController::commitEditingStyle(plat::TableView& table,
                                                     plat::TableViewCell::EditingStyle,
                                                     plat::IndexPath indexPath) {
  // Each row offers the swipe, whoever owns the file; the view model refuses files of others with
  // an error message. The row is not removed here: it goes when the delete succeeds and the
  // "cellModelList" observer reloads the table.
  const auto rows = viewModel_->cellModelList();
  if (indexPath.row >= 0 && indexPath.row < static_cast<long>(rows.size()))
    viewModel_->deleteContactFile(rows[static_cast<std::size_t>(indexPath.row)]);
  table.setEditing(false, true);
}
