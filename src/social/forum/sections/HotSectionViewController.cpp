/*
 * Fills one list in three ways: getDefaultData once at load, loadTheData for a pull,
 * loadTheMoreData for the next page. The first two take a new generation and replace the rows,
 * while the third keeps the current generation and appends. An answer changes the rows only if the
 * generation it was asked under is still the current one. The HUD and the pull controls are ended
 * even for an outdated answer, so a live page is not left with one running. The callbacks hold the
 * page weakly and do nothing once it is gone.
 */
#include "social/forum/sections/HotSectionViewController.h"

#include "platform/ui/Color.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Shared.h"
#include "social/forum/common/ForumComponentHelper.h"
#include "social/forum/common/ForumPostProgress.h"
#include "social/forum/sdk/ForumServiceManager.h"
#include "social/forum/sdk/ForumTimeCostRecord.h"
#include "social/forum/sections/ForumNavigationBarRules.h"
#include "social/forum/sections/HotSectionCellHandler.h"
#include "social/forum/sections/SectionListEmptyCellHandler.h"
#include "uikit/QYVPullToRefresh.h"

namespace {

// The begin and end calls must use the same label, or the record that was begun is not the one
// that gets ended. The three loads share this pair.
void beginTiming() {
  ForumTimeCostRecord::shareInstance()->beginRecordTimeKey(HotSectionViewController::kTimingLabel);
}
void endTiming() {
  ForumTimeCostRecord::shareInstance()->endRecordTimeKey(HotSectionViewController::kTimingLabel, "",
                                                         ForumSectionListPage::kWriteThreshold);
}

}  // namespace

void HotSectionViewController::viewDidLoad() {
  ForumSectionListPage::viewDidLoad();
  initCellHandler();
  getDefaultData();
  observeSectionEdits();
}

void HotSectionViewController::initContentView() {
  ForumSectionListPage::initContentView();
  const auto navigation = navigationController();
  // Read here, before this page's viewWillAppear applies its own bar rule, so that
  // viewWillDisappear knows the state to go back to. Without a navigation controller it counts as
  // not hidden.
  isBeforeNavHidden_ = navigation && navigation->isNavigationBarHidden();
  isNextNavHidden_ = true;
  const auto table = contentTableView();
  table->setBackgroundColor(plat::Color::clearColor());
  table->setFrame(view()->bounds());
  addPullControls();
}

void HotSectionViewController::initCellHandler() {
  const auto self = plat::shared(this);
  // The chain is built from its tail: the rows handler has no next link and becomes the next link
  // of the empty-list handler, which is asked first.
  auto rows = std::make_shared<HotSectionCellHandler>(self, nullptr);
  setCellHandler(std::make_shared<SectionListEmptyCellHandler>(self, rows));
}

// No rows before the first list or while a load failure is shown. After that an empty list still
// counts as 1 row, which holds the tip, and 7 sections give 7 rows.
long HotSectionViewController::numberOfRows(plat::TableView&, long) {
  if (!contentArray() || showsLoadFailure()) return 0;
  return rowCount() == 0 ? 1 : long(rowCount());
}

// Must agree with numberOfRows: when that reports the single tip row, the handlers get the tip
// text here in place of the section list.
plat::Value HotSectionViewController::cellData() const {
  if (rowCount() == 0) return plat::Value(ForumComponentHelper::localizedString(kNoHotSectionTipKey));
  return data();
}

void HotSectionViewController::getDefaultData() {
  beginTiming();
  hub_ = std::make_shared<plat::ProgressHUD>(view()->bounds());
  view()->addSubview(hub_);
  hub_->show(true);
  std::weak_ptr<HotSectionViewController> weak = plat::shared(this);
  const std::uint64_t asked = nextGeneration();
  // This call differs from the one in loadTheData in its last flag alone: false takes the list
  // through the cache, true asks for a fresh one. Both want page 0.
  ForumServiceManager::currentManager()->sectionService()->getHotSectionListFromDB(
      false, 0, kPageSize, false,
      [weak, asked](const std::optional<std::vector<ForumSectionInfo>>& sections) {
        const auto page = weak.lock();
        if (!page) return;
        page->hub_->hide(true);
        if (sections && page->generation() == asked) {
          // The rows go in and the table is reloaded before refreshTableView, so the cached list
          // is on screen while the fresh one is fetched.
          page->replaceSections(*sections);
          page->shouldLoadMore(sections->size());
          page->reloadTable();
          page->refreshTableView();
        }
        endTiming();
      },
      [weak, asked](const plat::Error& error) {
        const auto page = weak.lock();
        if (!page) return;
        page->hub_->hide(true);
        // An outdated failure leaves the page as it is. The refresh below runs in either case, so
        // a failed first read is still followed by another try.
        if (page->generation() == asked) page->firstPageFailed(error);
        page->refreshTableView();
        endTiming();
      });
}

void HotSectionViewController::loadTheData() {
  if (!ForumPostProgress::isNetworkAvaible(true)) {
    endRefreshing();
    // Rows that are already there stay on screen when the network is missing; the failure view is
    // for a page with nothing to show. Returning before nextGeneration also leaves an answer still
    // on its way valid.
    if (rowCount() == 0) showOfflineFailure();
    return;
  }
  beginTiming();
  std::weak_ptr<HotSectionViewController> weak = plat::shared(this);
  const std::uint64_t asked = nextGeneration();
  ForumServiceManager::currentManager()->sectionService()->getHotSectionListFromDB(
      false, 0, kPageSize, true,
      [weak, asked](const std::optional<std::vector<ForumSectionInfo>>& sections) {
        const auto page = weak.lock();
        if (!page) return;
        // A missing list and an empty one differ here: the missing one keeps the present rows, the
        // empty one replaces them and so leads to the tip row.
        if (sections && page->generation() == asked) {
          page->replaceSections(*sections);
          page->shouldLoadMore(sections->size());
          page->reloadTable();
        }
        page->endRefreshing();
        endTiming();
      },
      [weak, asked](const plat::Error& error) {
        const auto page = weak.lock();
        if (!page) return;
        if (page->generation() == asked) page->firstPageFailed(error);
        page->endRefreshing();
        endTiming();
      });
}

void HotSectionViewController::loadTheMoreData() {
  // Fewer rows than one page means the first page was not full, so there is nothing further to ask
  // for. The footer must still be ended, since the pull has already started it.
  if (!ForumPostProgress::isNetworkAvaible(true) || rowCount() < kPageSize) {
    endLoadMore();
    return;
  }
  beginTiming();
  std::weak_ptr<HotSectionViewController> weak = plat::shared(this);
  // Reads the generation without advancing it: loading more must not outdate a list that is still
  // being fetched.
  const std::uint64_t asked = generation();
  // Pages count from 0, so the whole pages held give the next index: with 20 a page, 20 rows ask
  // for page 1 and 40 rows for page 2.
  ForumServiceManager::currentManager()->sectionService()->getHotSectionList(
      false, static_cast<std::uint32_t>(rowCount() / kPageSize), kPageSize,
      [weak, asked](const std::optional<std::vector<ForumSectionInfo>>& sections) {
        const auto page = weak.lock();
        if (!page) return;
        // A pull since the page was asked for started the list over without it.
        if (page->generation() == asked) {
          // Unlike in the first-page loads, a missing list counts as an empty page: no row is
          // added and shouldLoadMore is told 0.
          const auto rows = sections.value_or(std::vector<ForumSectionInfo>{});
          page->appendSections(rows);
          page->shouldLoadMore(rows.size());
          page->reloadTable();
        }
        page->endLoadMore();
        endTiming();
      },
      [weak](const plat::Error& error) {
        const auto page = weak.lock();
        if (!page) return;
        ForumComponentHelper::showForumError(error, page->view());
        page->endLoadMore();
        endTiming();
      });
}

void HotSectionViewController::viewWillAppear(bool animated) {
  ForumSectionListPage::viewWillAppear(animated);
  forum_nav::hideBarOnAppear(*this, isBeforeNavHidden_, isNextNavHidden_);
}

void HotSectionViewController::viewWillDisappear(bool animated) {
  ForumSectionListPage::viewWillDisappear(animated);
  // Uses the bar state saved in initContentView together with the wish for the next page, which a
  // row tap may have set just before.
  forum_nav::restoreBarOnDisappear(*this, isBeforeNavHidden_, isNextNavHidden_);
}
