/*
 * Shows a section's followers page by page and lets a tap either pick a member or change that
 * member's role. The pull control starts loadData, which asks for the section and its first
 * members in two independent requests; the load-more control runs loadMoreData, which appends to
 * memberList_. The table callbacks read only memberList_, so each reply updates the list first and
 * then reloads the table. A tap with a live delegate reports the member and closes the page;
 * otherwise it is copied to sectionUserInfo_, which the action sheet's callback and changeRole
 * read later. Replies hold the page weakly and do nothing to it once it is gone.
 */
#include "social/forum/sectionsearch/SectionMemberListViewController.h"

#include "platform/net/URLError.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Color.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Shared.h"
#include "social/forum/common/ForumBaseTableViewController.h"
#include "social/forum/common/ForumComponentHelper.h"
#include "social/forum/common/ForumPostProgress.h"
#include "social/forum/sdk/ForumServiceManager.h"
#include "social/forum/sdk/ForumTimeCostRecord.h"
#include "social/forum/sectionsearch/SectionMemberListCell.h"
#include "uikit/QYVLoadFailureView.h"
#include "uikit/QYVLoadMoreContentView.h"
#include "uikit/QYVNavigationExtensions.h"
#include "uikit/QYVPullToRefresh.h"
#include "uikit/QYVToastHud.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCUser.h"

namespace {

constexpr std::uint64_t kTimingThreshold = 1000;
constexpr const char* kViewBackgroundKey = "forum_base_view_background_color";
constexpr const char* kBgImageKey = "social_forum_bg_image";
constexpr const char* kBgColorKey = "forum_contenttableview_background_color";

void begin(const char* label) {
  ForumTimeCostRecord::shareInstance()->beginRecordTimeKey(label);
}
// Closes the record that begin() opened under the same label, so the success and the failure path
// of a request both have to call it.
void end(const char* label) {
  ForumTimeCostRecord::shareInstance()->endRecordTimeKey(label, "", kTimingThreshold);
}

// Returns 0 when there is no current user or it has no user object, so callers need no null check
// of their own.
std::uint64_t signedInUid() {
  const auto current = UCManager::getCurrentUser();
  const auto user = current ? current->user() : nullptr;
  return user ? user->uid() : 0;
}

}  // namespace

SectionMemberListViewController::SectionMemberListViewController() = default;

// Only the section's id is known here. The rest of sectionInfo_, the viewer's role included, is
// filled in by the getSectionInfo reply in loadData.
std::shared_ptr<SectionMemberListViewController> SectionMemberListViewController::withArguments(
    const plat::Value& arguments) {
  auto page = std::make_shared<SectionMemberListViewController>();
  page->sectionInfo_.uuid = arguments["sectionId"].stringValue();
  page->isBeforeNavHide_ = arguments["isBeforeNavHide"].boolValue();
  page->isNeedAt_ = arguments["isNeedAt"].boolValue();
  return page;
}

// Each link may be absent: the table before viewDidLoad, the control, or a content view of another
// type. Any gap reads as 0, the same value as after a full page.
long long SectionMemberListViewController::loadMoreFlag() const {
  const auto control = contentTableView_ ? PullToRefresh::loadMoreControl(*contentTableView_) : nullptr;
  const auto content =
      control ? std::dynamic_pointer_cast<QYVLoadMoreContentView>(control->containView()) : nullptr;
  return content ? content->loadMoreFlag() : 0;
}

void SectionMemberListViewController::viewDidLoad() {
  plat::ViewController::viewDidLoad();
  setExtendedLayoutIncludesOpaqueBars(true);
  setAutomaticallyAdjustsScrollViewInsets(false);
  view()->setBackgroundColor(ForumComponentHelper::colorWithKey(kViewBackgroundKey));

  // The table keeps the pull handlers and the page owns the table, so a strong capture would form
  // a cycle that keeps both alive.
  std::weak_ptr<SectionMemberListViewController> weak = plat::shared(this);
  if (const auto navigation = navigationController()) {
    navigation->setNavigationBarHidden(false, false);
    setTitle(ForumComponentHelper::localizedString(kTitleKey));
    qyv_setLeftBarButtonItemWithImage(*this, ForumComponentHelper::imageNamed(kBackImage),
                                      ForumComponentHelper::imageNamed(kBackPressedImage), [weak] {
                                        if (const auto page = weak.lock()) page->leftHeaderButtonClick();
                                      });
  }

  const plat::Rect bounds = view()->bounds();
  // The table starts below the top 64 points and takes the rest: a view 667 high gives a table 603
  // high.
  contentTableView_ = std::make_shared<plat::TableView>(
      plat::Rect{0, kTopHeight, bounds.width(), bounds.height() - kTopHeight}, plat::TableView::Style::Plain);
  contentTableView_->setBackgroundColor(plat::Color::clearColor());
  contentTableView_->setSeparatorStyle(plat::TableView::SeparatorStyle::None);
  contentTableView_->setAutoresizingMask(plat::kFlexibleWidth | plat::kFlexibleHeight);
  contentTableView_->setDataSource(std::static_pointer_cast<plat::TableViewDataSource>(plat::shared(this)));
  contentTableView_->setDelegate(std::static_pointer_cast<plat::TableViewDelegate>(plat::shared(this)));
  view()->addSubview(contentTableView_);
  // The background is a sibling under the table with the same frame; it shows through because the
  // table's own background is clear.
  if (auto background = ForumComponentHelper::getBgViewImageWithImageKey(kBgImageKey, kBgColorKey)) {
    background->setFrame(contentTableView_->frame());
    view()->insertSubviewBelow(background, contentTableView_);
  }

  QYV_addPullToRefreshWithActionHandler(
      *contentTableView_,
      [weak](QYVRefreshControl&) {
        if (const auto page = weak.lock()) page->loadData();
      },
      [weak](QYVRefreshControl&) {
        if (const auto page = weak.lock()) page->loadMoreData();
      });
  // The first load goes through the pull control instead of a direct loadData call, so the
  // handlers must be attached before this line.
  QYV_beginRefreshing(*contentTableView_);
}

void SectionMemberListViewController::viewWillDisappear(bool animated) {
  plat::ViewController::viewWillDisappear(animated);
  // The bar is hidden again only when the page is leaving for good. A page pushed on top of this
  // one also triggers this method, but then neither condition holds and the bar stays.
  if (!isBeforeNavHide_ || !(isBeingDismissed() || isMovingFromParentViewController())) return;
  if (const auto navigation = navigationController()) navigation->setNavigationBarHidden(true, true);
}

void SectionMemberListViewController::leftHeaderButtonClick() {
  if (const auto navigation = navigationController()) navigation->popViewController(true);
}

void SectionMemberListViewController::endRefreshing() {
  if (contentTableView_) QYV_endRefreshing(*contentTableView_);
}

void SectionMemberListViewController::endLoadMore() {
  if (contentTableView_) QYV_endLoadMore(*contentTableView_);
}

// A page shorter than kPageSize is taken as the last one: 20 members set the flag to 0, while 7 or
// none set it to 1.
void SectionMemberListViewController::shouldLoadMore(std::size_t count) {
  const auto control = contentTableView_ ? PullToRefresh::loadMoreControl(*contentTableView_) : nullptr;
  if (const auto content =
          control ? std::dynamic_pointer_cast<QYVLoadMoreContentView>(control->containView()) : nullptr)
    content->setLoadMoreFlag(count < kPageSize ? 1 : 0);
}

void SectionMemberListViewController::showLoadFailure(const plat::Error& error) {
  // With rows on screen a failed refresh leaves them in place; the failure view is for a missing
  // or empty list only.
  if (!contentTableView_ || (memberList_ && !memberList_->empty())) return;
  const std::weak_ptr<plat::TableView> weak = contentTableView_;
  ForumBaseTableViewController::showLoadFailureIn(*contentTableView_, error, [weak] {
    if (const auto table = weak.lock()) QYV_beginRefreshing(*table);
  });
}

void SectionMemberListViewController::loadData() {
  if (!ForumPostProgress::isNetworkAvaible(true)) {
    // The pull control is already spinning when this runs, so the offline path has to stop it too.
    endRefreshing();
    showLoadFailure(plat::makeURLError(plat::kURLErrorNotConnectedToInternet, ""));
    return;
  }
  const auto manager = ForumServiceManager::currentManager();
  // Both requests use this copy, because the first one's reply replaces sectionInfo_ as a whole.
  const std::string sectionId = sectionInfo_.uuid.value_or("");
  std::weak_ptr<SectionMemberListViewController> weak = plat::shared(this);

  begin(kSectionTiming);
  manager->sectionService()->getSectionInfo(
      sectionId,
      [weak](const ForumSectionInfo& section) {
        // didSelectRow checks the role that arrives here, so role changes depend on this reply and
        // not on the member list. If the request fails, the earlier sectionInfo_ stays.
        if (const auto page = weak.lock()) page->sectionInfo_ = section;
        end(kSectionTiming);
      },
      [](const plat::Error&) { end(kSectionTiming); });

  begin(kMembersTiming);
  manager->followService()->getSectionMemberList(
      sectionId, false, 0, kPageSize,
      [weak](const std::vector<ForumSectionUserInfo>& members) {
        end(kMembersTiming);
        const auto page = weak.lock();
        if (!page) return;
        // The list is replaced, so a refresh also drops the pages added by loadMoreData, and
        // paging continues from the new size.
        page->memberList_ = members;
        QYVLoadFailureView::removeFrom(*page->contentTableView_);
        page->shouldLoadMore(members.size());
        page->contentTableView_->reloadData();
        page->endRefreshing();
      },
      [weak](const plat::Error& error) {
        end(kMembersTiming);
        const auto page = weak.lock();
        if (!page) return;
        page->endRefreshing();
        ForumComponentHelper::showForumError(error, page->view());
        page->showLoadFailure(error);
      });
}

void SectionMemberListViewController::loadMoreData() {
  const std::size_t held = memberList_ ? memberList_->size() : 0;
  // Fewer than 20 held members means the first page is missing or came back short, so there is no
  // next page to ask for. The control still has to be stopped.
  if (!ForumPostProgress::isNetworkAvaible(true) || held < kPageSize) {
    endLoadMore();
    return;
  }
  std::weak_ptr<SectionMemberListViewController> weak = plat::shared(this);
  begin(kMembersTiming);
  // Pages count from 0 and loadData takes page 0, so the next page follows from the size held: 20
  // members ask for page 1, 40 for page 2.
  ForumServiceManager::currentManager()->followService()->getSectionMemberList(
      sectionInfo_.uuid.value_or(""), false, static_cast<std::uint32_t>(held / kPageSize), kPageSize,
      [weak](const std::vector<ForumSectionUserInfo>& members) {
        if (const auto page = weak.lock()) {
          if (!page->memberList_) page->memberList_.emplace();
          page->memberList_->insert(page->memberList_->end(), members.begin(), members.end());
          page->shouldLoadMore(members.size());
          page->contentTableView_->reloadData();
          page->endLoadMore();
        }
        end(kMembersTiming);
      },
      [weak](const plat::Error& error) {
        if (const auto page = weak.lock()) {
          // The list is untouched on failure, so the next pull works out the same page number and
          // asks for it again.
          page->endLoadMore();
          ForumComponentHelper::showForumError(error, page->view());
        }
        end(kMembersTiming);
      });
}

// A list not yet loaded and an empty one both give no section.
long SectionMemberListViewController::numberOfSections(plat::TableView&) {
  return memberList_ && !memberList_->empty() ? 1 : 0;
}

long SectionMemberListViewController::numberOfRows(plat::TableView&, long) {
  return memberList_ ? static_cast<long>(memberList_->size()) : 0;
}

std::optional<double> SectionMemberListViewController::heightForRow(plat::TableView&, plat::IndexPath) {
  return kRowHeight;
}

plat::TableViewCellPtr SectionMemberListViewController::cellForRow(plat::TableView& table,
                                                                   plat::IndexPath indexPath) {
  auto cell = std::dynamic_pointer_cast<SectionMemberListCell>(table.dequeueReusableCell(kCellIdentifier));
  if (!cell) cell = SectionMemberListCell::create(kCellIdentifier);
  if (memberList_ && indexPath.row >= 0 && static_cast<std::size_t>(indexPath.row) < memberList_->size())
    cell->drawSectionUserInfo((*memberList_)[static_cast<std::size_t>(indexPath.row)]);
  return cell;
}

void SectionMemberListViewController::didSelectRow(plat::TableView& table, plat::IndexPath indexPath) {
  table.deselectRow(indexPath, true);
  if (!memberList_ || indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= memberList_->size())
    return;
  const ForumSectionUserInfo& member = (*memberList_)[static_cast<std::size_t>(indexPath.row)];

  // The delegate is held weakly. While it is alive the page acts as a picker and the role code
  // below is not reached.
  if (const auto picker = delegate()) {
    const auto cell = std::dynamic_pointer_cast<SectionMemberListCell>(table.cellForRow(indexPath));
    // The cell's text is what the user saw. When the table has no cell for the row, the uid in
    // decimal stands in.
    const std::string name = cell ? cell->nameLabel()->text() : std::to_string(member.uid);
    picker->didSelectAtUserID(member.uid, name);
    if (const auto navigation = navigationController()) navigation->popViewController(true);
    return;
  }

  // Role 1 is the owner, 2 a manager and 3 an ordinary member. A manager passes this check but is
  // stopped below, after the member has been recorded.
  if (sectionInfo_.role != 1 && sectionInfo_.role != 2) return;
  // This is a copy because the sheet answers later, when a refresh may already have replaced
  // memberList_ and ended the reference.
  sectionUserInfo_ = member;
  if (member.role == 1 && member.uid == signedInUid()) return;
  if (sectionInfo_.role != 1) return;
  // The button offers the opposite role: a manager (2) can become a member, a member (3) a
  // manager. Other roles, such as a second owner's row, get no sheet.
  const char* button = member.role == 2 ? kToMemberKey : member.role == 3 ? kToManagerKey : nullptr;
  if (!button) return;
  auto sheet = std::make_shared<plat::ActionSheet>(
      "", ForumComponentHelper::localizedString(kCancelKey), "",
      std::vector<std::string>{ForumComponentHelper::localizedString(button)});
  sheet->setDelegate(std::static_pointer_cast<plat::AlertViewDelegate>(plat::shared(this)));
  sheet->showInView(view());
}

void SectionMemberListViewController::clickedButtonAtIndex(plat::AlertView& alert, long index) {
  // Cancel and any index but the first other button change nothing. The direction then comes from
  // the role recorded at the tap, matching the button that was shown.
  if (index != alert.firstOtherButtonIndex()) return;
  if (sectionUserInfo_.role == 3)
    changeRoleToManager();
  else if (sectionUserInfo_.role == 2)
    changeRoleToMember();
}

void SectionMemberListViewController::changeRoleToManager() {
  changeRole(2);
}
void SectionMemberListViewController::changeRoleToMember() {
  changeRole(3);
}

void SectionMemberListViewController::changeRole(std::uint32_t role) {
  if (!ForumPostProgress::isNetworkAvaible(true)) return;
  begin(kRoleTiming);
  // Section and uid are copied before the request, since another tap or a refresh can change both
  // fields before the reply, which must describe the change that was sent.
  const std::string sectionId = sectionInfo_.uuid.value_or("");
  const std::uint64_t uid = sectionUserInfo_.uid;
  // The server changed the role whether or not the page is still shown: the notice goes out
  // either way, the list and the toast only while the page exists.
  std::weak_ptr<SectionMemberListViewController> weak = plat::shared(this);
  ForumServiceManager::currentManager()->followService()->editSectionMemberRole(
      sectionId, uid, role,
      [weak, sectionId, uid, role](const ForumSectionUserInfo& record) {
        const auto page = weak.lock();
        if (page && page->memberList_) {
          // The row is looked up by uid, not by a remembered index, as the list may have been
          // replaced or extended meanwhile. The requested role is written to it; if the member is
          // no longer listed, nothing is reloaded.
          for (auto& member : *page->memberList_)
            if (member.uid == record.uid) {
              member.role = role;
              page->contentTableView_->reloadData();
              break;
            }
        }
        plat::NotificationCenter::defaultCenter()->post(
            kRoleChangeNotification,
            plat::Value::dictionary({{"section_id", sectionId}, {"user_id", uid}, {"role", role}}));
        if (page)
          QYVToastHud::instance()->show(true, ForumComponentHelper::localizedString(kChangeSuccessKey),
                                        page->view());
        end(kRoleTiming);
      },
      [weak](const plat::Error& error) {
        // A failed change leaves the list as it was and posts no notification.
        if (const auto page = weak.lock()) ForumComponentHelper::showForumError(error, page->view());
        end(kRoleTiming);
      });
}
