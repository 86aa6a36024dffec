/*
 * Runs a paged search for one kind of hit and lists the hits in its own table. The text in the
 * search bar is the query: loadData asks the model for the first page, the table's footer for the
 * next, and the answers come back through ApiRoutine. The hits gathered in tableArr_ feed the
 * rows, and their number is the offset of the next page. Every path that starts a reload has to
 * end it with finishReloadingData, whether an answer came, failed or was never asked for. The
 * views must be built before data is loaded, as loading starts from the table and reads the bar.
 */
#include "elearning/catalogue/screens/SearchMoreViewController.h"

#include "appframework/Model.h"
#include "appframework/TipCenter.h"
#include "elearning/catalogue/model/CatalogueServices.h"
#include "elearning/shell/core/ApiRoutine.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/TextLimit.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"

namespace {

std::string local(const std::string& key) {
  return CatalogueServices::localStringByKey(key);
}

// A template because each kind has a result type of its own with the same count and items. Without
// a result, list and total stay as they are; a null count makes the total 0, which stops further
// paging.
template <class Result>
void appendHits(const std::shared_ptr<Result>& result, std::vector<std::shared_ptr<appfw::ActiveObject>>& to,
                long long& total) {
  if (!result) return;
  total = result->count().isNull() ? 0 : result->count().integerValue();
  // A missing item list counts as an empty one. Null items are dropped here, which lets cellForRow
  // and didSelectRow dereference the entries without a check.
  for (const auto& item : result->items().value_or(decltype(*result->items()){}))
    if (item) to.push_back(item);
}

}  // namespace

// Covers a screen that goes away without passing through stopObserving, so the model does not keep
// it as an observer.
SearchMoreViewController::~SearchMoreViewController() {
  if (searchModel_) searchModel_->removeObserver(this);
}

// Any type other than 2 or 3 is shown as courses, while the model is still asked with the raw
// type.
searchrows::Kind SearchMoreViewController::kind() const {
  if (type == 2) return searchrows::Kind::Train;
  if (type == 3) return searchrows::Kind::Job;
  return searchrows::Kind::Course;
}

void SearchMoreViewController::handleBoardSignal(appfw::BoardSignal signal) {
  BaseViewController::handleBoardSignal(signal);
  switch (signal) {
    case appfw::BoardSignal::CREATE_VIEWS:
      buildViews();
      break;
    case appfw::BoardSignal::LOAD_DATAS:
      tableArr_.clear();
      resultTableView_->beginReloadingDataHeader();
      break;
    case appfw::BoardSignal::WILL_APPEAR:
      // The search bar is the navigation item's title view, so a hidden navigation bar would take
      // the search field with it.
      if (const auto nav = navigationController()) nav->setNavigationBarHidden(false, false);
      break;
    case appfw::BoardSignal::DELETE_VIEWS:
      plat::NotificationCenter::defaultCenter()->removeObserver(this);
      break;
    default:
      break;
  }
}

void SearchMoreViewController::buildViews() {
  const plat::Size screen = plat::Screen::main().bounds().size;
  view()->setBackgroundColor(plat::Color::whiteColor());
  setLeftPanPopCtrlEnabled(false);
  const auto me = self<SearchMoreViewController>();
  // The button's handler holds the screen weakly. The screen owns the button and the button its
  // handler, so a shared pointer there would close a circle and the destructor would never run.
  const std::weak_ptr<SearchMoreViewController> weak = me;

  leftButton_ = std::make_shared<plat::Button>(plat::Rect{{0, 0}, {40, 40}});
  leftButton_->setImage(imageFrombundle("faq_bak_normal"), plat::kStateNormal);
  leftButton_->setImage(imageFrombundle("faq_bak_click"), plat::kStateHighlighted);
  leftButton_->addTarget(
      [weak](plat::Control&) {
        if (const auto me = weak.lock()) me->leftButtonPress();
      },
      plat::kTouchUpInside);
  navigationItem().setLeftBarButtonItem(std::make_shared<plat::BarButtonItem>(leftButton_));

  searchBar_ = std::make_shared<plat::SearchBar>(plat::Rect{{0, 0}, {screen.width - 60, 44}});
  searchBar_->setPlaceholder(local("ls_just_search"));
  // Filled in before the first load, because loadData takes its query from the bar and not from
  // searchText.
  searchBar_->setText(searchText);
  searchBar_->setShowsCancelButton(true);
  searchBar_->setDelegate(std::static_pointer_cast<plat::SearchBarDelegate>(me));
  navigationItem().setTitleView(searchBar_);
  searchDisplayC_ = plat::SearchDisplayController::create(searchBar_, me);
  searchDisplayC_->setDelegate(std::static_pointer_cast<plat::SearchDisplayDelegate>(me));
  searchrows::quietDisplayTable(*searchDisplayC_);
  // The search display's table has this screen as its source too, which is why the section and row
  // counts below ask which table is calling.
  searchDisplayC_->searchResultsTableView()->setDataSource(
      std::static_pointer_cast<plat::TableViewDataSource>(me));
  searchDisplayC_->searchResultsTableView()->setDelegate(
      std::static_pointer_cast<plat::TableViewDelegate>(me));

  resultTableView_ = std::make_shared<JWTableView>(plat::Rect{{0, 64}, {screen.width, screen.height - 64}},
                                                   plat::TableView::Style::Plain);
  resultTableView_->set_delegate(std::static_pointer_cast<plat::TableViewDelegate>(me),
                                 std::static_pointer_cast<plat::TableViewDataSource>(me),
                                 std::static_pointer_cast<JWTableView_Delegate>(me));
  resultTableView_->setAutoRefreshHeader(true, true);
  resultTableView_->setTableFooterView(std::make_shared<plat::View>());
  view()->addSubview(resultTableView_);

  // Added after the table, so it lies over it. It starts at 85, 21 points below the table's top at
  // 64, which keeps the section title in sight.
  emptyView_ = std::make_shared<EmptyView>(
      plat::Rect{{0, 85}, {view()->bounds().size.width, view()->bounds().size.height - 85}});
  emptyView_->setEmptyImg("general_null_icon_elearning", "", local("lk_no_content"));
  emptyView_->setHidden(true);
  view()->addSubview(emptyView_);
}

void SearchMoreViewController::loadData() {
  const std::string text = searchBar_->text();
  // Without a text there is nothing to ask; the running reload is ended and the hits already
  // listed stay.
  if (text.empty()) {
    resultTableView_->finishReloadingData();
    return;
  }
  if (!searchModel_)
    searchModel_ = appfw::Model::modelWithObserver<SearchModel>(self<SearchMoreViewController>());
  // On true the reload goes on until ApiRoutine ends it. On false it is ended right here, and the
  // tip follows if the length of the text was the reason.
  if (searchModel_->getSearchResultWithTitle(text, type, 0, kLimit)) return;
  resultTableView_->finishReloadingData();
  if (TextLimit::exceeds(text, TextLimit::Kind::Search))
    appfw::TipCenter::shared().presentMessageTips(local("ls_search_input_limit"), view());
}

void SearchMoreViewController::JWTableViewDelegate_beginLoadData_Footer() {
  if (!searchModel_) return;
  // The number of hits held is the offset: with 40 in the list, the next page starts at 40. The
  // text is read from the bar again, so it is the bar's present content that is asked for.
  if (!searchModel_->getSearchResultWithTitle(searchBar_->text(), type,
                                              static_cast<std::int64_t>(tableArr_.size()), kLimit))
    resultTableView_->finishReloadingData();
}

void SearchMoreViewController::ApiRoutine(appfw::Message& message) {
  const auto* routine = asApiRoutine(message);
  // Messages that are no API routine, or whose response class is not the search model's, are
  // ignored.
  if (!routine || !searchModel_ || !routine->isResClass(searchModel_->entityClassLevel1())) return;
  if (message.succeed()) {
    // The request itself tells which page has arrived. Offset 0 or none replaces the list, any
    // other adds to it.
    const plat::Value offset =
        routine->request() ? routine->request()->dictParam()["$offset"] : plat::Value();
    if (offset.isNull() || offset.integerValue() == 0) tableArr_.clear();
    resultTableView_->finishReloadingData();
    // Counted after the possible clearing, so a first page is compared with 0 and not with the
    // length of the old list.
    const auto before = tableArr_.size();
    long long total = 0;
    switch (kind()) {
      case searchrows::Kind::Course:
        appendHits(searchModel_->singleCourseSearchResult(), tableArr_, total);
        break;
      case searchrows::Kind::Train:
        appendHits(searchModel_->trainSearchResult(), tableArr_, total);
        break;
      case searchrows::Kind::Job:
        appendHits(searchModel_->jobSearchResult(), tableArr_, total);
        break;
    }
    // Pages on while fewer hits than the total are held and the last page brought any.
    const bool more = static_cast<long long>(tableArr_.size()) < total && tableArr_.size() > before;
    // With a total of 45 and 40 held, a page of 5 gives 45 < 45 and paging stops. An empty page
    // stops it as well, since 40 is not more than before; otherwise the same offset could be asked
    // for again and again.
    resultTableView_->setAutoRefreshHeader(false, more);
    // Resets the words on success, since an earlier failure may have left its own in the view.
    searchrows::sayEmptyState(*emptyView_, false);
    emptyView_->setHidden(!tableArr_.empty());
    resultTableView_->reloadData();
  } else if (message.failed()) {
    resultTableView_->finishReloadingData();
    // A search its model refused (a text past the limit) was told in the screen's words already.
    if (routine->errorMsgCode() == ::ApiRoutine::kCodeRefused) return;
    searchrows::sayEmptyState(*emptyView_, searchModel_->firstPageLoad().failed());
    emptyView_->setHidden(false);
    appfw::TipCenter::shared().presentFailureTips(searchrows::failureText(), view());
  }
}

long SearchMoreViewController::numberOfSections(plat::TableView& table) {
  // Zero sections for the search display's table keep it empty, so the hits appear in
  // resultTableView_ alone.
  return &table == resultTableView_.get() ? 1 : 0;
}

long SearchMoreViewController::numberOfRows(plat::TableView& table, long) {
  return &table == resultTableView_.get() ? static_cast<long>(tableArr_.size()) : 0;
}

std::optional<double> SearchMoreViewController::heightForRow(plat::TableView&, plat::IndexPath) {
  return searchrows::kHitHeight;
}

std::optional<double> SearchMoreViewController::heightForHeader(plat::TableView&, long) {
  return searchrows::kHeaderHeight;
}

plat::ViewPtr SearchMoreViewController::viewForHeader(plat::TableView& table, long) {
  return searchrows::headerBand(table.bounds().size.width, view()->bounds().size.width,
                                searchrows::kindTitle(kind()));
}

plat::TableViewCellPtr SearchMoreViewController::cellForRow(plat::TableView& table,
                                                            plat::IndexPath indexPath) {
  // The checked access throws on a row past the end, so the table's rows must match tableArr_;
  // hence the reloadData after each successful answer.
  return searchrows::hitCell(table, kind(), *tableArr_.at(static_cast<std::size_t>(indexPath.row)));
}

void SearchMoreViewController::didSelectRow(plat::TableView& table, plat::IndexPath indexPath) {
  table.deselectRow(indexPath, true);
  const auto row = static_cast<std::size_t>(indexPath.row);
  // The list is cleared before a reload and the table redrawn later, so a tapped row may no longer
  // have a hit behind it.
  if (row >= tableArr_.size()) return;
  // The flag marks the detail as opened from this search, and the push is likewise made without
  // animation.
  const auto screen = searchrows::detailScreen(kind(), *tableArr_[row], true);
  if (const auto nav = navigationController(); nav && screen) nav->pushViewController(screen, false);
}

void SearchMoreViewController::scrollViewWillBeginDragging(plat::ScrollView&) {
  searchBar_->resignFirstResponder();
}

void SearchMoreViewController::searchBarTextDidChange(plat::SearchBar& bar, const std::string& text) {
  bool cut = false;
  const std::string kept = searchrows::typedText(text, true, cut);
  if (cut) appfw::TipCenter::shared().presentMessageTips(local("ls_search_input_limit"), view());
  // The bar is written just when the rule changed something: "a b" becomes "ab", while "ab" is
  // left alone. Applying the rule to its own result changes nothing, so a repeated call with the
  // kept text ends here.
  if (kept != text) bar.setText(kept);
}

void SearchMoreViewController::searchBarSearchButtonClicked(plat::SearchBar&) {
  const std::string text = searchBar_->text();
  if (text.empty()) return;
  // A search may be started before loadData has ever made the model, for instance when the screen
  // opened with an empty text.
  if (!searchModel_)
    searchModel_ = appfw::Model::modelWithObserver<SearchModel>(self<SearchMoreViewController>());
  // The text enters the history when the search is submitted, whatever its outcome; reloads and
  // further pages do not record it.
  searchModel_->updateSearchHistory(text);
  resultTableView_->beginReloadingDataHeader();
}

// Called on both ways out, before the navigation pops, so requests under way are cancelled while
// the screen is still there. The model itself stays held until the screen is destroyed.
void SearchMoreViewController::stopObserving() {
  if (!searchModel_) return;
  searchModel_->cancelRequests();
  searchModel_->removeObserver(this);
}

void SearchMoreViewController::searchBarCancelButtonClicked(plat::SearchBar&) {
  resultTableView_->finishReloadingData();
  stopObserving();
  // Cancel leaves the search altogether and returns to the root screen, whereas the left button
  // goes back one screen.
  if (const auto nav = navigationController()) nav->popToRootViewController(true);
}

void SearchMoreViewController::leftButtonPress() {
  stopObserving();
  if (const auto nav = navigationController()) nav->popViewController(true);
}
