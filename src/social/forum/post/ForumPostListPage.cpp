/*
 * Runs a table of forum posts whose rows live in list_->items, while the cell handler turns data_
 * into cells. Loads, notifications and counter replies change the row models; the row-editing
 * methods leave the reload to their caller, whereas the notification and counter handlers reload
 * by themselves. Posts are matched by uuid, since a notification or a reply may carry another
 * object for the same post. Callbacks that can outlive the page hold it weakly and do nothing once
 * it is gone.
 */
#include "social/forum/post/ForumPostListPage.h"

#include <algorithm>
#include <set>

#include "platform/notify/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Shared.h"
#include "social/forum/common/ForumComponentHelper.h"
#include "social/forum/common/ForumPostProgress.h"
#include "social/interaction/CmtIrtServiceManager.h"
#include "uikit/QYVLoadMoreContentView.h"
#include "uikit/QYVPullToRefresh.h"

ForumPostListPage::~ForumPostListPage() {
  plat::NotificationCenter::defaultCenter()->removeObserver(this);
}

std::vector<std::shared_ptr<UIForumPostInfo>> ForumPostListPage::posts() const {
  std::vector<std::shared_ptr<UIForumPostInfo>> out;
  // Items of another type are skipped, so a position in this result need not be the item's index
  // in list_; use indexOf for that.
  for (const auto& item : list_->items)
    if (auto post = item.as<UIForumPostInfo>()) out.push_back(std::move(post));
  return out;
}

// The flag is kept in the load-more control's content view, not in the page. Without a table, a
// control or a view of that type the answer is false.
bool ForumPostListPage::noMoreData() const {
  const auto table = contentTableView();
  const auto control = table ? PullToRefresh::loadMoreControl(*table) : nullptr;
  const auto content =
      control ? std::dynamic_pointer_cast<QYVLoadMoreContentView>(control->containView()) : nullptr;
  return content && content->loadMoreFlag() != 0;
}

// With no control in place the value is dropped, not remembered, so call this after buildListTable
// has set up the refresh controls.
void ForumPostListPage::setNoMoreData(bool noMore) {
  const auto table = contentTableView();
  const auto control = table ? PullToRefresh::loadMoreControl(*table) : nullptr;
  if (const auto content =
          control ? std::dynamic_pointer_cast<QYVLoadMoreContentView>(control->containView()) : nullptr)
    content->setLoadMoreFlag(noMore ? 1 : 0);
}

void ForumPostListPage::endRefreshing() {
  if (contentTableView()) QYV_endRefreshing(*contentTableView());
}

void ForumPostListPage::endLoadMore() {
  if (contentTableView()) QYV_endLoadMore(*contentTableView());
}

void ForumPostListPage::reloadTable() {
  if (contentTableView()) contentTableView()->reloadData();
}

long ForumPostListPage::numberOfSections(plat::TableView&) {
  return 1;
}

long ForumPostListPage::numberOfRows(plat::TableView& table, long section) {
  // An empty table is reported until rows are marked loaded, and also while a load failure is on
  // show, even if list_ holds items.
  if (!rowsLoaded_ || showsLoadFailure() || !cellHandler()) return 0;
  return cellHandler()->numberOfRowsInSection(table, section, data_);
}

plat::TableViewCellPtr ForumPostListPage::cellForRow(plat::TableView& table, plat::IndexPath indexPath) {
  if (!cellHandler()) return ForumBaseTableViewController::cellForRow(table, indexPath);
  return cellHandler()->cellForRowAtIndexPath(table, indexPath, data_);
}

std::optional<double> ForumPostListPage::heightForRow(plat::TableView& table, plat::IndexPath indexPath) {
  if (!cellHandler()) return std::nullopt;
  return cellHandler()->heightForRowAtIndexPath(table, indexPath, data_);
}

void ForumPostListPage::didSelectRow(plat::TableView& table, plat::IndexPath indexPath) {
  if (cellHandler()) cellHandler()->didSelectRowAtIndexPath(table, indexPath, data_);
}

void ForumPostListPage::buildListTable(const std::string& standaloneTitle) {
  const auto table = contentTableView();
  const plat::Rect bounds = view()->bounds();
  // Only a page held directly by a navigation controller gets its own header. In a view 568 high
  // the table then starts at 64 and is 504 high; in one 40 high the height is held at 0 instead of
  // becoming -24. Under any other parent the table fills the view and the title is ignored.
  if (std::dynamic_pointer_cast<plat::NavigationController>(parent())) {
    constexpr double kHeaderHeight = 64;
    const auto header = navigationHeader();
    header->setupLeftButtonWithDefaultImage();
    if (!standaloneTitle.empty()) header->setupTitle(standaloneTitle);
    table->setFrame({{0, kHeaderHeight}, {bounds.width(), std::max(0.0, bounds.height() - kHeaderHeight)}});
  } else {
    table->setFrame(bounds);
  }
  if (auto background =
          ForumComponentHelper::getBgViewImageWithImageKey(kBackgroundImageKey, kBackgroundColorKey)) {
    // Copies the table's frame, so it must come after the branch that sets it.
    background->setFrame(table->frame());
    // It follows the page as its holder sizes it, as the list does: no part of it lies past the page.
    background->setAutoresizingMask(plat::kFlexibleSize);
    view()->insertSubviewBelow(background, table);
  }
  // The handlers are stored with the page's own table, so a strong pointer in them would keep the
  // page alive through a cycle.
  std::weak_ptr<ForumPostListPage> weak = plat::shared(this);
  QYV_addPullToRefreshWithActionHandler(
      *table,
      [weak](QYVRefreshControl&) {
        if (const auto page = weak.lock()) page->loadData();
      },
      [weak](QYVRefreshControl&) {
        if (const auto page = weak.lock()) page->loadMoreData();
      });
}

void ForumPostListPage::observeListEdits() {
  const auto center = plat::NotificationCenter::defaultCenter();
  std::weak_ptr<ForumPostListPage> weak = plat::shared(this);
  const auto self = plat::shared(this);
  // The notes carry the changed post as their object; the avatar note's object is not read, and
  // all visible rows are redrawn instead.
  center->addObserver(self, kPraiseNotification, [weak](const plat::Notification& note) {
    if (const auto page = weak.lock()) page->handlePraiseOrCancel(note.object);
  });
  center->addObserver(self, kThreadNotification, [weak](const plat::Notification& note) {
    if (const auto page = weak.lock()) page->handleThreadCreateOrDelete(note.object);
  });
  center->addObserver(self, kAvatarNotification, [weak](const plat::Notification&) {
    if (const auto page = weak.lock()) page->reloadTable();
  });
}

void ForumPostListPage::handlePraiseOrCancel(const plat::Value& object) {
  const auto changed = object.as<UIForumPostInfo>();
  if (!changed) return;
  const auto index = indexOf(changed->postInfo.uuid.value_or(""));
  if (!index) return;
  const auto row = rowAt(*index);
  // The row is not null here, because indexOf accepts only items that are posts. Just the praise
  // state is copied, so the row keeps its model and the rest of its content.
  row->isPraised = changed->isPraised;
  row->praiseNum = changed->praiseNum;
  reloadTable();
}

void ForumPostListPage::handleThreadCreateOrDelete(const plat::Value& object) {
  const auto changed = object.as<UIForumPostInfo>();
  if (!changed) return;
  const auto index = indexOf(changed->postInfo.uuid.value_or(""));
  if (!index) return;
  // Takes over the count carried by the note instead of adding or subtracting one, so handling the
  // same note twice does no harm.
  rowAt(*index)->postInfo.commentNum = changed->postInfo.commentNum;
  reloadTable();
}

// Gives the index in list_->items of the first match, counting items of other types, so it suits
// rowAt and removeRow directly.
std::optional<std::size_t> ForumPostListPage::indexOf(const std::string& postID) const {
  for (std::size_t i = 0; i < list_->items.size(); ++i) {
    const auto post = list_->items[i].as<UIForumPostInfo>();
    if (post && post->postInfo.uuid.value_or("") == postID) return i;
  }
  return std::nullopt;
}

std::shared_ptr<UIForumPostInfo> ForumPostListPage::rowAt(std::size_t index) const {
  return index < list_->items.size() ? list_->items[index].as<UIForumPostInfo>() : nullptr;
}

std::vector<std::shared_ptr<UIForumPostInfo>> ForumPostListPage::replaceRows(
    const std::vector<ForumPostInfo>& posts) {
  // Clearing first means the duplicate check in appendRows sees no old rows; only repeats within
  // the new page are dropped.
  clearRows();
  return appendRows(posts);
}

void ForumPostListPage::clearRows() {
  list_->items.clear();
  // An emptied list still counts as loaded, so a first page without posts is a result and not a
  // pending load.
  markLoaded();
}

void ForumPostListPage::firstPageFailed(const plat::Error& error) {
  // Told once: under an empty list, or over the rows it keeps.
  if (rowCount() == 0) {
    showLoadFailure(error);
    return;
  }
  ForumComponentHelper::showForumError(error, view());
}

std::vector<std::shared_ptr<UIForumPostInfo>> ForumPostListPage::appendRows(
    const std::vector<ForumPostInfo>& posts) {
  std::vector<std::shared_ptr<UIForumPostInfo>> added;
  // With A and B shown, a page of B and C adds and returns only C. Each row is stored before the
  // next post is checked, so repeats inside one page are caught too. A post without a uuid cannot
  // be compared and is always added.
  for (const auto& post : posts) {
    // A page of an overlapping load may repeat a post already shown.
    if (post.uuid && indexOf(*post.uuid)) continue;
    auto row = UIForumPostInfo::initUIForumPostInfo(post);
    list_->items.emplace_back(row);
    added.push_back(std::move(row));
  }
  markLoaded();
  return added;
}

void ForumPostListPage::insertRow(std::size_t index, const std::shared_ptr<UIForumPostInfo>& post) {
  // An index past the end appends: 9 in a list of 3 becomes 3. Unlike appendRows, this does not
  // look for a post already listed.
  index = std::min(index, list_->items.size());
  list_->items.insert(list_->items.begin() + static_cast<std::ptrdiff_t>(index), plat::Value(post));
  markLoaded();
}

void ForumPostListPage::removeRow(std::size_t index) {
  // An index out of range is ignored, which also covers an empty list.
  if (index < list_->items.size())
    list_->items.erase(list_->items.begin() + static_cast<std::ptrdiff_t>(index));
}

// Updates a row only if its id was asked for and the reply has a counter for it; other rows keep
// their numbers. If A and B were asked and only A came back, B is untouched. The result is true
// once any row was matched, even when its values were the same as before.
bool ForumPostListPage::applyCounters(const CmtIrtObjectCounterList& counters,
                                      const std::vector<std::string>& askedIDs) {
  const std::set<std::string> asked(askedIDs.begin(), askedIDs.end());
  bool changed = false;
  for (const auto& post : posts()) {
    const std::string id = post->postInfo.uuid.value_or("");
    if (!asked.contains(id)) continue;
    const auto counter =
        std::find_if(counters.objectCounterList.begin(), counters.objectCounterList.end(),
                     [&](const CmtIrtObjectCounter& c) { return c.objectUuid.value_or("") == id; });
    if (counter == counters.objectCounterList.end()) continue;
    post->praiseNum = counter->praiseNum;
    post->isPraised = counter->isPraised;
    changed = true;
  }
  return changed;
}

void ForumPostListPage::loadCounters(const std::vector<std::string>& ids) {
  // An empty request or a missing network ends here, and the rows keep the counts they came with.
  if (ids.empty() || !ForumPostProgress::isNetworkAvaible(true)) return;
  std::weak_ptr<ForumPostListPage> weak = plat::shared(this);
  CmtIrtServiceManager::currentManager()->counterService()->getObjectCounterList(
      kBusinessType, kObjectType, ids,
      [weak, ids](const CmtIrtObjectCounterList& counters) {
        const auto page = weak.lock();
        if (!page) return;
        // The list may have changed while the request ran. Matching by id makes that harmless:
        // counters of rows that have left are skipped, and rows added since are not among the ids.
        page->applyCounters(counters, ids);
        page->reloadTable();
      },
      [](const plat::Error&) {});
}
