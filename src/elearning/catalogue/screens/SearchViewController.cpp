/*
 * Runs the search screen: builds two tables over one search bar, recent searches and results, and
 * serves both from the same data source and delegate methods, which tell them apart by comparing
 * the table's address. A search, typed or picked from the records, takes the record table down,
 * remembers the text and starts the result table's header load, whose callback reaches loadData.
 * The model's answer comes back through ApiRoutine, which rebuilds resultTableArr_, and the result
 * table's callbacks read nothing else for their rows. initUI has to run before loadHistoryData,
 * and searchModel_ exists only after the latter.
 */
#include "elearning/catalogue/screens/SearchViewController.h"

#include "appframework/Model.h"
#include "appframework/TipCenter.h"
#include "elearning/catalogue/model/CatalogueServices.h"
#include "elearning/catalogue/screens/CatalogueRowHelpers.h"
#include "elearning/catalogue/screens/SearchMoreViewController.h"
#include "elearning/shell/core/ApiRoutine.h"
#include "elearning/shell/ui/TextLimit.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarController.h"

namespace {

const plat::Color kGround = plat::Color::rgb255(245, 245, 245);
constexpr double kRecordRowHeight = 44;

std::string local(const std::string& key) {
  return CatalogueServices::localStringByKey(key);
}

// The hits of a kind when the answer holds a count and at least one hit.
template <class Result>
std::vector<std::shared_ptr<appfw::ActiveObject>> hitsOf(const std::shared_ptr<Result>& result) {
  // Trains, courses and jobs come as different result types, so the template flattens each into
  // the same vector of ActiveObject pointers. Its result holds no null pointer, which cellForRow
  // and openHit rely on when they dereference a hit.
  std::vector<std::shared_ptr<appfw::ActiveObject>> hits;
  // An answer without a count is treated as no hits even if it carries a list, so that kind gets
  // no section.
  if (!result || result->count().isNull()) return hits;
  // A missing list falls back to an empty one, and null entries are dropped: a list of three items
  // with one null gives two hits.
  for (const auto& item : result->items().value_or(decltype(*result->items()){}))
    if (item) hits.push_back(item);
  return hits;
}

}  // namespace

// Stops requests and drops the observers, because an answer delivered later would reach a screen
// that is gone. The model is still null if the view was never loaded, hence the check.
SearchViewController::~SearchViewController() {
  if (searchModel_) {
    searchModel_->cancelRequests();
    searchModel_->removeAllObservers();
  }
}

// The order matters for handlers that use searchModel_ without a null check: the views are wired
// up first, and the model they need follows before this method returns.
void SearchViewController::viewDidLoad() {
  initUI();
  loadHistoryData();
}

void SearchViewController::initUI() {
  const plat::Size screen = plat::Screen::main().bounds().size;
  view()->setBackgroundColor(plat::Color::whiteColor());
  // shared_from_this needs the screen to be owned by a shared_ptr, so it must be created with
  // make_shared or the like before its view loads. The delegate interfaces below are each cast
  // from this one pointer.
  const auto me = std::dynamic_pointer_cast<SearchViewController>(shared_from_this());

  searchBar_ = std::make_shared<plat::SearchBar>(plat::Rect{{0, 20}, {screen.width, 44}});
  searchBar_->setPlaceholder(local("ls_just_search"));
  searchBar_->setDelegate(std::static_pointer_cast<plat::SearchBarDelegate>(me));
  view()->addSubview(searchBar_);
  searchDisplayC_ = plat::SearchDisplayController::create(searchBar_, me);
  searchDisplayC_->setDelegate(std::static_pointer_cast<plat::SearchDisplayDelegate>(me));
  searchrows::quietDisplayTable(*searchDisplayC_);
  // The display's own table stays empty: results have a table of their own.
  searchDisplayC_->searchResultsTableView()->setDataSource(
      std::static_pointer_cast<plat::TableViewDataSource>(me));
  searchDisplayC_->searchResultsTableView()->setDelegate(
      std::static_pointer_cast<plat::TableViewDelegate>(me));

  // The content starts where the search bar ends: 20 of top offset plus 44 of bar height gives 64,
  // so a screen 568 high leaves 504 for the tables.
  const plat::Rect below{{0, 64}, {screen.width, screen.height - 64}};
  resultTableView_ = std::make_shared<JWTableView>(below, plat::TableView::Style::Plain);
  resultTableView_->set_delegate(std::static_pointer_cast<plat::TableViewDelegate>(me),
                                 std::static_pointer_cast<plat::TableViewDataSource>(me),
                                 std::static_pointer_cast<JWTableView_Delegate>(me));
  resultTableView_->setBackgroundColor(kGround);
  // The same setting is switched on before each new search and switched off once an answer has
  // succeeded.
  resultTableView_->setAutoRefreshHeader(true, false);
  view()->addSubview(resultTableView_);

  // Subviews are added in the order results, empty state, records, so the records cover the other
  // two until a search removes them.
  emptyView_ = std::make_shared<EmptyView>(
      plat::Rect{{0, 64}, {view()->bounds().size.width, view()->bounds().size.height - 64}});
  emptyView_->setEmptyImg("general_null_icon_elearning", "", local("lk_no_content"));
  emptyView_->setHidden(true);
  view()->addSubview(emptyView_);

  recordTableView_ = std::make_shared<plat::TableView>(below, plat::TableView::Style::Plain);
  recordTableView_->setDataSource(std::static_pointer_cast<plat::TableViewDataSource>(me));
  recordTableView_->setDelegate(std::static_pointer_cast<plat::TableViewDelegate>(me));
  recordTableView_->setBackgroundColor(kGround);
  recordTableView_->setTableFooterView(std::make_shared<plat::View>());
  view()->addSubview(recordTableView_);
  resultTableArr_.clear();
}

// Creates the model with this screen as its observer, which is what routes answers to ApiRoutine.
// The records are read once here; later deletions and clearing are applied to recordArr_ and to
// the model side by side.
void SearchViewController::loadHistoryData() {
  isPushMoreVC_ = false;
  searchModel_ = appfw::Model::modelWithObserver<SearchModel>(
      std::dynamic_pointer_cast<appfw::MessageResponder>(shared_from_this()));
  recordArr_ = searchModel_->getSearchHistory();
}

void SearchViewController::viewWillAppear(bool) {
  if (const auto nav = navigationController()) nav->setNavigationBarHidden(true, false);
  if (const auto tabs = tabBarController()) tabs->tabBar()->setHidden(true);
}

// On first appearance the box takes the focus. After coming back from a pushed screen the results
// should stay in view, so the keyboard is put away instead, and the flag is reset so that it
// counts for one return only.
void SearchViewController::viewDidAppear(bool) {
  if (isPushMoreVC_) {
    searchBar_->resignFirstResponder();
    isPushMoreVC_ = false;
  } else {
    searchBar_->becomeFirstResponder();
  }
}

// Animations are switched off for the whole view system, not just this screen, until
// searchDisplayControllerDidBeginSearch switches them on again. The two methods must stay a pair.
void SearchViewController::searchDisplayControllerWillBeginSearch(plat::SearchDisplayController&) {
  plat::View::setAnimationsEnabled(false);
}

void SearchViewController::searchDisplayControllerDidBeginSearch(plat::SearchDisplayController&) {
  // Puts the records back over the results, since running a search took them out of the view.
  view()->addSubview(recordTableView_);
  plat::View::setAnimationsEnabled(true);
}

void SearchViewController::searchBarTextDidChange(plat::SearchBar& bar, const std::string& text) {
  catalogue::sendAnalytics("ele_sear_input", "搜索输入");
  bool cut = false;
  // typedText gives back the text to keep and sets cut when the learner has to be told about the
  // limit. The bar is written to only when the kept text differs, so ordinary typing leaves it
  // untouched.
  const std::string kept = searchrows::typedText(text, false, cut);
  if (cut) appfw::TipCenter::shared().presentMessageTips(local("ls_search_input_limit"), view());
  if (kept != text) bar.setText(kept);
}

// Places the result table directly beneath the empty view, so that the empty view can cover it
// when shown. The table is attached first if it has no parent.
void SearchViewController::showResultTable() {
  if (!resultTableView_->superview()) view()->addSubview(resultTableView_);
  view()->insertSubviewBelow(resultTableView_, emptyView_);
}

void SearchViewController::searchBarSearchButtonClicked(plat::SearchBar&) {
  catalogue::sendAnalytics("ele_sear_sear", "搜索确定");
  const std::string text = searchBar_->text();
  // An empty text ends here, before the records are taken down or the history is touched.
  if (text.empty()) return;
  recordTableView_->removeFromSuperview();
  showResultTable();
  // The last successful answer switched the header off, so it has to be switched on again before
  // the load is started. No request is sent from here: the table calls back to loadData.
  resultTableView_->setAutoRefreshHeader(true, false);
  searchModel_->updateSearchHistory(text);
  resultTableView_->beginReloadingDataHeader();
}

void SearchViewController::searchBarCancelButtonClicked(plat::SearchBar&) {
  catalogue::sendAnalytics("ele_sear_cancel", "搜索取消");
  // Ends the running load and detaches from the model before the pop, so that a late answer is not
  // handled while the screen is leaving.
  resultTableView_->finishReloadingData();
  if (searchModel_) {
    searchModel_->cancelRequests();
    searchModel_->removeObserver(this);
  }
  if (const auto nav = navigationController()) nav->popViewController(true);
}

void SearchViewController::loadData() {
  // A true return means the model has taken the search and ApiRoutine will deal with the outcome.
  // Otherwise the header load is ended here, and the learner gets a tip only if the text's length
  // is the cause.
  if (searchModel_->getSearchResultWithTitle(searchBar_->text(), 0, 0, kLimit)) return;
  resultTableView_->finishReloadingData();
  if (TextLimit::exceeds(searchBar_->text(), TextLimit::Kind::Search))
    appfw::TipCenter::shared().presentMessageTips(local("ls_search_input_limit"), view());
}

// Empties the list and the stored history together. With recordArr_ empty, numberOfSections gives
// 0, so the reload also removes the title band and the clear row.
void SearchViewController::clearRecordBtnDidClicked() {
  catalogue::sendAnalytics("ele_sear_sear", "搜索确定");
  recordArr_.clear();
  searchModel_->clearSearchHistory();
  recordTableView_->reloadData();
}

void SearchViewController::ApiRoutine(appfw::Message& message) {
  // Any message being sent puts the keyboard away, since this comes before the check of whose
  // message it is.
  if (message.sending()) searchBar_->resignFirstResponder();
  const auto* routine = asApiRoutine(message);
  // Only answers to this model's own request class go further; other messages must not end the
  // load or replace the results.
  if (!routine || !searchModel_ || !routine->isResClass(searchModel_->entityClassLevel1())) return;
  if (message.succeed()) {
    searchDisplayC_->searchResultsTableView()->setHidden(true);
    resultTableView_->finishReloadingData();
    // The old sections go even when the answer holds no result object; the list is then empty and
    // the empty state shows.
    resultTableArr_.clear();
    if (const auto& found = searchModel_->searchResult()) {
      // The order of this array is the order of the sections on screen. Kinds without hits are
      // left out, so with 3 trains, 0 courses and 7 jobs section 0 is trains and section 1 is
      // jobs; a section index therefore never stands for a fixed kind.
      const std::pair<searchrows::Kind, std::vector<std::shared_ptr<appfw::ActiveObject>>> kinds[] = {
          {searchrows::Kind::Train, hitsOf(found->trains())},
          {searchrows::Kind::Course, hitsOf(found->others())},
          {searchrows::Kind::Job, hitsOf(found->jobs())}};
      for (const auto& [kind, hits] : kinds)
        if (!hits.empty()) resultTableArr_.push_back({kind, hits});
    }
    searchrows::sayEmptyState(*emptyView_, false);
    emptyView_->setHidden(!resultTableArr_.empty());
    // The cover that dims the screen while the text is typed would lie over the results.
    if (const auto& dimming = searchDisplayC_->dimmingView()) dimming->removeFromSuperview();
    resultTableView_->setAutoRefreshHeader(false, false);
    resultTableView_->reloadData();
  } else if (message.failed()) {
    // The sections are left as they were on failure. The class below is written ::ApiRoutine
    // because inside this method the plain name means the member function.
    resultTableView_->finishReloadingData();
    // A search its model refused (a text past the limit) was told in the screen's words already.
    if (routine->errorMsgCode() == ::ApiRoutine::kCodeRefused) return;
    // Unlike the success branch, the wording here depends on whether the model's first page load
    // failed. The empty view then lies over results of an earlier search.
    searchrows::sayEmptyState(*emptyView_, searchModel_->firstPageLoad().failed());
    emptyView_->setHidden(false);
    appfw::TipCenter::shared().presentFailureTips(searchrows::failureText(), view());
  }
}

// The search display's own table also asks here and gets 0, so it never asks for cells.
long SearchViewController::numberOfSections(plat::TableView& table) {
  if (&table == recordTableView_.get()) return recordArr_.empty() ? 0 : 1;
  if (&table == resultTableView_.get()) return static_cast<long>(resultTableArr_.size());
  return 0;
}

long SearchViewController::numberOfRows(plat::TableView& table, long section) {
  // The extra row is the clear button, which comes after the last record: 3 records give 4 rows,
  // with the button at index 3.
  if (&table == recordTableView_.get()) return static_cast<long>(recordArr_.size()) + 1;
  if (&table != resultTableView_.get() || section >= static_cast<long>(resultTableArr_.size())) return 0;
  // Up to five hits are shown as they are, while more are cut to five plus the more row: 4 hits
  // give 4 rows, 5 give 5, and both 6 and 10 give 6.
  const auto count = resultTableArr_[static_cast<std::size_t>(section)].hits.size();
  return static_cast<long>(count > kShownPerKind ? kShownPerKind + 1 : count);
}

std::optional<double> SearchViewController::heightForRow(plat::TableView& table, plat::IndexPath indexPath) {
  if (&table == recordTableView_.get()) return kRecordRowHeight;
  // Index 5 exists only in a section with more than five hits, so it is always the more row.
  return indexPath.row == static_cast<long>(kShownPerKind) ? searchrows::kMoreHeight : searchrows::kHitHeight;
}

std::optional<double> SearchViewController::heightForHeader(plat::TableView&, long) {
  return searchrows::kHeaderHeight;
}

std::optional<double> SearchViewController::heightForFooter(plat::TableView& table, long) {
  // Must agree with the height of the view made in viewForFooter.
  return &table == resultTableView_.get() ? 15 : 0;
}

plat::ViewPtr SearchViewController::viewForHeader(plat::TableView& table, long section) {
  const double width = table.bounds().size.width;
  if (&table == recordTableView_.get())
    return searchrows::headerBand(width, view()->bounds().size.width, local("ls_search_resent_result"));
  if (&table != resultTableView_.get() || section >= static_cast<long>(resultTableArr_.size()))
    return nullptr;
  return searchrows::headerBand(
      width, view()->bounds().size.width,
      searchrows::kindTitle(resultTableArr_[static_cast<std::size_t>(section)].kind));
}

plat::ViewPtr SearchViewController::viewForFooter(plat::TableView& table, long) {
  if (&table != resultTableView_.get()) return nullptr;
  return std::make_shared<plat::View>(plat::Rect{{0, 0}, {table.bounds().size.width, 15}});
}

plat::TableViewCellPtr SearchViewController::cellForRow(plat::TableView& table, plat::IndexPath indexPath) {
  const double width = view()->bounds().size.width;
  if (&table == recordTableView_.get()) {
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (row < recordArr_.size()) {
      auto cell =
          std::make_shared<plat::TableViewCell>(plat::TableViewCell::Style::Default, "UITableViewCellRecord");
      auto label = catalogue::addRowLabel(cell->contentView(), {{10, 0}, {width - 10, kRecordRowHeight}}, 14,
                                          plat::Color::rgb255(51, 51, 51));
      label->setText(recordArr_[row]);
      cell->setSeparatorInset({0, 10, 0, 0});
      return cell;
    }
    auto cell = std::make_shared<plat::TableViewCell>();
    const double screenWidth = plat::Screen::main().bounds().size.width;
    auto clear = std::make_shared<plat::Button>(plat::Rect{{0, 0}, {screenWidth, kRecordRowHeight}});
    clear->setTitle(local("ls_search_clear"));
    clear->titleLabel()->setFont(plat::Font::systemFont(12));
    clear->setTitleColor(plat::Color::rgb255(129, 129, 129));
    // The button belongs to a cell in a table this screen owns, so a strong pointer in the handler
    // would keep the screen alive in a cycle.
    const std::weak_ptr<SearchViewController> weak =
        std::dynamic_pointer_cast<SearchViewController>(shared_from_this());
    clear->addTarget(
        [weak](plat::Control&) {
          if (const auto me = weak.lock()) me->clearRecordBtnDidClicked();
        },
        plat::kTouchUpInside);
    cell->contentView()->addSubview(clear);
    // An inset as wide as the screen pushes the separator out of sight under the clear button.
    cell->setSeparatorInset({0, screenWidth, 0, 0});
    return cell;
  }
  // at() throws on an index outside the sections, so resultTableArr_ must not change without a
  // reload of the table.
  const auto& section = resultTableArr_.at(static_cast<std::size_t>(indexPath.section));
  if (indexPath.row == static_cast<long>(kShownPerKind)) return searchrows::moreCell(section.kind, width);
  return searchrows::hitCell(table, section.kind, *section.hits.at(static_cast<std::size_t>(indexPath.row)));
}

// Recent searches alone can be deleted; the clear row, at index recordArr_.size(), and the results
// cannot.
bool SearchViewController::canEditRow(plat::TableView& table, plat::IndexPath indexPath) {
  return &table == recordTableView_.get() && static_cast<std::size_t>(indexPath.row) < recordArr_.size();
}

plat::TableViewCell::EditingStyle SearchViewController::editingStyleForRow(plat::TableView& table,
                                                                           plat::IndexPath indexPath) {
  return canEditRow(table, indexPath) ? plat::TableViewCell::EditingStyle::Delete
                                      : plat::TableViewCell::EditingStyle::None;
}

void SearchViewController::commitEditingStyle(plat::TableView& table, plat::TableViewCell::EditingStyle style,
                                              plat::IndexPath indexPath) {
  if (style != plat::TableViewCell::EditingStyle::Delete || !canEditRow(table, indexPath)) return;
  const auto row = static_cast<std::size_t>(indexPath.row);
  // The model is told first, because the text is read from the element that the next line erases.
  searchModel_->deleteSearchHistory(recordArr_[row]);
  recordArr_.erase(recordArr_.begin() + static_cast<std::ptrdiff_t>(row));
  // Deleting the last record takes the section from 1 to 0 and removes the clear row too, which
  // deleting a single row would not match, so the table is reloaded.
  if (recordArr_.empty())
    table.reloadData();
  else
    table.deleteRows({indexPath}, plat::TableView::RowAnimation::Fade);
}

void SearchViewController::didSelectRow(plat::TableView& table, plat::IndexPath indexPath) {
  if (&table == recordTableView_.get()) {
    const auto row = static_cast<std::size_t>(indexPath.row);
    // A tap on the clear row outside its button does nothing.
    if (row >= recordArr_.size()) return;
    table.deselectRow(indexPath, true);
    recordTableView_->removeFromSuperview();
    const std::string text = recordArr_[row];
    searchBar_->setText(text);
    searchModel_->updateSearchHistory(text);
    showResultTable();
    resultTableView_->setAutoRefreshHeader(true, false);
    resultTableView_->beginReloadingDataHeader();
    searchBar_->resignFirstResponder();
    return;
  }
  if (&table != resultTableView_.get()) return;
  table.deselectRow(indexPath, true);
  if (static_cast<std::size_t>(indexPath.section) >= resultTableArr_.size()) return;
  // Set for a hit's detail as well as for the more row, so that viewDidAppear keeps the keyboard
  // down after either.
  isPushMoreVC_ = true;
  const auto& section = resultTableArr_[static_cast<std::size_t>(indexPath.section)];
  const auto nav = navigationController();
  if (!nav) return;
  if (indexPath.row == static_cast<long>(kShownPerKind)) {
    auto more = std::make_shared<SearchMoreViewController>();
    // The kind travels as a plain number, so the values of searchrows::Kind must stay in step with
    // what `type` means there.
    more->type = static_cast<int>(section.kind);
    more->searchText = searchBar_->text();
    nav->pushViewController(more, false);
    return;
  }
  openHit(section, static_cast<std::size_t>(indexPath.row));
}

void SearchViewController::openHit(const Section& section, std::size_t row) {
  if (row >= section.hits.size()) return;
  // No screen may come back for a hit, in which case the tap opens nothing.
  const auto screen = searchrows::detailScreen(section.kind, *section.hits[row], false);
  if (const auto nav = navigationController(); nav && screen) nav->pushViewController(screen, false);
}

void SearchViewController::scrollViewWillBeginDragging(plat::ScrollView&) {
  searchBar_->resignFirstResponder();
}
