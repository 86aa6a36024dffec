/*
 * Shows the people a user follows or the user's fans, with pull to refresh and load more. The page
 * needs its user and type before the view loads; viewDidLoad then settles the name, attaches the
 * table and begins the first refresh. Both load paths check the network and meet in request, which
 * asks the service and feeds the answer into dataArray_, the one source for the table's rows.
 * generation_ ties an answer to the refresh it belongs to, so that late pages are not added to a
 * newer list.
 */
#include "social/microblog/person/MicroblogFriendshipViewController.h"

#include "container/KQPWendel.h"
#include "platform/base/TextFormat.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/net/URLError.h"
#include "platform/ui/NavigationController.h"
#include "social/me/sdk/MeProtocols.h"
#include "social/me/sdk/MeServiceManager.h"
#include "social/microblog/common/MicroBlogCommonMethods.h"
#include "social/microblog/common/MicroBlogComponentHelper.h"
#include "social/microblog/common/MicroBlogComponentSettings.h"
#include "social/microblog/common/MicroblogScreenFactory.h"
#include "social/microblog/person/MicroblogFriendshipTableViewCell.h"
#include "social/microblog/person/MicroblogPersonHomeViewController.h"
#include "social/microblog/service/MBTimeCostRecord.h"
#include "social/microblog/service/MicroblogFriendshipProtocol.h"
#include "social/microblog/service/MicroblogServiceManager.h"
#include "social/microblog/timeline/MicroblogListBaseViewController.h"
#include "uikit/QYVLoadFailureView.h"
#include "uikit/QYVLoadMoreContentView.h"
#include "uikit/QYVPullToRefresh.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCUser.h"

MicroblogFriendshipViewController::~MicroblogFriendshipViewController() {
  // The table exists only after viewDidLoad, and it may be held elsewhere beyond the page's life,
  // so its links back are cut here.
  if (contentTableView_) {
    contentTableView_->setDataSource({});
    contentTableView_->setDelegate({});
  }
}

// Works only while a shared pointer owns the page, so it cannot be used in the constructor or
// destructor.
std::shared_ptr<MicroblogFriendshipViewController> MicroblogFriendshipViewController::me() {
  return std::dynamic_pointer_cast<MicroblogFriendshipViewController>(plat::Object::shared_from_this());
}

void MicroblogFriendshipViewController::initWithUserId(std::uint64_t uid, std::string userName) {
  uid_ = uid;
  userName_ = std::move(userName);
  // Resets the type to the fan list; a caller that wants the following list has to set the type
  // after this call.
  type_ = 0;
}

void MicroblogFriendshipViewController::initNavgationHeader() {
  MicroblogBaseViewController::initNavgationHeader();
  // Without a navigation controller there is no bar to show the title in.
  if (navigationController()) setControllerTitle();
}

void MicroblogFriendshipViewController::setControllerTitle() {
  const std::string format =
      MicroBlogComponentHelper::localizedString(type_ != 0 ? kFollowingTitleKey : kFansTitleKey);
  navigationItem().setTitle(plat::formatText(format, {userName_}));
}

void MicroblogFriendshipViewController::viewDidLoad() {
  MicroblogBaseViewController::viewDidLoad();
  const auto page = view();
  if (const auto c = MicroBlogComponentHelper::colorWithKey(kBackgroundColour)) page->setBackgroundColor(*c);
  const plat::Size size = page->bounds().size;
  contentTableView_ = std::make_shared<plat::TableView>(plat::Rect{0, 64, size.width, size.height - 64},
                                                        plat::TableView::Style::Plain);
  contentTableView_->setBackgroundColor(plat::Color::clearColor());
  contentTableView_->setSeparatorStyle(plat::TableView::SeparatorStyle::None);
  contentTableView_->setAutoresizingMask(plat::kFlexibleWidth | plat::kFlexibleHeight);
  const auto self = me();
  // The page owns the table, so the table gets weak pointers back; strong ones would keep both
  // alive for good.
  contentTableView_->setDataSource(
      std::weak_ptr<plat::TableViewDataSource>(std::static_pointer_cast<plat::TableViewDataSource>(self)));
  contentTableView_->setDelegate(
      std::weak_ptr<plat::TableViewDelegate>(std::static_pointer_cast<plat::TableViewDelegate>(self)));
  page->addSubview(contentTableView_);
  // The refresh handlers stay with the table, which the page owns, so they hold the page weakly
  // for the same reason.
  std::weak_ptr<MicroblogFriendshipViewController> weak = self;
  QYV_addPullToRefreshWithActionHandler(
      *contentTableView_,
      [weak](QYVRefreshControl&) {
        if (const auto list = weak.lock()) list->loadData();
      },
      [weak](QYVRefreshControl&) {
        if (const auto list = weak.lock()) list->loadMoreData();
      });

  // For a given user the name passed in serves until the cache answers. The lookup runs on a
  // background queue with a copy of the id, and the title is changed back on the main queue.
  if (uid_ != 0) {
    const std::uint64_t uid = uid_;
    plat::DispatchQueue::global()->async([weak, uid] {
      const auto service = MeServiceManager::currentManager()->userService();
      if (!service) return;
      const MeUserNameItem item = service->getUserNameCache(uid);
      plat::DispatchQueue::main()->async([weak, name = item.name] {
        const auto list = weak.lock();
        // An empty cached name leaves the earlier name and title in place.
        if (!list || name.empty()) return;
        list->userName_ = name;
        list->setControllerTitle();
      });
    });
  } else {
    // A user id of 0 stands for the signed-in user. The name falls back to the id as text when
    // there is no display name.
    uid_ = MicroBlogComponentHelper::currentUid();
    if (const auto current = UCManager::getCurrentUser(); current && current->user())
      userName_ = current->user()->uce_displayName().value_or(std::to_string(uid_));
    setControllerTitle();
  }
  // Comes last so that a load begun by it finds uid_ settled and the handlers attached.
  QYV_beginRefreshing(*contentTableView_);
}

// Fetches one page for both loading paths: maxId 0 starts at the top, and more chooses between
// appending to the rows and replacing them.
void MicroblogFriendshipViewController::request(std::uint64_t maxId, bool more) {
  const auto service = MicroblogServiceManager::currentManager()->friendshipService();
  // With no service there will be no answer, so the spinner is stopped here.
  if (!service) {
    if (more)
      QYV_endLoadMore(*contentTableView_);
    else
      QYV_endRefreshing(*contentTableView_);
    return;
  }
  // A refresh takes a new number, while load more borrows the current one. If load more starts at
  // 3 and a refresh then raises generation_ to 4, the late page still carries 3 and is dropped.
  const std::uint64_t token = more ? generation_ : ++generation_;
  const char* key = type_ == 1 ? (more ? kFollowingMoreTimeKey : kFollowingTimeKey)
                               : (more ? kFansMoreTimeKey : kFansTimeKey);
  MBTimeCostRecord::shareInstance()->beginRecordTimeKey(key);
  // The callbacks hold the page strongly, so it lives until the service releases them, and they
  // can use the table without a check.
  const auto page = me();
  auto success = [page, token, key, more](const Rows& rows) {
    MBTimeCostRecord::shareInstance()->endRecordTimeKey(key, std::nullopt, kSlowThreshold);
    if (more)
      QYV_endLoadMore(*page->contentTableView_);
    else
      QYV_endRefreshing(*page->contentTableView_);
    // Checked after the spinner is stopped, because a dropped answer must still end its own
    // loading state.
    if (token != page->generation_) return;
    if (more) {
      page->dataArray_.insert(page->dataArray_.end(), rows.begin(), rows.end());
    } else {
      page->dataArray_ = rows;
      QYVLoadFailureView::removeFrom(*page->contentTableView_);
    }
    // Twenty or more rows suggest a further page; 19 or fewer mark the end of the list.
    page->reloadTable(rows.size() > 19);
  };
  auto failure = [page, key, more](const plat::Error& error) {
    MBTimeCostRecord::shareInstance()->endRecordTimeKey(key, std::nullopt, kSlowThreshold);
    if (more)
      QYV_endLoadMore(*page->contentTableView_);
    else
      QYV_endRefreshing(*page->contentTableView_);
    MicroBlogCommonMethods::showMicroblogError(error, page->view());
    // The failure view appears only for a failed refresh with nothing to show. Rows loaded earlier
    // stay visible, and the error message alone reports the failure.
    if (!more && page->dataArray_.empty())
      MicroblogListBaseViewController::showLoadFailureIn(*page->contentTableView_, error);
  };
  if (type_ == 1) {
    service->getFollowingList(uid_, false, maxId, kPageSize, orgId(), vOrgId(), std::move(success),
                              std::move(failure));
  } else {
    service->getFansList(uid_, false, maxId, kPageSize, orgId(), vOrgId(), std::move(success),
                         std::move(failure));
  }
}

void MicroblogFriendshipViewController::loadData() {
  if (!contentTableView_) return;
  if (!MicroBlogCommonMethods::isNetworkAvaible(true)) {
    QYV_endRefreshing(*contentTableView_);
    // Offline with an empty list, the page shows the same failure view as a failed request, using
    // a made-up connection error.
    if (dataArray_.empty())
      MicroblogListBaseViewController::showLoadFailureIn(
          *contentTableView_, plat::makeURLError(plat::kURLErrorNotConnectedToInternet, ""));
    return;
  }
  request(0, false);
}

void MicroblogFriendshipViewController::loadMoreData() {
  if (!contentTableView_) return;
  // An empty list has no last row to continue from, and back() on it would be undefined behaviour.
  if (!MicroBlogCommonMethods::isNetworkAvaible(true) || dataArray_.empty()) {
    QYV_endLoadMore(*contentTableView_);
    return;
  }
  // The next page continues from the last row's friendID, not from its userID, which is the id
  // used for opening a person.
  request(dataArray_.back().friendID, true);
}

void MicroblogFriendshipViewController::reloadTable(bool more) {
  if (!contentTableView_) return;
  // The flag is 0 when more can be loaded and 1 at the end of the list. A table without the
  // control, or with another content view, skips this and is still reloaded.
  if (const auto control = PullToRefresh::loadMoreControl(*contentTableView_))
    if (const auto view = std::dynamic_pointer_cast<QYVLoadMoreContentView>(control->containView()))
      view->setLoadMoreFlag(more ? 0 : 1);
  contentTableView_->reloadData();
}

long MicroblogFriendshipViewController::numberOfSections(plat::TableView&) {
  return 1;
}

long MicroblogFriendshipViewController::numberOfRows(plat::TableView&, long) {
  return static_cast<long>(dataArray_.size());
}

plat::TableViewCellPtr MicroblogFriendshipViewController::cellForRow(plat::TableView& table,
                                                                     plat::IndexPath indexPath) {
  auto cell = std::dynamic_pointer_cast<MicroblogFriendshipTableViewCell>(
      table.dequeueReusableCell(MicroblogFriendshipTableViewCell::kReuseIdentifier));
  if (!cell) cell = MicroblogFriendshipTableViewCell::create();
  cell->setController(me());
  // A negative row turns into a huge unsigned number, so the single comparison below rejects it
  // too.
  const auto row = static_cast<std::size_t>(indexPath.row);
  if (row < dataArray_.size()) cell->drawCellWithInfo(dataArray_[row]);
  return cell;
}

std::optional<double> MicroblogFriendshipViewController::heightForRow(plat::TableView&, plat::IndexPath) {
  return MicroblogFriendshipTableViewCell::getCellHeight();
}

void MicroblogFriendshipViewController::didSelectRow(plat::TableView& table, plat::IndexPath indexPath) {
  table.deselectRow(indexPath, false);
  const auto row = static_cast<std::size_t>(indexPath.row);
  // Within a nonzero vOrgId, a tap does no more than clear the selection.
  if (vOrgId() != 0 || row >= dataArray_.size()) return;
  const auto settings = MicroBlogComponentSettings::current();
  if (!settings.PROPERTY_MICROBLOG_ABELCLICKAVATAR) return;
  const std::uint64_t userId = dataArray_[row].userID;
  // The default address opens the built-in home page in the same scope as this list. Any other
  // value is treated as a page address for the container, with the user id added as uid.
  if (settings.PROPERTY_PAGE_MICROBLOG_ON_CLICK_AVATAR == MICROBLOG_PAGE_DEFAULT_URL) {
    auto home = std::make_shared<MicroblogPersonHomeViewController>();
    home->initWithUserId(userId);
    home->setOrgId(orgId());
    home->setVOrgId(vOrgId());
    home->setHidesBottomBarWhenPushed(true);
    if (const auto navigation = navigationController()) navigation->pushViewController(home, true);
    return;
  }
  KQPWendel::instance()->goPage(plat::Value::dictionary({{"KEY_CMP_SRC_CONTROLLER", plat::Value(me())}}),
                                settings.PROPERTY_PAGE_MICROBLOG_ON_CLICK_AVATAR +
                                    "?uid=" + std::to_string(static_cast<long long>(userId)));
}

void MicroblogFriendshipViewController::registerScreen() {
  MicroblogScreenFactory::registerScreen(kScreen,
                                         [](const plat::Value& arguments) -> plat::ViewControllerPtr {
                                           auto page = std::make_shared<MicroblogFriendshipViewController>();
                                           page->initWithUserId(arguments["userId"].unsignedLongLongValue(),
                                                                arguments["userName"].stringValue());
                                           // Has to come after initWithUserId, which sets the type
                                           // to 0; in the other order a type of 1 would be lost
                                           // and the fan list shown.
                                           page->setType(arguments["type"].longLongValue());
                                           page->setOrgId(arguments["orgId"].unsignedLongLongValue());
                                           page->setVOrgId(arguments["vOrgId"].unsignedLongLongValue());
                                           return page;
                                         });
}
