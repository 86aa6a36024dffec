/*
 * Keeps the list of sections behind a table and passes the table's questions about rows to a chain
 * of cell handlers. Pulling the table calls loadData() or loadMoreData(); the results come back
 * through replaceSections() or appendSections(), which change the list but do not redraw, so
 * reloadTable() has to follow. Posted edits of a section's avatar or introduction are matched to a
 * row by uuid and do reload the table. The list pointer itself carries meaning: null is "no answer
 * yet", an empty list is "answered with nothing".
 */
#include "social/forum/sections/ForumSectionListPage.h"

#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Shared.h"
#include "social/forum/common/ForumComponentHelper.h"
#include "uikit/QYVLoadMoreContentView.h"
#include "uikit/QYVPullToRefresh.h"

ForumSectionListPage::~ForumSectionListPage() {
  plat::NotificationCenter::defaultCenter()->removeObserver(this);
}

// Returns copies, so changing them does not touch the rows. Entries that yield no section are
// skipped, and positions here may then differ from row numbers.
std::vector<ForumSectionInfo> ForumSectionListPage::sections() const {
  std::vector<ForumSectionInfo> out;
  for (std::size_t i = 0; i < rowCount(); ++i)
    if (const auto section = sectionAt(i)) out.push_back(section->info);
  return out;
}

// The state lives in the load-more control's content view, not in the page. Without a table, a
// control or a content view of this type the answer is false.
bool ForumSectionListPage::noMoreData() const {
  const auto table = contentTableView();
  const auto control = table ? PullToRefresh::loadMoreControl(*table) : nullptr;
  const auto content =
      control ? std::dynamic_pointer_cast<QYVLoadMoreContentView>(control->containView()) : nullptr;
  return content && content->loadMoreFlag() != 0;
}

// With a page size of 20, 19 or 0 results set the flag and 20 clear it. A list that ends exactly
// on a full page is therefore found out only by the next, empty answer.
void ForumSectionListPage::shouldLoadMore(std::size_t count) {
  const auto table = contentTableView();
  const auto control = table ? PullToRefresh::loadMoreControl(*table) : nullptr;
  if (const auto content =
          control ? std::dynamic_pointer_cast<QYVLoadMoreContentView>(control->containView()) : nullptr)
    content->setLoadMoreFlag(count < kPageSize ? 1 : 0);
}

void ForumSectionListPage::refreshTableView() {
  if (contentTableView()) QYV_beginRefreshing(*contentTableView());
}

long ForumSectionListPage::numberOfSections(plat::TableView&) {
  return list_ ? 1 : 0;
}

// While the load failure is shown the handlers are not asked, so they cannot add a row of their
// own for the empty list.
long ForumSectionListPage::numberOfRows(plat::TableView& table, long section) {
  if (!list_ || showsLoadFailure() || !cellHandler()) return 0;
  return cellHandler()->numberOfRowsInSection(table, section, data());
}

// Cells are built from cellData(), while counts, heights and taps use data(). An override of
// cellData() must keep the rows in the same order and number. The base class supplies the cell
// when there is no chain or the chain returns none.
plat::TableViewCellPtr ForumSectionListPage::cellForRow(plat::TableView& table, plat::IndexPath indexPath) {
  if (!cellHandler()) return ForumBaseTableViewController::cellForRow(table, indexPath);
  if (auto cell = cellHandler()->cellForRowAtIndexPath(table, indexPath, cellData())) return cell;
  return ForumBaseTableViewController::cellForRow(table, indexPath);
}

std::optional<double> ForumSectionListPage::heightForRow(plat::TableView& table, plat::IndexPath indexPath) {
  if (!cellHandler()) return std::nullopt;
  return cellHandler()->heightForRowAtIndexPath(table, indexPath, data());
}

void ForumSectionListPage::didSelectRow(plat::TableView& table, plat::IndexPath indexPath) {
  if (cellHandler()) cellHandler()->didSelectRowAtIndexPath(table, indexPath, data());
}

// The table must exist by now, as it is dereferenced unchecked. The handlers hold the page weakly,
// so that page, table and handlers do not keep each other alive.
void ForumSectionListPage::addPullControls() {
  std::weak_ptr<ForumSectionListPage> weak = plat::shared(this);
  QYV_addPullToRefreshWithActionHandler(
      *contentTableView(),
      [weak](QYVRefreshControl&) {
        if (const auto page = weak.lock()) page->loadData();
      },
      [weak](QYVRefreshControl&) {
        if (const auto page = weak.lock()) page->loadMoreData();
      });
}

void ForumSectionListPage::endRefreshing() {
  if (contentTableView()) QYV_endRefreshing(*contentTableView());
}

void ForumSectionListPage::endLoadMore() {
  if (contentTableView()) QYV_endLoadMore(*contentTableView());
}

void ForumSectionListPage::reloadTable() {
  if (contentTableView()) contentTableView()->reloadData();
}

// Makes a new list instead of emptying the old one, so a copied contentArray() pointer keeps the
// former rows. An empty answer still leaves a list, and the table then has one section.
void ForumSectionListPage::replaceSections(const std::vector<ForumSectionInfo>& sections) {
  list_ = std::make_shared<ForumMutableList>();
  appendSections(sections);
}

void ForumSectionListPage::firstPageFailed(const plat::Error& error) {
  // Told once: under an empty list, or over the rows it keeps.
  if (rowCount() == 0) {
    showLoadFailure(error);
    return;
  }
  ForumComponentHelper::showForumError(error, view());
}

// Clears the failure first, because numberOfRows() reports no rows while it is shown. Sections are
// added as they come, without a check for ones already listed.
void ForumSectionListPage::appendSections(const std::vector<ForumSectionInfo>& sections) {
  clearLoadFailure();
  if (!list_) list_ = std::make_shared<ForumMutableList>();
  for (const auto& section : sections)
    list_->items.emplace_back(ForumSectionInfoObject::with(section));
}

void ForumSectionListPage::insertSection(const std::shared_ptr<ForumSectionInfoObject>& section) {
  if (!list_) list_ = std::make_shared<ForumMutableList>();
  // A row of its own: later edits of the posted record do not reach the list behind its back.
  list_->items.insert(list_->items.begin(), plat::Value(ForumSectionInfoObject::with(section->info)));
}

// An index past the end, or a missing list, is ignored.
void ForumSectionListPage::removeSectionAt(std::size_t index) {
  if (list_ && index < list_->items.size()) list_->items.erase(list_->items.begin() + long(index));
}

// Gives the first match when a uuid occurs twice; rows without a uuid are passed over.
std::optional<std::size_t> ForumSectionListPage::indexOf(const std::string& uuid) const {
  for (std::size_t i = 0; i < rowCount(); ++i) {
    const auto section = sectionAt(i);
    if (section && section->info.uuid && *section->info.uuid == uuid) return i;
  }
  return std::nullopt;
}

std::shared_ptr<ForumSectionInfoObject> ForumSectionListPage::sectionAt(std::size_t index) const {
  if (!list_ || index >= list_->items.size()) return nullptr;
  return list_->items[index].as<ForumSectionInfoObject>();
}

void ForumSectionListPage::handleAvatarChange(const plat::Value& object) {
  const auto posted = ForumSectionInfoObject::from(object);
  if (!posted || !posted->info.uuid) return;
  const auto index = indexOf(*posted->info.uuid);
  if (!index) return;
  // The id is copied even when it is absent, which clears the row's avatar. indexOf() has just
  // found this row, so sectionAt() is not null.
  sectionAt(*index)->info.imageID = posted->info.imageID;
  reloadTable();
}

void ForumSectionListPage::handleIntroChange(const plat::Value& object) {
  const auto posted = ForumSectionInfoObject::from(object);
  if (!posted || !posted->info.uuid) return;
  // Done before the lookup, so the record is changed even when no row matches.
  if (!posted->info.intro) posted->info.intro = std::string();
  const auto index = indexOf(*posted->info.uuid);
  if (!index) return;
  sectionAt(*index)->info.intro = posted->info.intro;
  reloadTable();
}

// Needs the page to be owned by a shared pointer already, so it cannot run in the constructor. The
// callbacks lock a weak pointer and do nothing once the page is gone; the destructor removes the
// registrations.
void ForumSectionListPage::observeSectionEdits() {
  const auto center = plat::NotificationCenter::defaultCenter();
  const auto self = plat::shared(this);
  std::weak_ptr<ForumSectionListPage> weak = self;
  center->addObserver(self, kAvatarChangeNotification, [weak](const plat::Notification& note) {
    if (const auto page = weak.lock()) page->handleAvatarChange(note.object);
  });
  center->addObserver(self, kIntroChangeNotification, [weak](const plat::Notification& note) {
    if (const auto page = weak.lock()) page->handleIntroChange(note.object);
  });
}
