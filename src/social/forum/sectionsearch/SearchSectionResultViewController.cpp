/*
 * Runs a section search, shows its pages of results and lets the user search again from the
 * header. A search takes a new generation number and replaces the list when its answer arrives;
 * loading more keeps the current number and appends. Answers whose number is no longer current do
 * not touch the list, which is how a newer search or a clear cancels older requests. An unset list
 * means nothing has been found or asked yet and gives no table section, while an empty list means
 * a search without results and gives one tall row.
 */
#include "social/forum/sectionsearch/SearchSectionResultViewController.h"

#include "platform/base/Text.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Shared.h"
#include "social/forum/common/ForumComponentHelper.h"
#include "social/forum/common/ForumPostProgress.h"
#include "social/forum/sdk/ForumServiceManager.h"
#include "social/forum/sdk/ForumTimeCostRecord.h"
#include "social/forum/sectionsearch/SearchSectionResultCellHandler.h"
#include "uikit/QYVLoadMoreContentView.h"
#include "uikit/QYVPullToRefresh.h"
#include "uikit/QYVToastHud.h"

namespace {
constexpr std::uint64_t kTimingThreshold = 1000;
// The record is shared and keyed by kTiming, for first pages and further pages alike. Callers
// begin only after the network check, and both the success and the failure callback call end, even
// when the page is gone.
void begin() {
  ForumTimeCostRecord::shareInstance()->beginRecordTimeKey(SearchSectionResultViewController::kTiming);
}
void end() {
  ForumTimeCostRecord::shareInstance()->endRecordTimeKey(SearchSectionResultViewController::kTiming, "",
                                                         kTimingThreshold);
}
}  // namespace

void SearchSectionResultViewController::initData() {
  ForumBaseTableViewController::initData();
  isFirstEdite_ = false;
}

void SearchSectionResultViewController::initContentView() {
  ForumBaseTableViewController::initContentView();
  contentTableView()->setBackgroundColor(ForumComponentHelper::colorWithKey(kTableColorKey));
  // No next handler is given, so this one is the end of its chain.
  setCellHandler(std::make_shared<SearchSectionResultCellHandler>(
      std::static_pointer_cast<ForumBaseViewController>(plat::shared(this)), nullptr));
}

void SearchSectionResultViewController::initNavigationHeader() {
  ForumBaseTableViewController::initNavigationHeader();
  const auto header = navigationHeader();
  header->setupLeftButtonWithDefaultImage();
  header->setupRightButtonNormalStateImage(ForumComponentHelper::imageNamed(kClearImage), plat::Image());
  header->rightButton()->setHidden(false);
}

// The width the field gains on a clear and gives back on the next typing. In a view 320 wide it is
// 30: the field starts at 43 with width 234, ends at 277, and reaches 307 when widened.
double SearchSectionResultViewController::widthChange() {
  return 0.125 * view()->frame().width() - 10;
}

void SearchSectionResultViewController::viewDidLoad() {
  ForumBaseTableViewController::viewDidLoad();
  const double W = view()->frame().width();
  searchTextFiled_ = ForumSearchTextField::make({0.125 * W + 3, 28, 0.75 * W - 6, 32}, 4);
  searchTextFiled_->setDelegate(std::static_pointer_cast<plat::TextFieldDelegate>(plat::shared(this)));
  navigationHeader()->addSubview(searchTextFiled_);
  if (!hotString_.empty()) searchTextFiled_->setText(hotString_);
  // Set after the hot string, so the tag name is the text shown when both are present.
  if (!tagName_.empty()) searchTextFiled_->setText(tagName_);
  loadSearchData();
  // The table keeps this callback and the page keeps the table, so a strong pointer here would
  // keep the page alive through itself.
  std::weak_ptr<SearchSectionResultViewController> weak = plat::shared(this);
  QYV_addPullToLoadMoreWithActionHandler(*contentTableView(), [weak](QYVRefreshControl&) {
    if (const auto page = weak.lock()) page->loadMoreData();
  });
}

long long SearchSectionResultViewController::loadMoreFlag() const {
  const auto control = contentTableView() ? PullToRefresh::loadMoreControl(*contentTableView()) : nullptr;
  const auto content =
      control ? std::dynamic_pointer_cast<QYVLoadMoreContentView>(control->containView()) : nullptr;
  return content ? content->loadMoreFlag() : 0;
}

// A page shorter than kPageSize is taken as the last: 19 rows set the flag to 1, 20 rows set it to
// 0.
void SearchSectionResultViewController::shouldLoadMore(std::size_t count) {
  const auto control = contentTableView() ? PullToRefresh::loadMoreControl(*contentTableView()) : nullptr;
  if (const auto content =
          control ? std::dynamic_pointer_cast<QYVLoadMoreContentView>(control->containView()) : nullptr)
    content->setLoadMoreFlag(count < kPageSize ? 1 : 0);
}

void SearchSectionResultViewController::endLoadMore() {
  if (contentTableView()) QYV_endLoadMore(*contentTableView());
}

void SearchSectionResultViewController::loadSearchData() {
  if (!ForumPostProgress::isNetworkAvaible(true)) {
    // Rows from an earlier search stay on screen when offline; the failure view is for a page that
    // has no list yet.
    if (!searchArray_) showOfflineFailure();
    return;
  }
  begin();
  std::weak_ptr<SearchSectionResultViewController> weak = plat::shared(this);
  const std::string searched = hotString_;
  // Taking a new number makes answers to earlier searches and to pages still loading stale, so a
  // slow old answer cannot overwrite the new list.
  const std::uint64_t asked = nextGeneration();
  ForumServiceManager::currentManager()->sectionService()->searchSectionList(
      "", searched, 0, kPageSize, false,
      [weak, asked](const std::optional<std::vector<ForumSectionInfo>>& rows) {
        if (const auto page = weak.lock(); page && page->generation() == asked) {
          // The words are stored together with the rows they belong to, so the old rows keep their
          // old highlighting until the new answer is in.
          std::vector<std::string> words;
          if (!page->hotString_.empty()) words.push_back(page->hotString_);
          if (!page->tagName_.empty()) words.push_back(page->tagName_);
          page->hotwordArray_ = std::move(words);
          // A missing list counts as an empty one, which sets searchArray_ and so brings up the
          // empty row.
          const auto list = rows.value_or(std::vector<ForumSectionInfo>{});
          page->shouldLoadMore(list.size());
          page->searchArray_ = list;
          page->clearLoadFailure();
          page->contentTableView()->reloadData();
        }
        end();
      },
      [weak, asked](const plat::Error& error) {
        end();
        if (const auto page = weak.lock(); page && page->generation() == asked) {
          ForumComponentHelper::showForumError(error, page->view());
          if (!page->searchArray_) page->showLoadFailure(error);
        }
      });
}

void SearchSectionResultViewController::loadMoreData() {
  if (!ForumPostProgress::isNetworkAvaible(true)) return endLoadMore();
  // The next page number comes from the rows held: 20 rows ask for page 1, 40 for page 2. Fewer
  // than 20 mean the first page was already short, or that there is no list after a clear, so
  // nothing is requested.
  const std::size_t held = searchArray_ ? searchArray_->size() : 0;
  if (held < kPageSize) return endLoadMore();
  begin();
  std::weak_ptr<SearchSectionResultViewController> weak = plat::shared(this);
  const std::uint64_t asked = generation();
  ForumServiceManager::currentManager()->sectionService()->searchSectionList(
      "", hotString_, static_cast<std::uint32_t>(held / kPageSize), kPageSize, false,
      [weak, asked](const std::optional<std::vector<ForumSectionInfo>>& rows) {
        if (const auto page = weak.lock()) {
          // A search or a clear since the page was asked for starts the list over without it.
          if (page->generation() == asked && page->searchArray_) {
            const auto list = rows.value_or(std::vector<ForumSectionInfo>{});
            page->shouldLoadMore(list.size());
            page->searchArray_->insert(page->searchArray_->end(), list.begin(), list.end());
            page->contentTableView()->reloadData();
          }
          // Done for a stale answer too, as the loading control would otherwise stay in its
          // loading state.
          page->endLoadMore();
        }
        end();
      },
      [weak](const plat::Error& error) {
        if (const auto page = weak.lock()) {
          page->endLoadMore();
          ForumComponentHelper::showForumError(error, page->view());
        }
        end();
      });
}

// Returns the page to the state before a search. Resetting isFirstEdite_ lets the next typed
// character undo the widening, and the lists are unset before the reload so that the table drops
// to no sections.
void SearchSectionResultViewController::rightHeaderButtonClick(plat::Control&) {
  navigationHeader()->rightButton()->setHidden(true);
  isFirstEdite_ = false;
  searchTextFiled_->setText("");
  auto frame = searchTextFiled_->frame();
  frame.size.width += widthChange();
  searchTextFiled_->setFrame(frame);
  // A search still on its way fills nothing after the clear.
  nextGeneration();
  searchArray_.reset();
  hotwordArray_.reset();
  clearLoadFailure();
  contentTableView()->reloadData();
  searchTextFiled_->becomeFirstResponder();
}

bool SearchSectionResultViewController::shouldChangeCharacters(plat::TextField& field, plat::Range,
                                                               const std::string&) {
  // Acts once after each reset of the flag. After a clear the field is empty, so the first edit
  // shows the button and takes back the width; if the field already holds text, as after opening
  // with a search word, it was not widened and only the flag changes.
  if (!isFirstEdite_) {
    isFirstEdite_ = true;
    if (field.text().empty()) {
      navigationHeader()->rightButton()->setHidden(false);
      auto frame = searchTextFiled_->frame();
      frame.size.width -= widthChange();
      searchTextFiled_->setFrame(frame);
    }
  }
  return true;
}

bool SearchSectionResultViewController::textFieldShouldReturn(plat::TextField& field) {
  // Trimming serves only this test; the text is searched as typed, with any outer spaces.
  if (plat::text::trimWhitespaceAndNewlines(field.text()).empty()) {
    QYVToastHud::instance()->show(true, ForumComponentHelper::localizedString(kEmptyKey), view());
    return false;
  }
  field.resignFirstResponder();
  hotString_ = field.text();
  tagName_.clear();
  loadSearchData();
  return true;
}

void SearchSectionResultViewController::scrollViewDidScroll(plat::ScrollView& scrollView) {
  ForumBaseTableViewController::scrollViewDidScroll(scrollView);
  // The field is made in viewDidLoad after the base call, so a scroll before that finds none.
  if (searchTextFiled_) searchTextFiled_->resignFirstResponder();
}

// Builds a fresh copy of the rows and words for one handler call. The temporary lives until that
// call returns, which covers the pointers the handler takes into it.
plat::Value SearchSectionResultViewController::cellData() const {
  return SearchSectionList::with(searchArray_.value_or(std::vector<ForumSectionInfo>{}),
                                 hotwordArray_.value_or(std::vector<std::string>{}));
}

long SearchSectionResultViewController::numberOfSections(plat::TableView&) {
  return searchArray_ ? 1 : 0;
}

long SearchSectionResultViewController::numberOfRows(plat::TableView&, long) {
  if (!searchArray_) return 0;
  // The one row for an empty list has no section behind it, so the handler fills it with the empty
  // cell, and heightForRow gives it the table's height.
  return searchArray_->empty() ? 1 : static_cast<long>(searchArray_->size());
}

std::optional<double> SearchSectionResultViewController::heightForRow(plat::TableView& table,
                                                                      plat::IndexPath) {
  if (searchArray_ && searchArray_->empty()) return table.frame().height();
  return kResultRowHeight;
}

plat::TableViewCellPtr SearchSectionResultViewController::cellForRow(plat::TableView& table,
                                                                     plat::IndexPath indexPath) {
  return cellHandler()->cellForRowAtIndexPath(table, indexPath, cellData());
}

void SearchSectionResultViewController::didSelectRow(plat::TableView& table, plat::IndexPath indexPath) {
  table.deselectRow(indexPath, true);
  cellHandler()->didSelectRowAtIndexPath(table, indexPath, cellData());
}
