/*
 * Runs a section's home page: it loads the section record and its posts, feeds them to a table
 * through a chain of cell handlers, and keeps them current from notifications. A pushed page asks
 * for the section first and for posts after the answer; a refresh asks for both at once. A
 * generation number, advanced by each fresh list request, lets late list answers be recognised and
 * dropped. Published and still sending posts share one list, told apart by their type. Callbacks
 * hold the page weakly, so an answer that comes after the page is gone changes nothing on it.
 */
#include "social/forum/section/TeamHomeWithAttentionViewController.h"

#include <algorithm>
#include <chrono>
#include <set>

#include "foundation/ZXULog.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Color.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Shared.h"
#include "social/forum/common/ForumComponentHelper.h"
#include "social/forum/common/ForumPostProgress.h"
#include "social/forum/common/ForumPostResending.h"
#include "social/forum/common/ForumScreenFactory.h"
#include "social/forum/postlist/SectionPostCellHandler.h"
#include "social/forum/postlist/SectionPostSendingCellHandler.h"
#include "social/forum/sdk/ForumServiceManager.h"
#include "social/forum/sdk/ForumTimeCostRecord.h"
#include "social/forum/section/SectionPageInfoCellHandler.h"
#include "social/interaction/CmtIrtServiceManager.h"
#include "uikit/QYVLoadMoreContentView.h"
#include "uikit/QYVPullToRefresh.h"
#include "uikit/QYVToastHud.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCUser.h"

namespace {

using Self = TeamHomeWithAttentionViewController;

// Flags 1 and 3 count as pinned, any other value does not. placementIndex relies on this to find
// where the pinned posts end.
bool isPinned(std::uint32_t flag) {
  return flag == 1 || flag == 3;
}

void beginTiming(const char* label) {
  ForumTimeCostRecord::shareInstance()->beginRecordTimeKey(label);
}

// Callbacks call this before they test whether the page still lives, so a timing that was begun is
// also ended when the page has gone.
void endTiming(const char* label) {
  ForumTimeCostRecord::shareInstance()->endRecordTimeKey(label, "", Self::kWriteThreshold);
}

// Goes through a floating-point duration so that fractions survive: 1.5 becomes 1,500,000,000
// nanoseconds.
std::chrono::nanoseconds seconds(double s) {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<double>(s));
}

// Gives 0 when nobody is signed in, so callers have to treat 0 as no user and not as an id to
// compare.
std::uint64_t signedInUid() {
  const auto current = UCManager::getCurrentUser();
  const auto user = current ? current->user() : nullptr;
  return user ? user->uid() : 0;
}

}  // namespace

TeamHomeWithAttentionViewController::~TeamHomeWithAttentionViewController() {
  plat::NotificationCenter::defaultCenter()->removeObserver(this);
}

// Reads back what shouldLoadMore stored: 1 after a short page, 0 after a full one. It is also 0
// while the table, its load-more control or the expected content view does not exist.
long TeamHomeWithAttentionViewController::loadMoreFlag() const {
  const auto table = contentTableView();
  const auto control = table ? PullToRefresh::loadMoreControl(*table) : nullptr;
  const auto content =
      control ? std::dynamic_pointer_cast<QYVLoadMoreContentView>(control->containView()) : nullptr;
  return content ? content->loadMoreFlag() : 0;
}

// ---- view

void TeamHomeWithAttentionViewController::initContentView() {
  ForumBasePullRefreshTableViewController::initContentView();
  const auto table = contentTableView();
  const plat::Rect bounds = view()->bounds();
  // A page that hides the bottom bar was pushed; one that keeps it gives up kTabBarHeight at the
  // bottom. The same test picks the back button in the header and the way the first load starts.
  const bool hidesBar = hidesBottomBarWhenPushed();
  table->setFrame(
      {0, kHeaderHeight, bounds.width(), bounds.height() - kHeaderHeight - (hidesBar ? 0 : kTabBarHeight)});
  table->setBackgroundColor(plat::Color::clearColor());
  if (auto background =
          ForumComponentHelper::getBgViewImageWithImageKey(kBackgroundImageKey, kTableBackgroundColorKey)) {
    // Placed under the table with the table's frame, so it shows through the table's clear
    // background. The frame must be set on the table first.
    background->setFrame(table->frame());
    view()->insertSubviewBelow(background, table);
  }
  // The table belongs to the page and keeps these actions, so they capture the page weakly to
  // avoid a cycle.
  std::weak_ptr<Self> weak = plat::shared(this);
  QYV_addPullToRefreshWithActionHandler(
      *table,
      [weak](QYVRefreshControl&) {
        if (const auto page = weak.lock()) page->loadData();
      },
      [weak](QYVRefreshControl&) {
        if (const auto page = weak.lock()) page->loadMoreData();
      });

  const auto self = plat::shared(this);
  // The chain is built from its end: page info first, then published posts, then posts being sent.
  // Each link needs its successor at construction, hence the reversed order.
  auto sending = std::make_shared<SectionPostSendingCellHandler>(self, nullptr);
  auto posts = std::make_shared<SectionPostCellHandler>(self, sending);
  // The id is copied into the handlers here, so teamID_ must be set before the view is built; a
  // later change would not reach them.
  sending->sectionInfo().uuid = teamID_;
  posts->sectionInfo().uuid = teamID_;
  setCellHandler(std::make_shared<SectionPageInfoCellHandler>(self, posts));

  // A pushed page shows its own spinner and loads step by step; a page under the tab bar starts
  // with the table's refresh control instead.
  if (hidesBar)
    loadTeamData();
  else
    QYV_beginRefreshing(*table);
}

void TeamHomeWithAttentionViewController::initNavigationHeader() {
  ForumBasePullRefreshTableViewController::initNavigationHeader();
  const auto header = navigationHeader();
  header->setupTitle(teamName_);
  if (hidesBottomBarWhenPushed()) header->setupLeftButtonWithDefaultImage();
  const auto image = ForumComponentHelper::imageNamed(kRightButtonImage);
  header->setupRightButtonNormalStateImage(image, image);
  std::weak_ptr<Self> weak = plat::shared(this);
  header->setupButtonBesideRightButton(ForumComponentHelper::imageNamed(kPencilImage),
                                       ForumComponentHelper::imageNamed(kPencilPressedImage),
                                       [weak](plat::Control& sender) {
                                         if (const auto page = weak.lock()) page->editPost(sender);
                                       });
  // Both buttons stay hidden until applySectionAnswer has a status that lets showButtons reveal
  // them, so nobody can post or open the drawer before the section is known.
  header->rightButton()->setHidden(true);
  header->buttonBesideRight()->setHidden(true);
}

void TeamHomeWithAttentionViewController::viewDidLoad() {
  ForumBasePullRefreshTableViewController::viewDidLoad();
  isNextNavHidden_ = true;
  view()->setBackgroundColor(ForumComponentHelper::colorWithKey(kViewBackgroundColorKey));
  addAllObservers();
}

void TeamHomeWithAttentionViewController::addAllObservers() {
  const auto center = plat::NotificationCenter::defaultCenter();
  const auto self = plat::shared(this);
  std::weak_ptr<Self> weak = self;
  // The outer lambda captures by reference and is used within this call alone. The inner one
  // outlives the call, so it copies the weak pointer and the member pointer; capturing those by
  // reference would leave them dangling.
  const auto on = [&](const char* name, void (Self::*handler)(const plat::Value&)) {
    center->addObserver(self, name, [weak, handler](const plat::Notification& note) {
      if (const auto page = weak.lock()) ((*page).*handler)(note.object);
    });
  };
  on(kAvatarChange, &Self::handleAvatarChange);
  on(kTagsChange, &Self::handlerTagsChange);
  on(kIntroChange, &Self::handleIntroChange);
  on(kRoleChange, &Self::handleRoleChange);
  on(kDeletePost, &Self::handleDeletePost);
  on(kCreatePostSuccess, &Self::handleCreatePost);
  on(kCreatePostFailed, &Self::handleCreatePostFailed);
  on(kSendPostStart, &Self::handleSendPostStart);
  on(kResendPostInfo, &Self::handleResend);
  on(kTopPost, &Self::handleTopPost);
  on(kUnTopPost, &Self::handleUnTopPost);
  on(kFinePost, &Self::handleFinePost);
  on(kUnFinePost, &Self::handleUnFinePost);
  on(kPraiseOrCancel, &Self::handlePraiseOrCancel);
  on(kThreadCreateOrDelete, &Self::handleThreadCreateOrDelete);
  on(kPersonAvatarChange, &Self::handlePersonAvatarChagne);
}

void TeamHomeWithAttentionViewController::viewWillAppear(bool animated) {
  ForumBasePullRefreshTableViewController::viewWillAppear(animated);
  const auto navigation = navigationController();
  // When the page before and the page after both go without the navigation bar, it is hidden
  // already and needs no change. Otherwise it is hidden again, with animation unless this page is
  // alone on the stack and the page before had no bar.
  if (!navigation || (isBeforeNavHidden_ && isNextNavHidden_)) return;
  const bool alone = navigation->viewControllers().size() == 1;
  navigation->setNavigationBarHidden(true, !(alone && isBeforeNavHidden_));
}

void TeamHomeWithAttentionViewController::viewDidAppear(bool animated) {
  ForumBasePullRefreshTableViewController::viewDidAppear(animated);
  // push sets this flag for one trip: viewWillDisappear reads it on the way out and viewWillAppear
  // on the way back. The reset must wait until here, after both, so that a later disappearance
  // without a push does not bring the bar up.
  isNextNavHidden_ = true;
}

void TeamHomeWithAttentionViewController::viewWillDisappear(bool animated) {
  ForumBasePullRefreshTableViewController::viewWillDisappear(animated);
  const auto navigation = navigationController();
  if (!navigation) return;
  const auto page = stackPage();
  // The page may sit inside a container, and then it is the container that gets popped or
  // dismissed. Asking the page alone would miss that.
  const bool leaving = isBeingDismissed() || isMovingFromParentViewController() ||
                       (page && (page->isBeingDismissed() || page->isMovingFromParentViewController()));
  if (leaving) {
    // A back swipe that has just begun and a plain pop end the same way here.
    if (!isBeforeNavHidden_) navigation->setNavigationBarHidden(false, true);
  } else if (!isNextNavHidden_) {
    // The page stays on the stack and the one covering it wants the bar, so the bar is shown at
    // once, without animation.
    navigation->setNavigationBarHidden(false, false);
  }
}

void TeamHomeWithAttentionViewController::drawerControllerWillOpen(BXWDrawerController&) {
  // Touches on the centre page stay off until the drawer has fully closed;
  // drawerControllerDidClose must follow, or the page would remain dead to touch.
  view()->setUserInteractionEnabled(false);
}

void TeamHomeWithAttentionViewController::drawerControllerDidClose(BXWDrawerController&) {
  view()->setUserInteractionEnabled(true);
}

void TeamHomeWithAttentionViewController::leftHeaderButtonClick(plat::Control&) {
  if (const auto navigation = navigationController()) navigation->popViewController(true);
}

void TeamHomeWithAttentionViewController::rightHeaderButtonClick(plat::Control&) {
  if (const auto container = drawer()) container->open();
}

plat::ViewControllerPtr TeamHomeWithAttentionViewController::stackPage() const {
  // Climbs until the parent is a navigation controller or there is none. For navigation, drawer,
  // page it returns the drawer; for a page placed directly on the stack it returns the page
  // itself. The result is what can be compared with topViewController.
  plat::ViewController* page = const_cast<Self*>(this);
  while (page->parentViewController() &&
         !dynamic_cast<plat::NavigationController*>(page->parentViewController()))
    page = page->parentViewController();
  return plat::shared(page);
}

void TeamHomeWithAttentionViewController::scheduleClose(double delay) {
  std::weak_ptr<Self> weak = plat::shared(this);
  // The page's place is examined when the delay ends, not when it starts, since the user may have
  // moved on in between.
  plat::DispatchQueue::main()->after(seconds(delay), [weak] {
    const auto page = weak.lock();
    if (!page) return;
    // A page that has left its stack, or has another page over it, is not closed any more: the
    // back action would pop the other page.
    const auto navigation = page->navigationController();
    if (!navigation || navigation->topViewController() != page->stackPage()) return;
    // The back action takes a sender but does not use it, so an empty control will do.
    plat::Control none;
    page->leftHeaderButtonClick(none);
  });
}

void TeamHomeWithAttentionViewController::push(const plat::ViewControllerPtr& page, bool nextNavHidden) {
  const auto navigation = navigationController();
  // A null page returns before any flag changes, so a screen the factory could not make leaves the
  // bar state as it was.
  if (!page || !navigation) return;
  page->setHidesBottomBarWhenPushed(true);
  // Must be set before the push, because viewWillDisappear decides from it whether the next page
  // gets a navigation bar.
  isNextNavHidden_ = nextNavHidden;
  navigation->pushViewController(page, true);
}

// ---- small helpers

void TeamHomeWithAttentionViewController::reloadTable() {
  if (contentTableView()) contentTableView()->reloadData();
}

void TeamHomeWithAttentionViewController::stopSpinner() {
  if (activityView_) activityView_->stopAnimating();
}

void TeamHomeWithAttentionViewController::endRefreshing() {
  if (contentTableView()) QYV_endRefreshing(*contentTableView());
}

void TeamHomeWithAttentionViewController::endLoadMore() {
  if (contentTableView()) QYV_endLoadMore(*contentTableView());
}

void TeamHomeWithAttentionViewController::showButtons() {
  const auto header = navigationHeader();
  header->rightButton()->setHidden(false);
  header->buttonBesideRight()->setHidden(false);
}

void TeamHomeWithAttentionViewController::toast(const std::string& key) {
  QYVToastHud::instance()->show(true, ForumComponentHelper::localizedString(key), view());
}

plat::Value TeamHomeWithAttentionViewController::sectionData() const {
  // Wraps the shared pointer itself, so handlers see the live record. An empty value means the
  // section has not been loaded.
  return sectionInfo_ ? plat::Value(sectionInfo_) : plat::Value();
}

plat::Value TeamHomeWithAttentionViewController::postsData() const {
  // An empty value means no list has arrived, which differs from a loaded list with no posts in
  // it.
  return scopePostArray_ ? plat::Value(scopePostArray_) : plat::Value();
}

// ---- loading

void TeamHomeWithAttentionViewController::applySectionAnswer(const ForumSectionInfo& section, bool refresh) {
  // The drawer and the header hold this object: it is updated in place, never replaced.
  if (!sectionInfo_)
    sectionInfo_ = ForumSectionInfoObject::with(section);
  else
    sectionInfo_->info = section;
  // The answer's name replaces the one the page was opened with; an answer without a name empties
  // the title.
  teamName_ = section.name.value_or("");
  navigationHeader()->setupTitle(teamName_);
  const std::uint32_t status = section.status;
  // Statuses 1 and 2 show a message, keep the buttons as they are and load no posts. Any other
  // nonzero status shows no message here: status 3 on a first load reveals the buttons, asks for
  // posts and still schedules the close.
  if (status == 1) toast(kNotApprovedKey);
  if (status == 2) toast(kApproveRefusedKey);
  if (status != 1 && status != 2) showButtons();
  if (status != 0) scheduleClose(refresh ? kRefreshCloseDelay : kFirstLoadCloseDelay);
  // A refresh skips this because loadData sends its own post request next to the section request;
  // asking here too would load the list twice.
  if (!refresh && status != 1 && status != 2) loadTeamPostData();
}

void TeamHomeWithAttentionViewController::loadTeamData() {
  activityView_ = std::make_shared<plat::ActivityIndicatorView>(plat::ActivityIndicatorView::Style::Gray);
  activityView_->setFrame(view()->frame());
  view()->addSubview(activityView_);
  activityView_->startAnimating();
  if (!ForumPostProgress::isNetworkAvaible(true)) {
    stopSpinner();
    // The full failure view is for a page with nothing to show; once a list exists, it stays on
    // screen.
    if (!scopePostArray_) showOfflineFailure();
    return;
  }
  beginTiming(kSectionTimingLabel);
  std::weak_ptr<Self> weak = plat::shared(this);
  ForumServiceManager::currentManager()->sectionService()->getSectionInfo(
      teamID_,
      [weak](const ForumSectionInfo& section) {
        endTiming(kSectionTimingLabel);
        const auto page = weak.lock();
        if (!page) return;
        // With status 0 the spinner runs on, because applySectionAnswer starts the post request
        // and that request stops it. With any other status it ends here.
        if (section.status != 0) page->stopSpinner();
        page->applySectionAnswer(section, false);
        page->reloadTable();
      },
      [weak](const plat::Error& error) {
        endTiming(kSectionTimingLabel);
        const auto page = weak.lock();
        if (!page) return;
        page->stopSpinner();
        page->reloadTable();
        ForumComponentHelper::showForumError(error, page->view());
        if (!page->scopePostArray_) page->showLoadFailure(error);
      });
}

std::vector<std::string> TeamHomeWithAttentionViewController::wrapPosts(
    const std::vector<ForumPostInfo>& posts, std::vector<plat::Value>& into) const {
  // Rows are appended to what is already there, so the same method serves a fresh list and a next
  // page. The returned ids follow the order of the posts.
  std::vector<std::string> ids;
  for (const auto& post : posts) {
    auto row = UIForumPostInfo::initUIForumPostInfo(post);
    // The id is read before the row is moved from on the next line. A post without a uuid adds an
    // empty string, so ids and posts keep equal counts.
    ids.push_back(row->postInfo.uuid.value_or(""));
    into.emplace_back(std::move(row));
  }
  return ids;
}

void TeamHomeWithAttentionViewController::loadTeamPostData() {
  if (!ForumPostProgress::isNetworkAvaible(true)) {
    stopSpinner();
    return;
  }
  beginTiming(kPostsTimingLabel);
  // Advancing the generation makes list answers still on their way stale. If this request gets 5
  // and a refresh then takes 6, the answer carrying 5 is dropped.
  const std::uint64_t asked = nextGeneration();
  std::weak_ptr<Self> weak = plat::shared(this);
  ForumServiceManager::currentManager()->postService()->getSectionPostList(
      teamID_, false, kNoUpperBound, kPageSize,
      [weak, asked](const std::vector<ForumPostInfo>& posts) {
        endTiming(kPostsTimingLabel);
        const auto page = weak.lock();
        if (!page || asked != page->generation()) return;
        page->shouldLoadMore(posts.size());
        std::vector<plat::Value> rows;
        // postIDArray_ has to be filled before loadPostPriaseNum, which asks for the counters of
        // exactly these ids.
        page->postIDArray_ = page->wrapPosts(posts, rows);
        page->scopePostArray_ = ForumMutableList::with(std::move(rows));
        page->nowFirstIndex_ = 0;
        page->clearLoadFailure();
        if (!page->postIDArray_.empty()) page->loadPostPriaseNum();
        page->stopSpinner();
        page->reloadTable();
      },
      [weak](const plat::Error& error) {
        endTiming(kPostsTimingLabel);
        const auto page = weak.lock();
        if (!page) return;
        page->stopSpinner();
        page->reloadTable();
        // A failed post request is reported only for a section in status 0. For other statuses the
        // page is already due to close.
        if (page->sectionInfo_ && page->sectionInfo_->info.status == 0) {
          ForumComponentHelper::showForumError(error, page->view());
          if (!page->scopePostArray_) page->showLoadFailure(error);
        }
      });
}

void TeamHomeWithAttentionViewController::loadData() {
  ForumBasePullRefreshTableViewController::loadData();
  if (!ForumPostProgress::isNetworkAvaible(true)) {
    endRefreshing();
    if (!scopePostArray_) showOfflineFailure();
    return;
  }
  std::weak_ptr<Self> weak = plat::shared(this);
  beginTiming(kSectionTimingLabel);
  // The section and post requests run side by side and may answer in either order. Each one ends
  // the refresh control on success and on failure, so neither depends on the other to release it.
  ForumServiceManager::currentManager()->sectionService()->getSectionInfo(
      teamID_,
      [weak](const ForumSectionInfo& section) {
        endTiming(kSectionTimingLabel);
        const auto page = weak.lock();
        if (!page) return;
        page->applySectionAnswer(section, true);
        page->reloadTable();
        page->endRefreshing();
      },
      [weak](const plat::Error& error) {
        endTiming(kSectionTimingLabel);
        const auto page = weak.lock();
        if (!page) return;
        ForumComponentHelper::showForumError(error, page->view());
        if (!page->scopePostArray_) page->showLoadFailure(error);
        page->endRefreshing();
      });

  // Sending posts marked as deleted must go before the new list is put together, or the answer
  // below would place them at the head again.
  std::erase_if(onSendingPostArr_, [](const auto& post) { return post->hasDeleted; });

  beginTiming(kPostsTimingLabel);
  // This also invalidates a next page still on its way, which would otherwise be appended to a
  // list it does not follow.
  const std::uint64_t asked = nextGeneration();
  ForumServiceManager::currentManager()->postService()->getSectionPostList(
      teamID_, false, kNoUpperBound, kPageSize,
      [weak, asked](const std::vector<ForumPostInfo>& posts) {
        endTiming(kPostsTimingLabel);
        const auto page = weak.lock();
        if (!page) return;
        if (asked != page->generation()) {
          // A stale answer brings no rows, but the control still has to be released.
          page->endRefreshing();
          return;
        }
        page->shouldLoadMore(posts.size());
        std::vector<plat::Value> rows;
        // The ids are collected before sending posts join the rows, so counters are requested for
        // published posts alone. With A and B being sent and 1 and 2 from the server, the rows
        // become B, A, 1, 2.
        page->postIDArray_ = page->wrapPosts(posts, rows);
        // Oldest first, each to the head: the post started last shows first.
        for (const auto& sending : page->onSendingPostArr_)
          rows.insert(rows.begin(), plat::Value(sending));
        page->scopePostArray_ = ForumMutableList::with(std::move(rows));
        page->nowFirstIndex_ = 0;
        page->clearLoadFailure();
        if (!page->postIDArray_.empty()) page->loadPostPriaseNum();
        page->reloadTable();
        page->endRefreshing();
      },
      [weak](const plat::Error& error) {
        endTiming(kPostsTimingLabel);
        const auto page = weak.lock();
        if (!page) return;
        // If this failure comes before the first section answer there is no record yet, and
        // nothing is shown here; the section request reports its own error.
        if (page->sectionInfo_ && page->sectionInfo_->info.status == 0) {
          ForumComponentHelper::showForumError(error, page->view());
          if (!page->scopePostArray_) page->showLoadFailure(error);
        }
        page->endRefreshing();
      });
}

void TeamHomeWithAttentionViewController::loadMoreData() {
  ForumBasePullRefreshTableViewController::loadMoreData();
  // A list shorter than one page has nothing after it, so no request is made. The control is ended
  // even then, or it would keep spinning.
  if (!ForumPostProgress::isNetworkAvaible(true) || !scopePostArray_ ||
      scopePostArray_->items.size() < kPageSize) {
    endLoadMore();
    return;
  }
  // The next page starts from minActiveAt of the last published post. The search runs from the end
  // and passes over sending rows, which do not convert to UIForumPostInfo; a list without any
  // published post leaves the key at 0.
  std::int64_t key = 0;
  for (auto it = scopePostArray_->items.rbegin(); it != scopePostArray_->items.rend(); ++it)
    if (const auto post = it->as<UIForumPostInfo>()) {
      key = post->minActiveAt;
      break;
    }
  beginTiming(kPostsTimingLabel);
  // The generation is read but not advanced: loading more must not cancel a refresh, while a
  // refresh must cancel this.
  const std::uint64_t asked = generation();
  std::weak_ptr<Self> weak = plat::shared(this);
  // The key is held at 0 or above before the cast, since a negative one would wrap: -1 would turn
  // into 18446744073709551615.
  ForumServiceManager::currentManager()->postService()->getSectionPostList(
      teamID_, false, static_cast<std::uint64_t>(std::max<std::int64_t>(key, 0)), kPageSize,
      [weak, asked](const std::vector<ForumPostInfo>& posts) {
        endTiming(kPostsTimingLabel);
        const auto page = weak.lock();
        if (!page) return;
        // A refresh since has replaced the list this page would follow.
        if (asked != page->generation() || !page->scopePostArray_) {
          page->endLoadMore();
          return;
        }
        page->shouldLoadMore(posts.size());
        // Must be read before wrapPosts appends. With 20 rows present the new page begins at index
        // 20.
        page->nowFirstIndex_ = page->scopePostArray_->items.size();
        // The new rows go into the existing list object, while postIDArray_ is replaced and now
        // names the new page alone.
        page->postIDArray_ = page->wrapPosts(posts, page->scopePostArray_->items);
        if (!page->postIDArray_.empty()) page->loadPostPriaseNum();
        page->reloadTable();
        page->endLoadMore();
      },
      [weak](const plat::Error& error) {
        endTiming(kPostsTimingLabel);
        const auto page = weak.lock();
        if (!page) return;
        ForumComponentHelper::showForumError(error, page->view());
        page->endLoadMore();
      });
}

// A page shorter than kPageSize marks the end with 1. A last page that happens to be exactly full
// gives 0, so one more request follows, and its empty answer sets the 1.
void TeamHomeWithAttentionViewController::shouldLoadMore(std::size_t received) {
  const auto table = contentTableView();
  const auto control = table ? PullToRefresh::loadMoreControl(*table) : nullptr;
  if (const auto content =
          control ? std::dynamic_pointer_cast<QYVLoadMoreContentView>(control->containView()) : nullptr)
    content->setLoadMoreFlag(received < kPageSize ? 1 : 0);
}

void TeamHomeWithAttentionViewController::loadPostPriaseNum() {
  if (!ForumPostProgress::isNetworkAvaible(true)) {
    stopSpinner();
    return;
  }
  // A copy, because a next page or a refresh may replace postIDArray_ before the counters arrive.
  // No generation is checked here: applyCounters matches by id, so a late answer still finds the
  // right posts.
  const std::vector<std::string> ids = postIDArray_;
  std::weak_ptr<Self> weak = plat::shared(this);
  CmtIrtServiceManager::currentManager()->counterService()->getObjectCounterList(
      kBusinessType, kObjectType, ids,
      [weak, ids](const CmtIrtObjectCounterList& counters) {
        const auto page = weak.lock();
        if (!page) return;
        page->applyCounters(counters, ids);
        page->stopSpinner();
        page->reloadTable();
      },
      [weak](const plat::Error&) {
        // Failed counters are not reported; the posts stay on screen with the numbers they have.
        if (const auto page = weak.lock()) page->stopSpinner();
      });
}

void TeamHomeWithAttentionViewController::applyCounters(const CmtIrtObjectCounterList& counters,
                                                        const std::vector<std::string>& askedIDs) {
  // Each answer goes to the posts it was asked for, wherever they now stand: a next page
  // appended before the answer came must not take it, nor hide it from the earlier page.
  const std::set<std::string> asked(askedIDs.begin(), askedIDs.end());
  if (scopePostArray_)
    for (const auto& item : scopePostArray_->items) {
      const auto post = item.as<UIForumPostInfo>();
      // Rows still being sent have no counters and are passed over.
      if (!post) continue;
      const std::string id = post->postInfo.uuid.value_or("");
      if (!asked.contains(id)) continue;
      const auto counter =
          std::find_if(counters.objectCounterList.begin(), counters.objectCounterList.end(),
                       [&](const CmtIrtObjectCounter& c) { return c.objectUuid.value_or("") == id; });
      // A post the answer leaves out keeps its present count and praise state instead of dropping
      // to zero.
      if (counter == counters.objectCounterList.end()) continue;
      post->praiseNum = counter->praiseNum;
      post->isPraised = counter->isPraised;
    }
  // Moves the mark past the last row now that the counters have been applied.
  nowFirstIndex_ = scopePostArray_ ? scopePostArray_->items.size() : 0;
}

// ---- table

long TeamHomeWithAttentionViewController::numberOfSections(plat::TableView&) {
  // Nothing is shown without the section record, even if the posts arrive first during a refresh.
  // With the record there is the info section, and with a list the posts section as well.
  if (!sectionInfo_) return 0;
  return scopePostArray_ ? 2 : 1;
}

long TeamHomeWithAttentionViewController::numberOfRows(plat::TableView& table, long section) {
  return cellHandler() ? cellHandler()->numberOfRowsInSection(table, section, postsData()) : 0;
}

std::optional<double> TeamHomeWithAttentionViewController::heightForRow(plat::TableView& table,
                                                                        plat::IndexPath indexPath) {
  if (!cellHandler()) return std::nullopt;
  // The post list is passed for every section here, section 0 included, whereas cellForRow gives
  // section 0 the section record. A handler that computes the height of section 0 cannot count on
  // that record.
  return cellHandler()->heightForRowAtIndexPath(table, indexPath, postsData());
}

plat::TableViewCellPtr TeamHomeWithAttentionViewController::cellForRow(plat::TableView& table,
                                                                       plat::IndexPath indexPath) {
  // Without a handler chain the base class supplies the cell.
  if (!cellHandler()) return ForumBasePullRefreshTableViewController::cellForRow(table, indexPath);
  return cellHandler()->cellForRowAtIndexPath(table, indexPath,
                                              indexPath.section == 0 ? sectionData() : postsData());
}

plat::ViewPtr TeamHomeWithAttentionViewController::viewForFooter(plat::TableView& table, long section) {
  if (!sectionInfo_ || !cellHandler()) return nullptr;
  return cellHandler()->viewForFooterInSection(table, section, sectionData());
}

std::optional<double> TeamHomeWithAttentionViewController::heightForFooter(plat::TableView& table,
                                                                           long section) {
  if (!sectionInfo_ || !cellHandler()) return 0.0;
  return cellHandler()->heightForFooterInSection(table, section, sectionData());
}

void TeamHomeWithAttentionViewController::didSelectRow(plat::TableView& table, plat::IndexPath indexPath) {
  table.deselectRow(indexPath, true);
  if (indexPath.section == 0) {
    // The info page opens for a loaded section in status 0 and for no other.
    if (!sectionInfo_ || sectionInfo_->info.status != 0) return;
    push(ForumScreenFactory::create(
             kInfoPageClass, plat::Value::dictionary({{"teamId", teamID_}, {"sectionName", teamName_}})),
         false);
    return;
  }
  // The negative test comes before the conversion to size_t, which would turn -1 into a huge
  // index. The bound is tested against the present list, as a notification may have shortened it.
  if (!scopePostArray_ || indexPath.row < 0 || std::size_t(indexPath.row) >= scopePostArray_->items.size())
    return;
  const auto post = scopePostArray_->items[std::size_t(indexPath.row)].as<UIForumPostInfo>();
  if (!post) return;  // a post still being sent leads nowhere
  // The detail page gets the section as a written-out dictionary, not the shared record, or an
  // empty value when none is loaded.
  push(ForumScreenFactory::create(
           kDetailPageClass,
           plat::Value::dictionary(
               {{"postInfo", plat::Value(post)},
                {"postId", post->postInfo.uuid.value_or("")},
                {"isFromSection", true},
                {"isFromeSection", true},
                {"sectionId", teamID_},
                {"sectionInfo",
                 sectionInfo_ ? ForumSectionInfo::fields().write(sectionInfo_->info) : plat::Value()}})),
       true);
}

// ---- posting

void TeamHomeWithAttentionViewController::editPost(plat::Control&) {
  createButtonClick();
}

void TeamHomeWithAttentionViewController::createButtonClick() {
  // Members waiting for approval get a text of their own; everyone else who may not post gets the
  // general one. Without a section record there is nothing to check and the editor opens.
  if (sectionInfo_ && ForumComponentHelper::isPostAddForbid(sectionInfo_->info.forbidOperArray)) {
    const bool waiting = sectionInfo_->info.role == ForumSectionRoleWaiting;
    auto alert = std::make_shared<plat::AlertView>(
        "", ForumComponentHelper::localizedString(waiting ? kPostAwaitingApprovalKey : kPostForbiddenKey),
        ForumComponentHelper::localizedString(kGetTipKey));
    alert->setDelegate(std::static_pointer_cast<plat::AlertViewDelegate>(plat::shared(this)));
    alert->show();
    return;
  }
  push(ForumScreenFactory::create(
           kEditorPageClass, plat::Value::dictionary({{"sectionId", teamID_}, {"sectionName", teamName_}})),
       false);
}

// ---- follow

void TeamHomeWithAttentionViewController::updateSectionInfo(std::uint32_t role) {
  // The record is shared with the drawer, so writing the role in place is enough for the drawer to
  // read it at its next draw.
  if (sectionInfo_) sectionInfo_->info.role = role;
  reloadTable();
}

void TeamHomeWithAttentionViewController::cancelFollow(const std::string& sectionId, Success success,
                                                       Failure failure) {
  // Offline, neither callback is called, so a caller must not wait for one to clear its own state.
  if (!ForumPostProgress::isNetworkAvaible(true)) return;
  beginTiming(kUnfollowTimingLabel);
  std::weak_ptr<Self> weak = plat::shared(this);
  ForumServiceManager::currentManager()->followService()->unFollowSection(
      sectionId,
      [weak, sectionId, success](const plat::Value&) {
        endTiming(kUnfollowTimingLabel);
        const auto page = weak.lock();
        if (!page) return;
        // The role changes before the notification goes out and before the caller's success runs,
        // so both find the new role in the record.
        if (page->sectionInfo_) page->sectionInfo_->info.role = ForumSectionRoleNoMember;
        plat::NotificationCenter::defaultCenter()->post(kCancelFollowSection, plat::Value(sectionId));
        page->reloadTable();
        page->toast(kUnfollowSuccessKey);
        if (success) success(true);
      },
      [weak, failure](const plat::Error& error) {
        endTiming(kUnfollowTimingLabel);
        // The failure is handed to the caller without a message here. If the page has gone, the
        // caller hears nothing, on success as well as on failure.
        if (!weak.lock()) return;
        if (failure) failure(error);
      });
}

// ---- live updates

std::optional<std::size_t> TeamHomeWithAttentionViewController::indexOfPost(const std::string& postID) const {
  if (!scopePostArray_) return std::nullopt;
  // Sending rows do not convert and are skipped. A published post without a uuid compares as an
  // empty string, which is why matchOf turns away changes that carry no uuid.
  for (std::size_t i = 0; i < scopePostArray_->items.size(); ++i)
    if (const auto post = scopePostArray_->items[i].as<UIForumPostInfo>();
        post && post->postInfo.uuid.value_or("") == postID)
      return i;
  return std::nullopt;
}

std::shared_ptr<UIForumPostInfo> TeamHomeWithAttentionViewController::matchOf(const plat::Value& object,
                                                                              std::size_t* index) const {
  const auto changed = object.as<UIForumPostInfo>();
  if (!changed || !changed->postInfo.uuid) return nullptr;
  const auto found = indexOfPost(*changed->postInfo.uuid);
  if (!found) return nullptr;
  // The index is written only on a match, so callers must test the returned post before they use
  // it.
  if (index) *index = *found;
  // Returns the page's own row, not the object from the notification; handlers copy into it just
  // the fields that changed.
  return scopePostArray_->items[*found].as<UIForumPostInfo>();
}

std::size_t TeamHomeWithAttentionViewController::placementIndex() const {
  // Needs a list: callers test scopePostArray_ first. Sending rows are stepped over, so for
  // sending, flag 1, flag 3, flag 0 the result is 3. When no unpinned post exists the result is
  // the end of the list.
  const auto& items = scopePostArray_->items;
  for (std::size_t i = 0; i < items.size(); ++i)
    if (const auto post = items[i].as<UIForumPostInfo>(); post && !isPinned(post->postInfo.flag)) return i;
  return items.size();
}

bool TeamHomeWithAttentionViewController::isOwnSection(const UIForumSendingPostInfo& post) const {
  // Posting notifications reach every open section page, so each handler uses this to ignore posts
  // of other sections.
  return post.sectionId == teamID_;
}

void TeamHomeWithAttentionViewController::removeSending(const std::shared_ptr<UIForumSendingPostInfo>& post) {
  // The match is by object, not by content. The post must not be null: published rows convert to
  // null as well, so a null here would erase all of them. Callers check this before they call.
  if (scopePostArray_)
    std::erase_if(scopePostArray_->items,
                  [&](const plat::Value& item) { return item.as<UIForumSendingPostInfo>() == post; });
  // Callers pass a pointer they hold themselves; a reference into onSendingPostArr_ could change
  // while erase shifts the elements.
  std::erase(onSendingPostArr_, post);
}

void TeamHomeWithAttentionViewController::handleAvatarChange(const plat::Value& object) {
  const auto changed = ForumSectionInfoObject::from(object);
  // Another section's page may be open above this one: only this section's change applies.
  if (changed && sectionInfo_ && changed->info.uuid.value_or("") == teamID_)
    sectionInfo_->info.imageID = changed->info.imageID;
  reloadTable();
}

void TeamHomeWithAttentionViewController::handlerTagsChange(const plat::Value& object) {
  const auto changed = ForumSectionInfoObject::from(object);
  if (changed && sectionInfo_ && changed->info.uuid.value_or("") == teamID_) {
    // Both tag lists are copied together so that they keep describing the same set of tags.
    sectionInfo_->info.tagList = changed->info.tagList;
    sectionInfo_->info.tagInfoList = changed->info.tagInfoList;
  }
  reloadTable();
}

void TeamHomeWithAttentionViewController::handleIntroChange(const plat::Value& object) {
  const auto changed = ForumSectionInfoObject::from(object);
  if (changed && sectionInfo_ && changed->info.uuid.value_or("") == teamID_)
    sectionInfo_->info.intro = changed->info.intro;
  reloadTable();
}

void TeamHomeWithAttentionViewController::handleRoleChange(const plat::Value& object) {
  if (!sectionInfo_ || !object.isDictionary()) return;
  const plat::Value& section = object["section_id"];
  // The role belongs to one user in one section, so both ids must match before it is taken over.
  if (!section.isString() || section.stringValue() != sectionInfo_->info.uuid.value_or("")) return;
  const std::uint64_t uid = signedInUid();
  // Uid 0 is refused first; otherwise a notification with user_id 0 would match while nobody is
  // signed in.
  if (uid == 0 || object["user_id"].unsignedLongLongValue() != uid) return;
  sectionInfo_->info.role = static_cast<std::int64_t>(object["role"].unsignedLongLongValue());
  reloadTable();
}

void TeamHomeWithAttentionViewController::handlePersonAvatarChagne(const plat::Value&) {
  reloadTable();
}

void TeamHomeWithAttentionViewController::handleDeletePost(const plat::Value& object) {
  // This notification carries the bare post id as a string, unlike those that carry a post object.
  if (!object.isString()) return;
  const auto index = indexOfPost(object.stringValue());
  if (!index) return;
  // indexOfPost finds nothing without a list, so an index in hand proves that the list exists.
  scopePostArray_->items.erase(scopePostArray_->items.begin() + static_cast<std::ptrdiff_t>(*index));
  reloadTable();
}

void TeamHomeWithAttentionViewController::handleSendPostStart(const plat::Value& object) {
  const auto post = object.as<UIForumSendingPostInfo>();
  if (!post || !isOwnSection(*post)) return;
  // A post started again is shown once, at the head.
  removeSending(post);
  // The post is remembered even when no list has arrived, and the next refresh merges it in.
  // Starting A and then B leaves A, B in this array and B, A in the table, the order loadData also
  // produces.
  onSendingPostArr_.push_back(post);
  if (scopePostArray_) scopePostArray_->items.insert(scopePostArray_->items.begin(), plat::Value(post));
  reloadTable();
}

void TeamHomeWithAttentionViewController::handleCreatePost(const plat::Value& object) {
  const auto sending = object["sending"].as<UIForumSendingPostInfo>();
  if (!sending || !isOwnSection(*sending)) return;
  std::weak_ptr<Self> weak = plat::shared(this);
  // The message is shown in a later turn of the main queue, after this handler has updated the
  // table.
  plat::DispatchQueue::main()->async([weak] {
    if (const auto page = weak.lock()) page->toast(kPostSentKey);
  });
  std::optional<ForumPostInfo> created = forum_model::fromJSON<ForumPostInfo>(object["result"]);
  // The sending row must be gone before the place of the new post is worked out, or it would shift
  // the index and the post would show twice. It is removed even if the result cannot be read.
  removeSending(sending);
  if (created) {
    auto row = UIForumPostInfo::initUIForumPostInfo(*created);
    // The missing list is tested first because placementIndex dereferences it. Otherwise the post
    // goes right below the pinned ones: with flags 1, 3, 0 it is inserted at index 2.
    if (!scopePostArray_ || scopePostArray_->items.empty())
      scopePostArray_ = ForumMutableList::with({plat::Value(row)});
    else
      scopePostArray_->items.insert(
          scopePostArray_->items.begin() + static_cast<std::ptrdiff_t>(placementIndex()), plat::Value(row));
  } else {
    ZXU_LOG_WARN("组件:论坛, 发帖成功但无法读取新帖");
  }
  reloadTable();
}

void TeamHomeWithAttentionViewController::handleCreatePostFailed(const plat::Value& object) {
  const auto sending = object["sending"].as<UIForumSendingPostInfo>();
  if (!sending || !isOwnSection(*sending)) return;
  // The flag is set on the object the table row holds, so the post stays in the list as failed,
  // and handleResend will accept it.
  sending->isFailed = true;
  const std::string message =
      object["errorMsg"].isString() ? object["errorMsg"].stringValue() : std::string();
  std::weak_ptr<Self> weak = plat::shared(this);
  // The text is copied into the closure, since the notification's value may be gone when the
  // closure runs.
  plat::DispatchQueue::main()->async([weak, message] {
    if (const auto page = weak.lock()) QYVToastHud::instance()->show(true, message, page->view());
  });
  reloadTable();
}

void TeamHomeWithAttentionViewController::handleResend(const plat::Value& object) {
  if (!ForumPostProgress::isNetworkAvaible(true)) return;
  const auto post = object.as<UIForumSendingPostInfo>();
  // Another home page of the section may have taken it already: it is sent once, by the first
  // page that finds it failed, and comes back to every page with its new start.
  if (!post || !isOwnSection(*post) || !post->isFailed) return;
  auto editor = ForumScreenFactory::create(
      kEditorPageClass, plat::Value::dictionary({{"sectionId", teamID_}, {"sectionName", teamName_}}));
  // The editor is used for its sending ability and is not pushed on the stack. It is checked
  // before the row is removed, so the failed post stays visible when it cannot be sent again.
  const auto resending = std::dynamic_pointer_cast<ForumPostResending>(editor);
  if (!resending) {
    ZXU_LOG_ERROR("组件:论坛, 没有可以重发帖子的编辑页");
    return;
  }
  removeSending(post);
  reloadTable();
  // The content is filled in before the sending starts, and the failed mark is cleared before
  // both. The new start comes back through handleSendPostStart, which puts the row at the head
  // again.
  post->isFailed = false;
  resending->fillPostContentForResend(post->imageArr, post->contentText);
  resending->resendPost(post);
}

void TeamHomeWithAttentionViewController::handleTopPost(const plat::Value& object) {
  std::size_t index = 0;
  if (const auto post = matchOf(object, &index)) {
    // The whole flag is taken from the notification. The post then moves to index 0, ahead of
    // other pinned posts and of posts being sent.
    post->postInfo.flag = object.as<UIForumPostInfo>()->postInfo.flag;
    scopePostArray_->items.erase(scopePostArray_->items.begin() + static_cast<std::ptrdiff_t>(index));
    scopePostArray_->items.insert(scopePostArray_->items.begin(), plat::Value(post));
  }
  reloadTable();
}

void TeamHomeWithAttentionViewController::handleUnTopPost(const plat::Value& object) {
  std::size_t index = 0;
  const auto post = matchOf(object, &index);
  if (!post) return;
  post->postInfo.flag = object.as<UIForumPostInfo>()->postInfo.flag;
  // The post is taken out before placementIndex runs, or the search could stop at the post itself.
  // With A and C pinned, D unpinned and B just released from A, B, C, D, the rest is A, C, D, the
  // index is 2 and the result is A, C, B, D.
  scopePostArray_->items.erase(scopePostArray_->items.begin() + static_cast<std::ptrdiff_t>(index));
  scopePostArray_->items.insert(
      scopePostArray_->items.begin() + static_cast<std::ptrdiff_t>(placementIndex()), plat::Value(post));
  reloadTable();
}

void TeamHomeWithAttentionViewController::handleFinePost(const plat::Value& object) {
  // Only the flag changes; the post keeps its place in the list.
  if (const auto post = matchOf(object)) post->postInfo.flag = object.as<UIForumPostInfo>()->postInfo.flag;
  reloadTable();
}

void TeamHomeWithAttentionViewController::handleUnFinePost(const plat::Value& object) {
  // The notification's flag already holds the new state, so setting and clearing are the same
  // copy.
  handleFinePost(object);
}

void TeamHomeWithAttentionViewController::handlePraiseOrCancel(const plat::Value& object) {
  const auto post = matchOf(object);
  if (!post) return;
  const auto changed = object.as<UIForumPostInfo>();
  // State and count are copied, not counted up or down, so a notification that arrives twice does
  // no harm.
  post->isPraised = changed->isPraised;
  post->praiseNum = changed->praiseNum;
  reloadTable();
}

void TeamHomeWithAttentionViewController::handleThreadCreateOrDelete(const plat::Value& object) {
  const auto post = matchOf(object);
  if (!post) return;
  // The comment count is likewise taken over as a total, which covers a created and a deleted
  // comment alike.
  post->postInfo.commentNum = object.as<UIForumPostInfo>()->postInfo.commentNum;
  reloadTable();
}
