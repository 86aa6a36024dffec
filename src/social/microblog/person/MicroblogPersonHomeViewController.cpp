/*
 * Runs one person's home page: a list of that person's posts under a header with profile, counters
 * and follow actions. After initWithUserId, viewDidLoad hangs the header on the table;
 * loadDefaultData and loadData fetch the first page of posts and loadMoreData continues below the
 * last one. Each of these takes a token from startLoad and hands it on with the rows to the
 * inherited loadMicroblogCounter. Profile and counters arrive by separate requests, in no fixed
 * order. The counters answer and the follow actions share relation_ and userPage_, which drive the
 * action sheet and the header's figures.
 */
#include "social/microblog/person/MicroblogPersonHomeViewController.h"

#include "container/KQPWendel.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/image/ImageObject.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "rest/NSError+VXRHelper.h"
#include "social/microblog/common/MicroBlogCommonMethods.h"
#include "social/microblog/common/MicroBlogComponentHelper.h"
#include "social/microblog/common/MicroBlogComponentSettings.h"
#include "social/microblog/common/MicroblogScreenFactory.h"
#include "social/microblog/common/UIMicroblogInfo.h"
#include "social/microblog/person/MicroblogCircleScopeNames.h"
#include "social/microblog/person/MicroblogFriendshipViewController.h"
#include "social/microblog/service/MBTimeCostRecord.h"
#include "social/microblog/service/MicroblogFriendshipProtocol.h"
#include "social/microblog/service/MicroblogServiceManager.h"
#include "social/microblog/service/MicroblogTimeLineProtocol.h"
#include "social/microblog/service/MicroblogUserProtocol.h"
#include "uikit/QYVPullToRefresh.h"
#include "uikit/QYVToastHud.h"
#include "usercenter/sdk/UCECircleAvatarView.h"
#include "usercenter/sdk/UCEUserInfoCache.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCUser.h"

namespace {

constexpr const char* kSourceControllerKey = "KEY_CMP_SRC_CONTROLLER";

void begin(const char* key) {
  MBTimeCostRecord::shareInstance()->beginRecordTimeKey(key);
}
// Closes the timing opened by begin with the same key. Each request below calls it in both its
// success and its failure callback, so no record stays open.
void end(const char* key) {
  MBTimeCostRecord::shareInstance()->endRecordTimeKey(key, std::nullopt,
                                                      MicroblogPersonHomeViewController::kSlowThreshold);
}

// An extra read as text: a number becomes its decimal text.
std::string extraText(const plat::Value& extras, const char* key) {
  // A null extra gives empty text, which later means that the head is not hidden and the default
  // background is used.
  const plat::Value& value = extras[key];
  if (value.isNull()) return "";
  return value.stringValue();
}

}  // namespace

// The header can be held elsewhere, for instance by the table, and so outlive the page; it is cut
// off from its delegate first.
MicroblogPersonHomeViewController::~MicroblogPersonHomeViewController() {
  if (headerView_) headerView_->setDelegate({});
}

// Needs the page to be owned by a shared_ptr already, so it cannot be used from the constructor or
// the destructor.
std::shared_ptr<MicroblogPersonHomeViewController> MicroblogPersonHomeViewController::me() {
  return std::dynamic_pointer_cast<MicroblogPersonHomeViewController>(plat::Object::shared_from_this());
}

// Names this page as the source of an event. The dictionary holds a strong reference, so the page
// lives at least as long as the event's data.
plat::Value MicroblogPersonHomeViewController::sourceCaller() {
  return plat::Value::dictionary({{kSourceControllerKey, plat::Value(me())}});
}

// Call it before the view loads, since the header and every request read uid_. The stored circles
// serve as the starting list until loadMicroblogListScopeInfo gets newer ones, and the head counts
// as hidden until a profile says otherwise.
void MicroblogPersonHomeViewController::initWithUserId(std::uint64_t uid) {
  uid_ = uid;
  circleList_ = MicroblogCircleScopeNames::storedCircles();
  shouldHideHeadContent_ = true;
}

// The header is attached only if tableView() already exists, so the base class has to load first.
void MicroblogPersonHomeViewController::viewDidLoad() {
  MicroblogListBaseViewController::viewDidLoad();
  createTableViewHeaderView();
}

void MicroblogPersonHomeViewController::initNavgationHeader() {
  MicroblogListBaseViewController::initNavgationHeader();
  // Without a navigation controller the two buttons are never made, and setNavigationRightButton
  // then returns at once.
  if (!navigationController()) return;
  const auto settings = MicroBlogComponentSettings::current();
  // The configured title applies only to the configured user. With a configured id of 7 and a
  // title, page 7 shows that title and page 8 the localized default; an id of 0 matches no page,
  // not even one whose uid_ is 0.
  const bool given =
      settings.PROPERTY_USER_ID != 0 && static_cast<std::uint64_t>(settings.PROPERTY_USER_ID) == uid_ &&
      settings.PROPERTY_PERSONHOMEPAGE_TITLE && !settings.PROPERTY_PERSONHOMEPAGE_TITLE->empty();
  navigationItem().setTitle(given ? *settings.PROPERTY_PERSONHOMEPAGE_TITLE
                                  : MicroBlogComponentHelper::localizedString(kTitleKey));
  // The page owns the buttons and they own the callbacks, so the page is captured weakly to avoid
  // a cycle.
  std::weak_ptr<MicroblogPersonHomeViewController> weak = me();
  // Each button starts hidden until setNavigationRightButton has decided. The insets of 5 leave a
  // 30 by 30 area for the picture inside the 40 by 40 button.
  const auto makeButton = [](const char* image, const char* pressed) {
    auto button = std::make_shared<plat::Button>(plat::Rect{0, 0, 40, 40});
    button->setImageEdgeInsets({5, 5, 5, 5});
    button->setImage(MicroBlogComponentHelper::imageNamed(image));
    if (pressed) button->setImage(MicroBlogComponentHelper::imageNamed(pressed), plat::kStateHighlighted);
    button->setHidden(true);
    return button;
  };
  chatButton_ = makeButton(kChatImage, nullptr);
  chatButton_->addTarget(
      [weak](plat::Control&) {
        if (const auto page = weak.lock()) page->onClickChat();
      },
      plat::kTouchUpInside);
  moreButton_ = makeButton(kMoreImage, kMorePressedImage);
  moreButton_->addTarget(
      [weak](plat::Control&) {
        if (const auto page = weak.lock()) page->onMore();
      },
      plat::kTouchUpInside);
  navigationItem().setRightBarButtonItems({std::make_shared<plat::BarButtonItem>(moreButton_),
                                           std::make_shared<plat::BarButtonItem>(chatButton_)});
}

void MicroblogPersonHomeViewController::createTableViewHeaderView() {
  // With this setting headerView_ stays null for the page's whole life, which is why other methods
  // test it before use.
  if (MicroBlogComponentSettings::current().PROPERTY_MICROBLOG_HOMEPAGE_TITLEBAR_HIDE) return;
  const double screenWidth = plat::Screen::main().bounds().size.width;
  // The height follows the screen, not the view: a screen 375 wide gives a header 150 high.
  headerView_ = MicroblogPersonHomeHeaderView::create({0, 0, view()->bounds().size.width, screenWidth / 2.5});
  headerView_->setDelegate(std::weak_ptr<MicroblogPersonHomeHeaderViewDelegate>(
      std::static_pointer_cast<MicroblogPersonHomeHeaderViewDelegate>(me())));
  if (tableView()) tableView()->setTableHeaderView(headerView_);
  // Without a sign-in no profile is read: the content is shown over the default background with
  // whatever counters are known.
  if (!UCManager::isAuthenticated()) {
    setNavigationRightButton(false);
    headerView_->refreshHeaderViewWithBgDetryId(std::nullopt, false);
    headerView_->refreshHeaderViewWithUid(uid_, shownFollows(), shownFans());
    return;
  }
  // The read may go to the server: off the main thread, the page kept until it is shown.
  const auto page = me();
  // Copied here so that the worker reads its own value and not the page's field.
  const std::uint64_t uid = uid_;
  plat::DispatchQueue::global()->async([page, uid] {
    plat::Error error;
    const auto user = UCEUserInfoCache::sharedUserInfoCache()->userInfoSyncWithUid(uid, &error);
    // Views may be touched only on the main queue. Visibility and background are settled first,
    // then avatar, name and counters are filled in, even when the profile could not be read.
    plat::DispatchQueue::main()->async([page, user, error] {
      page->showUserOrDefault(user, error);
      if (page->headerView_)
        page->headerView_->refreshHeaderViewWithUid(page->uid_, page->shownFollows(), page->shownFans());
    });
  });
}

// The common end of both profile reads, the one at creation and the one from the network. An error
// code or a missing user shows the content over the default background, so a failed read never
// leaves the head blank.
void MicroblogPersonHomeViewController::showUserOrDefault(const std::shared_ptr<UCUser>& user,
                                                          const plat::Error& error) {
  if (!headerView_) return;
  if (error.code != 0 || !user) {
    setNavigationRightButton(false);
    headerView_->refreshHeaderViewWithBgDetryId(std::nullopt, false);
    return;
  }
  setHeaderViewInfoWithUserInfo(user);
}

// Passing false for hide only permits the buttons. They also need another person's page and
// hidesBottomBarWhenPushed, and chat needs the IMS component besides. On the signed-in user's own
// page both stay hidden whatever is passed.
void MicroblogPersonHomeViewController::setNavigationRightButton(bool hide) {
  if (!moreButton_ || !chatButton_) return;
  const bool may = MicroBlogComponentHelper::currentUid() != uid_ && hidesBottomBarWhenPushed() && !hide;
  moreButton_->setHidden(!may);
  chatButton_->setHidden(!(may && MicroBlogCommonMethods::isIMSComponentIn()));
}

void MicroblogPersonHomeViewController::setHeaderViewInfoWithUserInfo(const std::shared_ptr<UCUser>& user) {
  if (!user || !headerView_) return;
  const plat::Value extras = user->orgExInfo();
  // Only the text 1, or the number 1 turned into text, hides the head; an absent extra or any
  // other value shows it.
  shouldHideHeadContent_ = extraText(extras, kHideHeaderExtra) == "1";
  bgImageDentry_ = extraText(extras, kHeaderImageExtra);
  headerView_->refreshHeaderViewWithBgDetryId(bgImageDentry_, shouldHideHeadContent_);
  // Either the setting or the person's own choice hides the flower button. One already added is
  // kept and only hidden, so it can return on a later refresh.
  if (MicroBlogComponentSettings::current().PROPERTY_MICROBLOG_HOMEPAGE_HEAD_FLOWER_HIDE ||
      shouldHideHeadContent_) {
    if (flowerView_) flowerView_->setHidden(true);
  } else {
    if (!flowerView_) {
      // The button comes from whichever component answers this event. It is asked for only while
      // none is held, so repeated refreshes do not stack up buttons, and a refresh that got no
      // button leaves the next one free to ask again.
      const plat::Value answers = KQPWendel::instance()->triggerEventSync(
          sourceCaller(), kFlowerButtonEvent, plat::Value::dictionary({{"uid", plat::Value(uid_)}}));
      // The answer may be a list or a single value. Of a list only the first entry counts, and an
      // empty list becomes a null value.
      const plat::Value first = answers.isArray() ? (answers.empty() ? plat::Value() : answers[0]) : answers;
      if (const auto button = first[kFlowerButtonKey].as<plat::View>()) {
        const plat::Rect frame = button->frame();
        // The button keeps its own size and is moved to the left margin, level with the top of the
        // avatar.
        button->setFrame(
            {10, headerView_->avatarView()->frame().origin.y, frame.size.width, frame.size.height});
        headerView_->addSubview(button);
        flowerView_ = button;
      }
    }
    if (flowerView_) flowerView_->setHidden(false);
  }
  // A person who hides the head also loses the more and chat buttons on this page.
  setNavigationRightButton(shouldHideHeadContent_);
}

// Unlike the read in createTableViewHeaderView this holds the page weakly, so an answer that comes
// after the page has closed is dropped. The result is passed to the main queue because it changes
// views.
void MicroblogPersonHomeViewController::refreshPersonInfoFromNet() {
  if (!UCManager::isAuthenticated()) return;
  std::weak_ptr<MicroblogPersonHomeViewController> weak = me();
  UCEUserInfoCache::sharedUserInfoCache()->userInfoFromNetworkWithUid(
      uid_, [weak](const std::shared_ptr<UCUser>& user, int, const plat::Error& error) {
        plat::DispatchQueue::main()->async([weak, user, error] {
          if (const auto page = weak.lock()) page->showUserOrDefault(user, error);
        });
      });
}

// Makes the same request as loadData but with the fourth argument false, which selects the stored
// page, and without timing it. The answer is passed on marked as default data.
void MicroblogPersonHomeViewController::loadDefaultData() {
  MicroblogListBaseViewController::loadDefaultData();
  const auto service = MicroblogServiceManager::currentManager()->timeLineService();
  if (!service) return;
  const std::uint64_t token = startLoad(false);
  std::weak_ptr<MicroblogPersonHomeViewController> weak = me();
  service->getUserMicroBlogListFromDBWithUID(
      uid_, false, kPageSize, false, orgId(), vOrgId(),
      [weak, token](const MicroblogDetailList& list) {
        const auto self = weak.lock();
        if (!self) return;
        // The right is only stored here; the server answers in loadData and loadMoreData post it
        // as a change notification instead.
        self->setOptionRight(list.optionRight);
        self->loadMicroblogCounter(list, false, true, token);
      },
      cachedPageFailure());
}

// Starts up to four independent things: the profile, the pull-refresh event, the counters and the
// first page of posts. None waits for another, so their answers may arrive in any order.
void MicroblogPersonHomeViewController::loadData() {
  MicroblogListBaseViewController::loadData();
  const auto settings = MicroBlogComponentSettings::current();
  if (!settings.PROPERTY_MICROBLOG_HOMEPAGE_TITLEBAR_HIDE) refreshPersonInfoFromNet();
  // The flower button sits in the header, so the event is sent only when neither the header nor
  // the button is switched off.
  if (!settings.PROPERTY_MICROBLOG_HOMEPAGE_TITLEBAR_HIDE &&
      !settings.PROPERTY_MICROBLOG_HOMEPAGE_HEAD_FLOWER_HIDE)
    KQPWendel::instance()->triggerEvent(plat::Value(), kPullRefreshEvent,
                                        plat::Value::dictionary({{"uid", plat::Value(uid_)}}));
  std::weak_ptr<MicroblogPersonHomeViewController> weak = me();
  // Stands before the service check, so the counters are requested even if there is no timeline
  // service.
  loadCounters();
  const auto service = MicroblogServiceManager::currentManager()->timeLineService();
  if (!service) return;
  const std::uint64_t token = startLoad(false);
  begin(kRefreshTimeKey);
  service->getUserMicroBlogListFromDBWithUID(
      uid_, false, kPageSize, true, orgId(), vOrgId(),
      [weak, token](const MicroblogDetailList& list) {
        // The timing ends before the page is checked, so it is closed even when the page has gone
        // in the meantime.
        end(kRefreshTimeKey);
        const auto self = weak.lock();
        if (!self) return;
        self->postOptionRightChangeNotificationWithVorgId(self->vOrgId(), self->orgId(), list.optionRight);
        self->loadMicroblogCounter(list, false, false, token);
      },
      [failure = pageFailure(false, true, true)](const plat::Error& error) {
        // The wrapper only adds the end of the timing; the handler from pageFailure does the rest.
        end(kRefreshTimeKey);
        failure(error);
      });
}

void MicroblogPersonHomeViewController::loadCounters() {
  const auto users = MicroblogServiceManager::currentManager()->userService();
  if (!users) return;
  // Cleared as soon as a new request starts, so a retry still waiting from an earlier failure
  // finds the flag down and does not ask twice.
  countersFailed_ = false;
  std::weak_ptr<MicroblogPersonHomeViewController> weak = me();
  begin(kCounterTimeKey);
  users->getUserPageInfo(
      uid_, orgId(), vOrgId(),
      [weak](const MicroblogUserCounterInfo& counter) {
        end(kCounterTimeKey);
        const auto self = weak.lock();
        if (!self) return;
        if (self->headerView_)
          self->headerView_->refreshHeaderViewWithUid(self->uid_, counter.followedNum, counter.fansNum);
        // Packs both directions into one number: 0 neither, 1 the signed-in user follows this
        // person, 2 this person follows back only, 3 both. isFollowed true with isFolloweMe false
        // gives 1, for example. onMore and clickedButtonAtIndex treat 1 and 3 as followed.
        self->relation_ = counter.isFollowed ? (counter.isFolloweMe ? 3 : 1) : (counter.isFolloweMe ? 2 : 0);
        // Kept for later header refreshes and as the record that setFansNum changes after a follow
        // or unfollow.
        self->userPage_ = counter;
      },
      [weak](const plat::Error&) {
        end(kCounterTimeKey);
        if (const auto self = weak.lock()) self->loadCountersWhenTheNetworkReturns();
      });
}

// Sets the flag before handing over the retry. The retry checks it again when it runs, because
// another loadCounters, such as one from a pull-to-refresh, may have started by then.
void MicroblogPersonHomeViewController::loadCountersWhenTheNetworkReturns() {
  countersFailed_ = true;
  std::weak_ptr<MicroblogPersonHomeViewController> weak = me();
  loadAgain_.failed(
      [weak] {
        const auto page = weak.lock();
        if (page && page->countersFailed_) page->loadCounters();
      },
      view());
}

// Continues from the id of the last post that came from the server. Without such a post, or
// without the service, no request goes out, and endLoadMore must be called here because no
// callback will come to finish the load.
void MicroblogPersonHomeViewController::loadMoreData() {
  MicroblogListBaseViewController::loadMoreData();
  const auto service = MicroblogServiceManager::currentManager()->timeLineService();
  const auto last = lastServerMicroBlogMID();
  if (!service || !last) {
    endLoadMore();
    return;
  }
  // Taken only once a request is certain, so the early return above leaves no load started.
  const std::uint64_t token = startLoad(true);
  std::weak_ptr<MicroblogPersonHomeViewController> weak = me();
  begin(kMoreTimeKey);
  service->getUserMicroBlogList(
      uid_, false, *last, kPageSize, orgId(), vOrgId(),
      [weak, token](const MicroblogDetailList& list) {
        end(kMoreTimeKey);
        const auto self = weak.lock();
        if (!self) return;
        self->postOptionRightChangeNotificationWithVorgId(self->vOrgId(), self->orgId(), list.optionRight);
        self->loadMicroblogCounter(list, true, false, token);
      },
      [failure = pageFailure(true, false, true)](const plat::Error& error) {
        end(kMoreTimeKey);
        failure(error);
      });
}

// A new post or forward belongs in this list only if this page's person wrote it; an empty post is
// refused.
bool MicroblogPersonHomeViewController::isNeedToHandleAddOrForwardForDraftMircoblog(const Post& post) {
  return post && post->microblog.userID == uid_;
}

// Circle names are requested at each reload, so rows that have just arrived get theirs too. If the
// names come after the table is drawn, getMicroblogScopeNameWithCircleList draws it again.
void MicroblogPersonHomeViewController::reloadTable(bool isFinished, bool isGetDefaultData) {
  if (MicroblogCircleScopeNames::enabled()) loadMicroblogListScopeInfo();
  MicroblogListBaseViewController::reloadTable(isFinished, isGetDefaultData);
}

// The callback holds the page strongly, so the page lives until the circles arrive. The new list
// replaces circleList_ and is the starting point of the next call.
void MicroblogPersonHomeViewController::loadMicroblogListScopeInfo() {
  const auto page = me();
  MicroblogCircleScopeNames::load(circleList_, [page](const MicroblogCircleScopeNames::Circles& circles) {
    page->circleList_ = circles;
    page->getMicroblogScopeNameWithCircleList(circles);
  });
}

void MicroblogPersonHomeViewController::getMicroblogScopeNameWithCircleList(
    const std::vector<MicroblogServiceInfo>& circles) {
  if (!microBlogs()) return;
  // The table is drawn again only if apply reports true, which saves a second reload when there is
  // nothing new to show.
  if (MicroblogCircleScopeNames::apply(circles, *microBlogs()) && tableView()) tableView()->reloadData();
}

// The sheet offers a single action: unfollow for relations 1 and 3, follow for 0 and 2. It is kept
// in sheet_, and its delegate reference back to the page is weak, so the two do not keep each
// other alive.
void MicroblogPersonHomeViewController::onMore() {
  const bool follows = relation_ == 1 || relation_ == 3;
  sheet_ = std::make_shared<plat::ActionSheet>(
      "", MicroBlogComponentHelper::localizedString(kCancelKey), "",
      std::vector<std::string>{
          MicroBlogComponentHelper::localizedString(follows ? kUnfollowKey : kFollowKey)});
  sheet_->setDelegate(
      std::weak_ptr<plat::AlertViewDelegate>(std::static_pointer_cast<plat::AlertViewDelegate>(me())));
  sheet_->showInView(view());
}

void MicroblogPersonHomeViewController::clickedButtonAtIndex(plat::AlertView&, long index) {
  // Index 0 is the one action that onMore passes in; any other index, such as the cancel button's,
  // does nothing.
  if (index != 0) return;
  if (relation_ == 1 || relation_ == 3) {
    cancelFollowed();
  } else {
    doFollowed();
  }
}

// Makes an empty record if the counters have not arrived yet, so there is a place for the figure.
// Only the counter titles and their frames are refreshed; avatar and name are not loaded again.
void MicroblogPersonHomeViewController::setFansNum(std::uint32_t fans) {
  if (!userPage_) userPage_ = MicroblogUserCounterInfo{};
  userPage_->fansNum = fans;
  if (headerView_) headerView_->refreshFollows(shownFollows(), shownFans());
}

// Returns without a request when the network or the service is missing. The callbacks hold the
// page strongly, since they need its view for the toast or the error.
void MicroblogPersonHomeViewController::cancelFollowed() {
  if (!MicroBlogCommonMethods::isNetworkAvaible(true)) return;
  const auto service = MicroblogServiceManager::currentManager()->friendshipService();
  if (!service) return;
  const auto page = me();
  begin(kUnfollowTimeKey);
  service->unFollowUser(
      uid_, orgId(), vOrgId(),
      [page](const std::vector<MicroblogIdol>&) {
        end(kUnfollowTimeKey);
        QYVToastHud::instance()->show(true, MicroBlogComponentHelper::localizedString(kUnfollowedKey),
                                      page->view());
        page->relation_ = 0;
        // Local flags and counts may disagree: never below zero.
        const std::uint32_t fans = page->fansNum();
        page->setFansNum(fans == 0 ? 0 : fans - 1);
      },
      [page](const plat::Error& error) {
        end(kUnfollowTimeKey);
        MicroBlogCommonMethods::showMicroblogError(error, page->view());
      });
}

// Mirrors cancelFollowed: relation and fan count change only after the server has agreed, so a
// failed request leaves the count as it was. A count of 12 becomes 13 without asking for the
// counters again.
void MicroblogPersonHomeViewController::doFollowed() {
  if (!MicroBlogCommonMethods::isNetworkAvaible(true)) return;
  const auto service = MicroblogServiceManager::currentManager()->friendshipService();
  if (!service) return;
  const auto page = me();
  begin(kFollowTimeKey);
  service->followUser(
      uid_, orgId(), vOrgId(),
      [page](const std::optional<MicroblogIdol>&) {
        end(kFollowTimeKey);
        QYVToastHud::instance()->show(true, MicroBlogComponentHelper::localizedString(kFollowedKey),
                                      page->view());
        page->relation_ = 1;
        page->setFansNum(page->fansNum() + 1);
      },
      [page](const plat::Error& error) {
        end(kFollowTimeKey);
        // The server already has this follow, so the local relation was out of date. Setting it to
        // 1 makes the next sheet offer unfollow; the fan count stays and the error is still shown.
        // An error without a code compares as empty text.
        if (vxr_errorCode(error).value_or("") == kAlreadyFollowedCode) page->relation_ = 1;
        MicroBlogCommonMethods::showMicroblogError(error, page->view());
      });
}

// The name is read from the header's label, so it is whatever is displayed at that moment, and
// empty when the page has no header.
std::string MicroblogPersonHomeViewController::shownName() const {
  return headerView_ ? headerView_->nameLabel()->text() : "";
}

void MicroblogPersonHomeViewController::onClickChat() {
  KQPWendel::instance()->triggerEvent(
      sourceCaller(), kChatEvent,
      plat::Value::dictionary(
          {{"id", plat::Value(uid_)}, {"type", plat::Value(1)}, {"name", plat::Value(shownName())}}));
}

void MicroblogPersonHomeViewController::onclickAvatar() {
  plat::Value param = plat::Value::dictionary({{"uid", plat::Value(uid_)}});
  // The picture is added only when the avatar has one with content; otherwise the receiver gets
  // the uid alone.
  if (headerView_ && headerView_->avatarView()->image() && !headerView_->avatarView()->image()->isEmpty())
    param["image"] = plat::ImageObject::value(*headerView_->avatarView()->image());
  KQPWendel::instance()->triggerEvent(sourceCaller(), kAvatarEvent, param);
}

// Type 1 lists the people this person follows and type 0 the fans. The list gets its user, type
// and organisation ids before the push, so it is complete when it goes on screen. With no
// navigation controller it is simply discarded.
void MicroblogPersonHomeViewController::openList(std::int64_t type) {
  auto list = std::make_shared<MicroblogFriendshipViewController>();
  list->initWithUserId(uid_, shownName());
  list->setType(type);
  list->setOrgId(orgId());
  list->setVOrgId(vOrgId());
  list->setHidesBottomBarWhenPushed(true);
  if (const auto navigation = navigationController()) navigation->pushViewController(list, true);
}

void MicroblogPersonHomeViewController::showFollows() {
  openList(1);
}

void MicroblogPersonHomeViewController::showFans() {
  openList(0);
}

void MicroblogPersonHomeViewController::goBack() {
  const auto navigation = navigationController();
  if (!navigation) return;
  // The bar is brought back before the pop, without animation, so the previous page does not
  // appear without it.
  if (navigation->isNavigationBarHidden()) navigation->setNavigationBarHidden(false, false);
  navigation->popViewController(true);
}

// Lets the screen be opened by name with a dictionary of arguments. The maker sets the person and
// both organisation ids before returning the page, because the first requests already use them.
void MicroblogPersonHomeViewController::registerScreen() {
  MicroblogScreenFactory::registerScreen(kScreen,
                                         [](const plat::Value& arguments) -> plat::ViewControllerPtr {
                                           auto page = std::make_shared<MicroblogPersonHomeViewController>();
                                           page->initWithUserId(arguments["userId"].unsignedLongLongValue());
                                           page->setOrgId(arguments["orgId"].unsignedLongLongValue());
                                           page->setVOrgId(arguments["vOrgId"].unsignedLongLongValue());
                                           return page;
                                         });
}
