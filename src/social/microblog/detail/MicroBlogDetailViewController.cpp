/*
 * Shows one post in table section 0 and its forwards, comments or praises in section 1, with a bar
 * of actions below. Loading runs in rounds: post, votes, counters and favourites are fetched side
 * by side and merged on the main queue, then missing votes and the circle name are fetched, and
 * the comment tab asks for its first page. Each tab's list is an optional: unset means it was
 * never asked for, empty means it was asked for and holds no rows. User actions and notifications
 * change the same post and lists and then redraw the parts that show them. Callbacks hold the page
 * weakly, so an answer that comes after it has closed does not bring it back.
 */
#include "social/microblog/detail/MicroBlogDetailViewController.h"

#include <algorithm>
#include <chrono>
#include <mutex>

#include "container/KQPWendel.h"
#include "foundation/categories/ZXUViewBackground.h"
#include "platform/base/TextFormat.h"
#include "platform/dispatch/DispatchGroup.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/Screen.h"
#include "rest/NSError+VXRHelper.h"
#include "social/interaction/CmtIrtServiceManager.h"
#include "social/microblog/common/MicroBlogCommonMethods.h"
#include "social/microblog/common/MicroBlogComponentHelper.h"
#include "social/microblog/common/MicroBlogComponentSettings.h"
#include "social/microblog/common/MicroBlogFavoriteToggle.h"
#include "social/microblog/common/MicroblogBaseWeiboCell.h"
#include "social/microblog/common/MicroblogCircleListStoreManager.h"
#include "social/microblog/common/MicroblogOnMain.h"
#include "social/microblog/common/MicroblogPraiseBody.h"
#include "social/microblog/common/MicroblogScreenFactory.h"
#include "social/microblog/common/MicroblogWeiboBaseCellHandler.h"
#include "social/microblog/common/UICommentInfo.h"
#include "social/microblog/common/UIMicroblogInfo.h"
#include "social/microblog/detail/MicroBlogDetailActionCellHandler.h"
#include "social/microblog/detail/MicroBlogDetailRows.h"
#include "social/microblog/detail/MicroblogDetailMoreActionView.h"
#include "social/microblog/service/MBTimeCostRecord.h"
#include "social/microblog/service/MicroblogConventionProtocol.h"
#include "social/microblog/service/MicroblogConventionService.h"
#include "social/microblog/service/MicroblogNotificationNames.h"
#include "social/microblog/service/MicroblogNotificationObject.h"
#include "social/microblog/service/MicroblogServiceManager.h"
#include "social/microblog/service/MicroblogUserProtocol.h"
#include "social/microblog/service/MicroblogVoteProtocol.h"
#include "social/microblog/timeline/MicroblogListBaseViewController.h"
#include "uikit/QYVCloseViewController.h"
#include "uikit/QYVLoadMoreContentView.h"
#include "uikit/QYVNavigationExtensions.h"
#include "uikit/QYVPullToRefresh.h"
#include "uikit/QYVToastHud.h"
#include "uikit/smiley/QYVSmileyManager.h"

namespace {

using Page = MicroBlogDetailViewController;
using Weak = std::weak_ptr<MicroBlogDetailViewController>;

std::string text(const std::string& key) {
  return MicroBlogComponentHelper::localizedString(key);
}

using microblog_main::onMain;

// Counts shown to the user never wrap below 0.
template <class N>
void lower(N& count) {
  if (count > 0) --count;
}

// The vote id of a vote record; "" without one.
std::string voteIdOf(const MicroblogVoteInfoAndResult& vote) {
  return vote.voteInfo ? vote.voteInfo->vote_id.value_or("") : std::string();
}

// Gives the post's own vote first, then that of its root post, leaving out empty ids. An empty
// result tells the callers to make no vote request.
std::vector<std::string> voteIdsOf(const std::shared_ptr<UIMicroblogInfo>& post) {
  std::vector<std::string> ids;
  if (!post) return ids;
  if (!post->microblog.voteId.empty()) ids.push_back(post->microblog.voteId);
  if (post->uiRootMicroblog && !post->uiRootMicroblog->microblog.voteId.empty())
    ids.push_back(post->uiRootMicroblog->microblog.voteId);
  return ids;
}

}  // namespace

// The view operation is reported when the page object is built, whichever of the two creators
// below made it.
MicroBlogDetailViewController::MicroBlogDetailViewController() {
  MicroBlogComponentHelper::weiboBuriedpointWithOperateName(kViewOperation);
}

MicroBlogDetailViewController::~MicroBlogDetailViewController() {
  // removeObservers works with the raw this pointer. self() could not be used here, since no
  // shared_ptr owns the page any more.
  removeObservers();
  if (tableView_) {
    // The table can outlive the page while something else still holds it, so its links back to the
    // page are cut.
    tableView_->setDataSource({});
    tableView_->setDelegate({});
  }
}

// The page starts with the very object the opener holds and can show it before anything is loaded.
// The organisation scope is taken from the post, so it must be in place before the view loads and
// the requests read it.
std::shared_ptr<MicroBlogDetailViewController> MicroBlogDetailViewController::initWithUIMicroblog(
    const Post& post) {
  auto page = std::make_shared<MicroBlogDetailViewController>();
  page->uiMicroBlog_ = post;
  if (post) {
    page->microbogId_ = post->microblog.microBlogID;
    page->setOrgId(post->orgId);
    page->setVOrgId(post->vOrgId);
  }
  page->microBlogActionType_ = kCommentTab;
  return page;
}

// With an id alone there is no post until the load is done: section 0 has no rows and the bar's
// actions return without doing anything.
std::shared_ptr<MicroBlogDetailViewController> MicroBlogDetailViewController::initWithMicroblogId(
    const std::string& microblogId) {
  auto page = std::make_shared<MicroBlogDetailViewController>();
  page->microbogId_ = microblogId;
  page->microBlogActionType_ = kCommentTab;
  return page;
}

void MicroBlogDetailViewController::registerScreen() {
  MicroblogScreenFactory::registerScreen(
      kScreen, [](const plat::Value& arguments) -> plat::ViewControllerPtr {
        // A whole post wins over an id. With neither of them no page is made, and push ignores a
        // null page.
        if (const auto post = arguments["uiMicroblog"].as<UIMicroblogInfo>())
          return initWithUIMicroblog(post);
        const std::string id = arguments["microblogId"].stringValue();
        if (id.empty()) return nullptr;
        return initWithMicroblogId(id);
      });
}

// Needs a shared_ptr that already owns the page, so it can be used from neither the constructor
// nor the destructor.
std::shared_ptr<MicroBlogDetailViewController> MicroBlogDetailViewController::self() {
  return std::dynamic_pointer_cast<MicroBlogDetailViewController>(plat::Object::shared_from_this());
}

// ---- set-up

void MicroBlogDetailViewController::viewWillAppear(bool animated) {
  MicroblogBaseViewController::viewWillAppear(animated);
  redraw_.appear(tableView_);
}

void MicroBlogDetailViewController::viewDidDisappear(bool animated) {
  MicroblogBaseViewController::viewDidDisappear(animated);
  redraw_.disappear();
}

void MicroBlogDetailViewController::viewDidLoad() {
  MicroblogBaseViewController::viewDidLoad();
  const auto page = view();
  // Read before the table is built because the table's background depends on it; viewForHeader
  // uses it again later.
  bgImage_ = MicroBlogComponentHelper::imageNamed(kBackgroundImage);
  if (const auto colour = MicroBlogComponentHelper::colorWithKey(kPageColour))
    page->setBackgroundColor(*colour);
  addObservers();
  setExtendedLayoutIncludesOpaqueBars(true);
  setAutomaticallyAdjustsScrollViewInsets(false);

  const plat::Size size = page->bounds().size;
  // The table begins 64 points from the top and ends kBottomHeight above the bottom, which leaves
  // room for the bar. On a view 667 high that is 603 minus kBottomHeight.
  tableView_ = std::make_shared<plat::TableView>(
      plat::Rect{0, 64, size.width, size.height - kBottomHeight - 64}, plat::TableView::Style::Plain);
  // With a background picture the table has to be clear, because the picture is laid underneath
  // it. The plain colour is the fallback when there is no picture.
  if (!bgImage_.isEmpty()) {
    tableView_->setBackgroundColor(plat::Color::clearColor());
  } else if (const auto colour = MicroBlogComponentHelper::colorWithKey(kTableColour)) {
    tableView_->setBackgroundColor(*colour);
  }
  tableView_->setSeparatorStyle(plat::TableView::SeparatorStyle::None);
  tableView_->setAutoresizingMask(plat::kFlexibleWidth | plat::kFlexibleHeight);
  const auto me = self();
  tableView_->setDataSource(std::static_pointer_cast<plat::TableViewDataSource>(me));
  tableView_->setDelegate(std::static_pointer_cast<plat::TableViewDelegate>(me));
  page->addSubview(tableView_);
  if (!bgImage_.isEmpty()) {
    backgroundImageView_ = std::make_shared<plat::ImageView>(bgImage_);
    backgroundImageView_->setContentMode(plat::ContentMode::ScaleAspectFill);
    backgroundImageView_->setClipsToBounds(true);
    backgroundImageView_->setFrame(tableView_->frame());
    backgroundImageView_->setAutoresizingMask(plat::kFlexibleWidth | plat::kFlexibleHeight);
    // The picture is placed relative to the table, so the table must already be a subview.
    page->insertSubviewBelow(backgroundImageView_, tableView_);
  }

  // The handlers come before the load: without a network, loadData redraws the list section at
  // once, and without a handler its rows would be blank cells of height 0.
  initCellHandler();
  loadData();
  Weak weak = me;
  QYV_addPullToLoadMoreWithActionHandler(*tableView_, [weak](QYVRefreshControl&) {
    if (const auto p = weak.lock()) p->loadMore();
  });
  // Adding the bar after loadData has started costs nothing: the merged results come through a
  // later block on the main queue, and the code that redraws the bar tests for it first.
  addBottomView();
}

void MicroBlogDetailViewController::initNavgationHeader() {
  MicroblogBaseViewController::initNavgationHeader();
  const auto navigation = navigationController();
  // Outside a navigation stack there is no bar to fill, so neither title nor button is set.
  if (!navigation) return;
  navigation->setNavigationBarHidden(false, false);
  setTitle(text(kTitleKey));
  if (MicroBlogComponentSettings::current().PROPERTY_MICROBLOG_DETAIL_RIGHT_BUTTON_HIDE) return;
  std::weak_ptr<plat::Object> weak = weak_from_this();
  qyv_setRightBarButtonItemWithImage(*this, MicroBlogComponentHelper::imageNamed(kMoreImage),
                                     MicroBlogComponentHelper::imageNamed(kMorePressedImage), [weak] {
                                       if (const auto p = std::dynamic_pointer_cast<Page>(weak.lock()))
                                         p->onMore();
                                     });
}

// The first handler draws the post in section 0, the second the list in section 1. cellForRow and
// heightForRow choose between them by section.
void MicroBlogDetailViewController::initCellHandler() {
  const auto me = self();
  cellHandler_ =
      MicroblogWeiboBaseCellHandler::create(me, nullptr, MicroBlogBaseCellHandler::kDetailPageType);
  microBlogActionCellHandler_ = MicroBlogDetailActionCellHandler::initWithController(me, nullptr);
}

void MicroBlogDetailViewController::addBottomView() {
  const plat::Rect frame = view()->frame();
  bottomView_ = std::make_shared<MicroblogDetailBottomView>(
      plat::Rect{0, frame.origin.y + frame.size.height - kBottomHeight,
                 plat::Screen::main().bounds().size.width, kBottomHeight});
  bottomView_->changeButtomFont(kBottomFont);
  bottomView_->setDelegate(std::static_pointer_cast<MicroblogDetailBottomViewDelegate>(self()));
  view()->addSubview(bottomView_);
  // The post may still be null here when the page was opened by id. The bar is drawn again once
  // the load has been merged.
  bottomView_->drawBottomView(uiMicroBlog_);
  const plat::Image background = MicroBlogComponentHelper::imageNamed(kBottomImage);
  if (!background.isEmpty()) {
    zxu_setBackgroundImage(*bottomView_, background);
    bottomView_->setClipsToBounds(true);
    bottomView_->setContentMode(plat::ContentMode::ScaleAspectFill);
    bottomView_->setBackgroundColor(plat::Color::clearColor());
  }
}

void MicroBlogDetailViewController::goBack() {
  // A late close after the page has left its stack must not take another page with it.
  qyv_closeViewControllerIfOnStack(*this, true);
}

void MicroBlogDetailViewController::goBackLater() {
  // The second of delay leaves time to read the message shown just before. The weak pointer lets
  // the page go if the user closes it sooner.
  Weak weak = self();
  plat::DispatchQueue::main()->after(std::chrono::milliseconds(1000), [weak] {
    if (const auto p = weak.lock()) p->goBack();
  });
}

// One indicator is made on first use and then shared by loading and deleting. It is brought to the
// front each time because views added after it, such as the bottom bar, would otherwise lie above
// it. Hiding it is left to the callbacks of those operations.
void MicroBlogDetailViewController::showProgressHUD(const std::string& label) {
  if (!progressHUD_) {
    progressHUD_ = std::make_shared<plat::ProgressHUD>(*view());
    view()->addSubview(progressHUD_);
  }
  view()->bringSubviewToFront(progressHUD_);
  progressHUD_->setLabelText(label);
  progressHUD_->setMode(plat::ProgressHUD::Mode::Text);
  progressHUD_->show(true);
}

void MicroBlogDetailViewController::postChange(const char* name) const {
  plat::NotificationCenter::defaultCenter()->post(
      name, plat::Value(MicroblogNotificationObject::initWithMID(microbogId_)));
}

void MicroBlogDetailViewController::push(const plat::ViewControllerPtr& page) {
  const auto navigation = navigationController();
  // Callers can hand over the screen factory's result untested: a null page, or a page without a
  // navigation controller, ends here.
  if (!page || !navigation) return;
  page->setHidesBottomBarWhenPushed(true);
  navigation->pushViewController(page, true);
}

// ---- loading

void MicroBlogDetailViewController::loadData() {
  // Offline, commentList_ stays unset while the comment tab is marked as failed. That pair is how
  // loadFailedListsAgain knows that the post itself still has to be loaded.
  if (!MicroBlogCommonMethods::isNetworkAvaible(true)) {
    // The comments shown are those of the tab's list, which cannot be asked for: it says it could
    // not load rather than that there are none under a count that says otherwise.
    tabFailed_[kCommentTab] = true;
    reloadListSection();
    loadAgainWhenNetworkReturns();
    return;
  }
  showProgressHUD(text(kLoadingKey));
  const std::string sourceId = plat::formatText(kFavoriteSourceFormat, {microbogId_});
  // Written to the opener's post too: after the load it is the previous post, and
  // setMicroBlogObjectCounter reads the source id back from it to find the matching favourite.
  if (uiMicroBlog_) uiMicroBlog_->microblogFavorite->sourceID = sourceId;
  loadMicroblogDataWithSourceID(sourceId, voteIdsOf(uiMicroBlog_));
}

// Runs up to four requests at the same time and merges them once all have ended. Each one fills
// its own optional, and one left unset means there is no answer, so the merge falls back to what
// was shown before. Only a failure to get the post itself counts as a failed load.
void MicroBlogDetailViewController::loadMicroblogDataWithSourceID(
    const std::string& sourceId, const std::vector<std::string>& voteIdArray) {
  struct Results {
    std::mutex mutex;
    Post post;
    std::optional<plat::Error> error;
    std::optional<std::vector<MicroblogVoteInfoAndResult>> votes;
    std::optional<CmtIrtObjectCounter> counter;
    std::optional<plat::Value> favorites;
  };
  // Shared by the workers and the final block, so it lives as long as any of them needs it, even
  // when the page is gone. The mutex guards it because the workers write from several threads.
  auto results = std::make_shared<Results>();
  // The id and the scope are copied here so that the background work does not touch the page.
  const std::string id = microbogId_;
  const std::uint64_t org = orgId(), vorg = vOrgId();
  const auto global = plat::DispatchQueue::global();
  plat::DispatchGroup group;

  group.async(global, [results, id, org, vorg] {
    // Filled in advance so that a load without a service, or one that returns nothing and sets no
    // error, still reports a failure.
    plat::Error error("MicroBlogDetailViewController", 1, plat::Value());
    const auto service = MicroblogServiceManager::currentManager()->microblogService();
    const auto record = service ? service->getMicroblogDetailSync(id, org, vorg, &error) : std::nullopt;
    // A blank answer is a failed load too: there is no post to show.
    Post post = record ? UIMicroblogInfo::initWithMicroBlogInfoInDetailPage(*record, org, vorg) : nullptr;
    std::lock_guard lock(results->mutex);
    results->post = std::move(post);
    if (!record) results->error = error;
  });
  // The ids come from the post the page already had. Opened by id there are none yet, and
  // getMicroblogExtendData asks for the votes after the post has arrived.
  if (!voteIdArray.empty()) {
    group.async(global, [results, voteIdArray, org, vorg] {
      const auto service = MicroblogServiceManager::currentManager()->voteService();
      if (!service) return;
      plat::Error error;
      auto votes = service->postVotesInfo(voteIdArray, org, vorg, &error);
      std::lock_guard lock(results->mutex);
      results->votes = std::move(votes);
    });
  }
  group.async(global, [results, id, org, vorg] {
    const auto service = CmtIrtServiceManager::currentManager()->counterService();
    if (!service) return;
    plat::Error error;
    auto counter = service->getObjectCounterSync("MICROBLOG", "OBJECT", id, org, vorg, &error);
    std::lock_guard lock(results->mutex);
    results->counter = std::move(counter);
  });
  // Without this component nobody answers the event, so favorites stays unset and the merge takes
  // its other sources.
  if (KQPWendel::instance()->getComponent(kCollectionComponentId)) {
    group.async(global, [results, sourceId] {
      plat::Value answer = KQPWendel::instance()->triggerEventSync(
          plat::Value(), kCollectionBatchGetEvent,
          plat::Value::dictionary({{"source_ids", plat::Value::array({plat::Value(sourceId)})}}));
      std::lock_guard lock(results->mutex);
      if (answer.isArray()) results->favorites = std::move(answer);
    });
  }

  Weak weak = self();
  group.notify(plat::DispatchQueue::main(), [weak, results] {
    const auto page = weak.lock();
    if (!page) return;
    std::lock_guard lock(results->mutex);
    // The earlier post is kept as uiTempMicroblog_: it supplies values the requests did not bring,
    // and it gets the fresh counts afterwards. After a failed load both pointers stay as they
    // were.
    if (results->post) {
      page->uiTempMicroblog_ = page->uiMicroBlog_;
      page->uiMicroBlog_ = results->post;
    }
    page->microblogInfoError_ = results->error;
    page->voteArray_ = results->votes;
    page->objectCounter_ = results->counter;
    page->favoriteResultArray_ = results->favorites;
    if (page->progressHUD_) page->progressHUD_->hide(true);
    // Stops before the view is counted and before the comments are asked for.
    if (page->microblogInfoError_) {
      page->handleDetailError();
      return;
    }
    // The order matters. The merge settles the counts and votes; getMicroblogExtendData then asks
    // only for votes that are still missing, and selecting the tab compares its rows with the
    // merged comment count.
    page->setMicroBlogObjectCounter();
    page->countThisView();
    page->getMicroblogExtendData();
    page->selectCommentCategory();
  });
}

// If the post still exists the error is shown and nothing else changes. If it is gone the other
// pages are told through the delete notification so they can drop it. Both ways the page closes
// itself a second later.
void MicroBlogDetailViewController::handleDetailError() {
  const plat::Error error = *microblogInfoError_;
  if (MicroBlogCommonMethods::microblogExistsWithError(error)) {
    MicroBlogCommonMethods::showMicroblogError(error, view());
  } else {
    QYVToastHud::instance()->show(true, text(kNotExistKey), view());
    postChange(mb_notification::kDeleteMicroBlog);
  }
  goBackLater();
}

// Merges the answers into the freshly loaded post, group by group. Each group prefers its own
// answer, then the values the earlier post showed, and finally leaves what came with the loaded
// post. If the counter says 5 praises and the loaded record says 4, the page shows 5.
void MicroBlogDetailViewController::setMicroBlogObjectCounter() {
  if (!uiMicroBlog_) return;
  auto& record = uiMicroBlog_->microblog;
  if (objectCounter_) {
    record.praiseNumber = objectCounter_->praiseNum;
    record.commentNumber = objectCounter_->commentNum;
    record.isPraised = objectCounter_->isPraised;
    record.isFavorited = objectCounter_->isFavorited;
  } else if (uiTempMicroblog_) {
    const auto& shown = uiTempMicroblog_->microblog;
    record.praiseNumber = shown.praiseNumber;
    record.commentNumber = shown.commentNumber;
    record.isPraised = shown.isPraised;
    record.isFavorited = shown.isFavorited;
  }
  // Opened by id without counters: the loaded post's own counts stay.

  if (favoriteResultArray_ && !favoriteResultArray_->empty()) {
    auto& favorite = *uiMicroBlog_->microblogFavorite;
    // Normally the id loadData stored on the opener's post. When the page was opened by id there
    // is no such post, and the same format builds it again.
    const std::string tempSource = uiTempMicroblog_ ? uiTempMicroblog_->microblogFavorite->sourceID : "";
    favorite.sourceID =
        !tempSource.empty() ? tempSource : plat::formatText(kFavoriteSourceFormat, {microbogId_});
    const plat::Value answers = *favoriteResultArray_;
    const plat::Value items = answers[std::size_t{0}]["items"];
    if (items.isArray()) {
      for (const auto& item : items.arrayItems()) {
        // An answer may hold other sources, so entries are matched by source id. A fav_id of 0
        // means the post is not a favourite, whatever the count says.
        if (item["source_id"].stringValue() != favorite.sourceID) continue;
        favorite.favoriteID = item["fav_id"].unsignedLongLongValue();
        favorite.favoriteNum = item["count"].unsignedLongLongValue();
        favorite.isFavorited = favorite.favoriteID != 0;
      }
    }
  } else if (uiTempMicroblog_) {
    // From here on both posts share one favourite object, so a later change shows on either of
    // them.
    uiMicroBlog_->microblogFavorite = uiTempMicroblog_->microblogFavorite;
  }
  // Without a favourites component the interaction service keeps them, as the lists read them:
  // the page's counter holds the figure and the state, so the page shows them and the card
  // that opened it takes them.
  if (objectCounter_ && MicroBlogComponentHelper::favoritesKeptByInteractionService() &&
      uiMicroBlog_->microblogFavorite) {
    uiMicroBlog_->microblogFavorite->favoriteNum = objectCounter_->favorNum;
    uiMicroBlog_->microblogFavorite->isFavorited = objectCounter_->isFavorited;
  }

  if (voteArray_) {
    // Fresh votes are matched to their posts by id. Without an answer the results that were on
    // show are carried over, for the post and for its root.
    applyVotes(*voteArray_);
  } else if (uiTempMicroblog_) {
    uiMicroBlog_->voteInfoAndResult = uiTempMicroblog_->voteInfoAndResult;
    if (uiMicroBlog_->uiRootMicroblog && uiTempMicroblog_->uiRootMicroblog)
      uiMicroBlog_->uiRootMicroblog->voteInfoAndResult = uiTempMicroblog_->uiRootMicroblog->voteInfoAndResult;
  }
  // Comes after the merging steps because it copies their outcome to the opener's card.
  showCountsOnTheOpenersPost();
  if (bottomView_) bottomView_->drawBottomView(uiMicroBlog_);
  if (tableView_) tableView_->reloadData();
}

void MicroBlogDetailViewController::showCountsOnTheOpenersPost() {
  // The list that opened the page holds the post it drew; the page reads a fresh one. The list's
  // card takes what the page read, so going back does not show older counts than the page did.
  if (!uiMicroBlog_ || !uiTempMicroblog_ || uiTempMicroblog_ == uiMicroBlog_) return;
  const auto& read = uiMicroBlog_->microblog;
  auto& shown = uiTempMicroblog_->microblog;
  shown.praiseNumber = read.praiseNumber;
  shown.commentNumber = read.commentNumber;
  shown.retweetNumber = read.retweetNumber;
  shown.glanceNumber = read.glanceNumber;
  shown.isPraised = read.isPraised;
  shown.isFavorited = read.isFavorited;
  if (uiMicroBlog_->microblogFavorite && uiTempMicroblog_->microblogFavorite &&
      uiMicroBlog_->microblogFavorite != uiTempMicroblog_->microblogFavorite)
    *uiTempMicroblog_->microblogFavorite = *uiMicroBlog_->microblogFavorite;
}

void MicroBlogDetailViewController::countThisView() {
  // One view for each opening of the page, counted once the post is known to be there.
  if (viewCounted_ || !uiMicroBlog_) return;
  // The view counts are the post service's own calls, outside what the post protocol declares.
  const auto service = std::dynamic_pointer_cast<MicroblogConventionService>(
      MicroblogServiceManager::currentManager()->microblogService());
  if (!service) return;
  // Set before the answer arrives, so loading the post again does not count a second view. When
  // there is no service it stays false and a later load can still count.
  viewCounted_ = true;
  Weak weak = self();
  service->addGlanceNumWithMicroblogID(
      microbogId_,
      [weak](const std::optional<MircoblogGlanceInfo>& answer) {
        const auto page = weak.lock();
        if (!page || !answer || !page->uiMicroBlog_) return;
        // The answer holds the new total. It replaces the count and is then copied to the opener's
        // card as well.
        page->uiMicroBlog_->microblog.glanceNumber = answer->glanceNumber;
        page->showCountsOnTheOpenersPost();
        if (page->tableView_) page->tableView_->reloadData();
      },
      [](const plat::Error&) {});
}

// Hands each vote to the post, to its root, or to both when they carry the same vote id, which is
// why the two tests are not an either-or.
void MicroBlogDetailViewController::applyVotes(const std::vector<MicroblogVoteInfoAndResult>& votes) {
  if (!uiMicroBlog_) return;
  const std::string postVote = uiMicroBlog_->microblog.voteId;
  const auto& root = uiMicroBlog_->uiRootMicroblog;
  const std::string rootVote = root ? root->microblog.voteId : std::string();
  for (const auto& vote : votes) {
    const std::string id = voteIdOf(vote);
    // A record without an id has to be skipped: its empty id would equal the empty voteId of a
    // post that has no vote.
    if (id.empty()) continue;
    if (id == postVote) uiMicroBlog_->voteInfoAndResult = vote;
    if (root && id == rootVote) root->voteInfoAndResult = vote;
  }
}

// The second round of loading, which needs the post from the first. It asks for votes if the first
// round brought none, and for the circle list if the name of the post's circle is not in the local
// store.
void MicroBlogDetailViewController::getMicroblogExtendData() {
  if (!uiMicroBlog_) return;
  const std::vector<std::string> voteIds = voteArray_ ? std::vector<std::string>() : voteIdsOf(uiMicroBlog_);
  const auto settings = MicroBlogComponentSettings::current();
  const auto& record = uiMicroBlog_->microblog;
  bool fetchCircles = false;
  // The stored name is tried first and saves a request. A missing name and an empty one are
  // treated alike, and both lead to a fetch.
  if (record.scopeType == "2" && settings.PROPERTY_USER_CIRCLE_HOST) {
    const std::string name =
        MicroblogCircleListStoreManager::getCircleNameWithCircleId(record.scopeID).value_or("");
    if (!name.empty()) {
      uiMicroBlog_->scopeName = name;
    } else {
      fetchCircles = true;
    }
  }

  struct Results {
    std::mutex mutex;
    std::optional<std::vector<MicroblogVoteInfoAndResult>> votes;
    std::optional<MicroblogServiceInfoList> circles;
  };
  auto results = std::make_shared<Results>();
  const std::uint64_t org = orgId(), vorg = vOrgId();
  const auto global = plat::DispatchQueue::global();
  plat::DispatchGroup group;
  if (!voteIds.empty()) {
    group.async(global, [results, voteIds, org, vorg] {
      const auto service = MicroblogServiceManager::currentManager()->voteService();
      if (!service) return;
      plat::Error error;
      auto votes = service->postVotesInfo(voteIds, org, vorg, &error);
      std::lock_guard lock(results->mutex);
      results->votes = std::move(votes);
    });
  }
  if (fetchCircles) {
    // Copied out of the settings so that the background block has its own string. fetchCircles is
    // set only when the host exists, so reading it here is sound.
    const std::string host = *settings.PROPERTY_USER_CIRCLE_HOST;
    group.async(global, [results, host] {
      const auto service = MicroblogServiceManager::currentManager()->userService();
      if (!service) return;
      plat::Error error;
      auto circles = service->getUserCircleListWithHostSync(host, true, 0, 100, std::string("DESC"), &error);
      std::lock_guard lock(results->mutex);
      results->circles = std::move(circles);
    });
  }
  Weak weak = self();
  group.notify(plat::DispatchQueue::main(), [weak, results] {
    const auto page = weak.lock();
    if (!page || !page->uiMicroBlog_) return;
    std::lock_guard lock(results->mutex);
    if (results->circles) {
      // The store is the main thread's.
      MicroblogCircleListStoreManager::writeCicleListCodeWithCircleList(*results->circles);
      for (const auto& circle : results->circles->items) {
        // Compares each circle with the post's scope id and stops at the first match. If none
        // matches, scopeName stays as it was.
        if (circle.serviceUUid != page->uiMicroBlog_->microblog.scopeID) continue;
        page->uiMicroBlog_->scopeName = circle.serviceName;
        break;
      }
    }
    if (results->votes) {
      page->voteArray_ = results->votes;
      page->applyVotes(*page->voteArray_);
      page->voteArray_.reset();
    }
    // Votes and the circle name are drawn with the post, so the list section below is left alone.
    if (page->tableView_) page->tableView_->reloadSections({0}, plat::TableView::RowAnimation::None);
  });
}

// ---- tabs and pages

void MicroBlogDetailViewController::selectForwardCategory() {
  selectTab(kForwardTab);
}
void MicroBlogDetailViewController::selectCommentCategory() {
  selectTab(kCommentTab);
}
void MicroBlogDetailViewController::selectPraiseCategory() {
  selectTab(kPraiseTab);
}

// The total the server reports, as opposed to countOfTab, which counts the rows already loaded.
// Types other than forwards and comments read the praise count.
std::uint64_t MicroBlogDetailViewController::totalOfTab(std::uint64_t type) const {
  if (!uiMicroBlog_) return 0;
  const auto& record = uiMicroBlog_->microblog;
  switch (type) {
    case kForwardTab:
      return record.retweetNumber;
    case kCommentTab:
      return record.commentNumber;
    default:
      return record.praiseNumber;
  }
}

// An unset list and an empty one both count as 0. Code that has to tell them apart looks at the
// optional itself.
std::size_t MicroBlogDetailViewController::countOfTab(std::uint64_t type) const {
  switch (type) {
    case kForwardTab:
      return forwardList_ ? forwardList_->size() : 0;
    case kCommentTab:
      return commentList_ ? commentList_->size() : 0;
    case kPraiseTab:
      return praiseList_ ? praiseList_->size() : 0;
    default:
      return 0;
  }
}

void MicroBlogDetailViewController::selectTab(std::uint64_t type) {
  microBlogActionType_ = type;
  reloadListSection();
  // Sets the footer before any request is made. With 20 of 30 comments loaded more can be pulled;
  // with a total of 0 the list counts as finished at once.
  shouldLoadMoreWithIsFinish(countOfTab(type) >= totalOfTab(type));
  // An unset list means this tab was never asked for. Setting it to empty before the request
  // records that it now has been, so switching away and back does not ask again.
  if (type == kForwardTab && !forwardList_) {
    forwardList_.emplace();
    getForwardList(0);
  } else if (type == kCommentTab && !commentList_) {
    commentList_.emplace();
    getCommentList(0);
  } else if (type == kPraiseTab && !praiseList_) {
    praiseList_.emplace();
    getPraiseList(0);
  }
}

void MicroBlogDetailViewController::reloadListSection() {
  if (tableView_) tableView_->reloadSections({1}, plat::TableView::RowAnimation::None);
}

void MicroBlogDetailViewController::endLoadMoreAnimation() {
  if (tableView_) QYV_endLoadMore(*tableView_);
}

void MicroBlogDetailViewController::shouldLoadMoreWithIsFinish(bool isFinish) {
  if (!tableView_) return;
  // The footer is looked up through the table's control, and nothing happens when either is
  // absent. Flag 1 means the list is finished, 0 that more can be loaded.
  if (const auto control = PullToRefresh::loadMoreControl(*tableView_))
    if (const auto more = std::dynamic_pointer_cast<QYVLoadMoreContentView>(control->containView()))
      more->setLoadMoreFlag(isFinish ? 1 : 0);
}

// A page shorter than the page size is taken as the last. If the size were 20, an answer of 19
// would end the list, while one of exactly 20 keeps it open and the next answer, with 0 rows,
// closes it.
void MicroBlogDetailViewController::shouldLoadMoreWithCount(std::int64_t count) {
  shouldLoadMoreWithIsFinish(count < static_cast<std::int64_t>(kPageSize));
}

void MicroBlogDetailViewController::changeTableViewLoadMoreViewLog(bool canLoadMore) {
  shouldLoadMoreWithIsFinish(!canLoadMore);
}

// Asks for one page of forwards: maxId 0 is the first page, otherwise it is the id of the last row
// loaded. One request runs at a time, and a pull made meanwhile just has its animation ended.
void MicroBlogDetailViewController::getForwardList(std::uint64_t maxId) {
  if (isGetForwardList_) {
    endLoadMoreAnimation();
    return;
  }
  const auto service = MicroblogServiceManager::currentManager()->microblogService();
  if (!service) return;
  isGetForwardList_ = true;
  Weak weak = self();
  service->getMicroblogRepostList(
      microbogId_, false, maxId, kPageSize, orgId(), vOrgId(),
      [weak](const MicroblogDetailList& list) {
        const auto page = weak.lock();
        if (!page) return;
        const bool finished = list.isFinished;
        // The rows are built in the background, so the in-flight flag is cleared in the
        // completion, after they have been appended. Cleared sooner, another pull could ask again
        // from the old last row.
        page->createDataWithInfo(list.items, [weak, finished] {
          const auto p = weak.lock();
          if (!p) return;
          p->shouldLoadMoreWithIsFinish(finished);
          p->tabFailed_[kForwardTab] = false;
          p->isGetForwardList_ = false;
          p->endLoadMoreAnimation();
          p->reloadListSection();
        });
      },
      [weak](const plat::Error&) {
        const auto page = weak.lock();
        if (!page) return;
        // Cleared before listFailed, because the retry it arranges skips a list whose request
        // still counts as running.
        page->isGetForwardList_ = false;
        page->endLoadMoreAnimation();
        page->listFailed(kForwardTab);
      });
}

// Works like the forward list, but the rows are added directly. Comments already listed are
// recognised by uuid and dropped: rows A, B and a page of B, C give A, B, C. That also covers a
// comment a notification put at the top earlier. A comment without a uuid is never taken for a
// repeat.
void MicroBlogDetailViewController::getCommentList(std::uint64_t maxId) {
  if (isGetCommentList_) {
    endLoadMoreAnimation();
    return;
  }
  const auto service = CmtIrtServiceManager::currentManager()->commentService();
  if (!service) return;
  isGetCommentList_ = true;
  Weak weak = self();
  service->getCommentList(
      "MICROBLOG", microbogId_, maxId, kPageSize, orgId(), vOrgId(),
      [weak](const CmtIrtCommentList& list) {
        const auto page = weak.lock();
        if (!page) return;
        if (!page->commentList_) page->commentList_.emplace();
        auto& rows = *page->commentList_;
        for (const auto& comment : list.commentList) {
          const bool known = comment.uuid && std::any_of(rows.begin(), rows.end(), [&](const Comment& row) {
                               return row && row->commentInfo.uuid == comment.uuid;
                             });
          if (!known) rows.push_back(UICommentInfo::initWithCommentInfo(comment));
        }
        // Counts what the server sent, repeats included. Counting just the new rows would make a
        // full page with one repeat look like the last one.
        page->shouldLoadMoreWithCount(static_cast<std::int64_t>(list.commentList.size()));
        page->tabFailed_[kCommentTab] = false;
        page->isGetCommentList_ = false;
        page->endLoadMoreAnimation();
        page->reloadListSection();
      },
      [weak](const plat::Error&) {
        const auto page = weak.lock();
        if (!page) return;
        page->isGetCommentList_ = false;
        page->endLoadMoreAnimation();
        page->listFailed(kCommentTab);
      });
}

// Pages like the comment list, but repeats are found by user id and the answer also brings the
// total number of praises.
void MicroBlogDetailViewController::getPraiseList(std::uint64_t maxId) {
  if (isGetPraiseList_) {
    endLoadMoreAnimation();
    return;
  }
  const auto service = CmtIrtServiceManager::currentManager()->interactionService();
  if (!service) return;
  isGetPraiseList_ = true;
  Weak weak = self();
  service->getObjectPraiseList(
      "MICROBLOG", "OBJECT", microbogId_, maxId, kPageSize, orgId(), vOrgId(),
      [weak](const CmtIrtInterActionList& list) {
        const auto page = weak.lock();
        if (!page) return;
        if (!page->praiseList_) page->praiseList_.emplace();
        auto& rows = *page->praiseList_;
        // New entries are compared with the rows present before this answer, not with each other.
        // With users 7, 8, 9 listed, a page of 9, 10 drops the 9 and appends the 10.
        const auto listed = static_cast<std::ptrdiff_t>(rows.size());
        bool comparing = true;
        for (const auto& praise : list.interactionList) {
          if (comparing && std::any_of(rows.begin(), rows.begin() + listed, [&](const Praiser& row) {
                return row && row->record.userID == praise.userID;
              })) {
            // Only the first repeat is dropped: it is where the new page overlaps the old one.
            comparing = false;
            continue;
          }
          rows.push_back(std::make_shared<MicroBlogDetailPraiseItem>(praise));
        }
        page->shouldLoadMoreWithCount(static_cast<std::int64_t>(list.interactionList.size()));
        page->tabFailed_[kPraiseTab] = false;
        page->isGetPraiseList_ = false;
        page->endLoadMoreAnimation();
        if (page->uiMicroBlog_)
          page->uiMicroBlog_->microblog.praiseNumber = static_cast<std::uint32_t>(list.count);
        // The count has just been replaced by the server's total, so the opener's card has to take
        // it too.
        page->showCountsOnTheOpenersPost();
        page->reloadListSection();
      },
      [weak](const plat::Error&) {
        const auto page = weak.lock();
        if (!page) return;
        page->isGetPraiseList_ = false;
        page->endLoadMoreAnimation();
        page->listFailed(kPraiseTab);
      });
}

void MicroBlogDetailViewController::listFailed(std::uint64_t tab) {
  // Rows already shown stay; a list with none says it failed.
  if (countOfTab(tab) > 0) return;
  tabFailed_[tab] = true;
  // A tab that is not on show needs no redraw: its flag is read by rowData when the user turns to
  // it.
  if (microBlogActionType_ == tab) reloadListSection();
  loadAgainWhenNetworkReturns();
}

void MicroBlogDetailViewController::loadAgainWhenNetworkReturns() {
  // On show at the return, or the next time it is (a page pushed over it popped).
  loadAgain_.failed(
      [weak = Weak(self())] {
        if (const auto page = weak.lock()) page->loadFailedListsAgain();
      },
      view());
}

void MicroBlogDetailViewController::loadFailedListsAgain() {
  // Opened offline: neither the post nor its comments were asked for; the post's load asks for
  // the comments once it is in.
  if (tabFailed_[kCommentTab] && !commentList_) {
    loadData();
    return;
  }
  // Each failed list starts over from an empty one and its first page. The flag is cleared by a
  // good answer alone, so a second failure stays marked. A list whose request is still running is
  // left to that request.
  if (tabFailed_[kForwardTab] && !isGetForwardList_) {
    forwardList_.emplace();
    getForwardList(0);
  }
  if (tabFailed_[kCommentTab] && !isGetCommentList_) {
    commentList_.emplace();
    getCommentList(0);
  }
  if (tabFailed_[kPraiseTab] && !isGetPraiseList_) {
    praiseList_.emplace();
    getPraiseList(0);
  }
}

// Continues the list on show from its last row. Each kind pages by an id of its own: microBlogMID
// for forwards, commentID for comments, interactionID for praises. A list with no rows passes 0,
// which asks for the first page again.
void MicroBlogDetailViewController::loadMore() {
  switch (microBlogActionType_) {
    case kForwardTab: {
      const bool any = forwardList_ && !forwardList_->empty() && forwardList_->back();
      getForwardList(any ? forwardList_->back()->microblog.microBlogMID : 0);
      break;
    }
    case kCommentTab: {
      const bool any = commentList_ && !commentList_->empty() && commentList_->back();
      getCommentList(any ? commentList_->back()->commentInfo.commentID : 0);
      break;
    }
    case kPraiseTab: {
      const bool any = praiseList_ && !praiseList_->empty() && praiseList_->back();
      getPraiseList(any ? praiseList_->back()->record.interactionID : 0);
      break;
    }
    default:
      break;
  }
}

// Appends a page of forwards in three steps: drop those already listed, build the models on a
// background queue, then add them on the main queue and call success. If the page has closed in
// the meantime nothing is added and success is not called.
void MicroBlogDetailViewController::createDataWithInfo(const std::vector<MicroblogInfo>& items,
                                                       std::function<void()> success) {
  std::vector<MicroblogInfo> fresh;
  for (const auto& item : items) {
    const bool known =
        forwardList_ && std::any_of(forwardList_->begin(), forwardList_->end(), [&](const Post& row) {
          return row && row->microblog.microBlogID == item.microBlogID;
        });
    if (!known) fresh.push_back(item);
  }
  Weak weak = self();
  const std::uint64_t org = orgId(), vorg = vOrgId();
  plat::DispatchQueue::global()->async([weak, fresh, org, vorg, success = std::move(success)] {
    std::vector<Post> posts;
    for (const auto& item : fresh)
      posts.push_back(UIMicroblogInfo::initWithMicroBlogInfoInListPage(item, org, vorg));
    plat::DispatchQueue::main()->async([weak, posts, success] {
      const auto page = weak.lock();
      if (!page) return;
      if (!page->forwardList_) page->forwardList_.emplace();
      page->forwardList_->insert(page->forwardList_->end(), posts.begin(), posts.end());
      if (success) success();
    });
  });
}

void MicroBlogDetailViewController::createDataWithMicroblog(const MicroblogInfo& item,
                                                            std::function<void(const Post&)> success) {
  // The single-post counterpart of createDataWithInfo. It leaves storing to the callback, which
  // runs on the main queue and is skipped once the page is gone.
  Weak weak = self();
  const std::uint64_t org = orgId(), vorg = vOrgId();
  plat::DispatchQueue::global()->async([weak, item, org, vorg, success = std::move(success)] {
    auto post = UIMicroblogInfo::initWithMicroBlogInfoInDetailPage(item, org, vorg);
    plat::DispatchQueue::main()->async([weak, post, success] {
      if (weak.lock() && success) success(post);
    });
  });
}

// ---- table

plat::Value MicroBlogDetailViewController::rowData() const {
  // Packed anew on each call, so the handler works with the lists as they are at that moment.
  plat::Value list = plat::Value::array();
  switch (microBlogActionType_) {
    case kForwardTab:
      if (forwardList_)
        for (const auto& row : *forwardList_)
          list.push_back(plat::Value(row));
      break;
    case kCommentTab:
      if (commentList_)
        for (const auto& row : *commentList_)
          list.push_back(plat::Value(row));
      break;
    default:
      if (praiseList_)
        for (const auto& row : *praiseList_)
          list.push_back(plat::Value(row));
      break;
  }
  // A type beyond comments is treated as praises, which also keeps the index into tabFailed_ among
  // the three tabs.
  const std::uint64_t kind = microBlogActionType_ <= kCommentTab ? microBlogActionType_ : kPraiseTab;
  // Rows win over an old failure: if a notification has added a row since, the list is shown as
  // loaded.
  const bool failed = list.size() == 0 && tabFailed_[kind];
  return MicroBlogDetailActionCellHandler::rowData(kind, std::move(list), failed);
}

long MicroBlogDetailViewController::numberOfSections(plat::TableView&) {
  return 2;
}

long MicroBlogDetailViewController::numberOfRows(plat::TableView&, long section) {
  if (section == 0) return uiMicroBlog_ ? 1 : 0;
  const std::size_t count = countOfTab(microBlogActionType_);
  // An empty list still takes one row, which the handler fills with its picture and text.
  return count == 0 ? 1 : static_cast<long>(count);
}

plat::TableViewCellPtr MicroBlogDetailViewController::cellForRow(plat::TableView& table,
                                                                 plat::IndexPath indexPath) {
  if (indexPath.section == 0)
    return cellHandler_ ? cellHandler_->cellForRowAtIndexPath(table, indexPath, plat::Value(uiMicroBlog_))
                        : std::make_shared<plat::TableViewCell>();
  return microBlogActionCellHandler_
             ? microBlogActionCellHandler_->cellForRowAtIndexPath(table, indexPath, rowData())
             : std::make_shared<plat::TableViewCell>();
}

std::optional<double> MicroBlogDetailViewController::heightForRow(plat::TableView& table,
                                                                  plat::IndexPath indexPath) {
  if (indexPath.section == 0)
    return cellHandler_ ? cellHandler_->heightForRowAtIndexPath(table, indexPath, plat::Value(uiMicroBlog_))
                        : 0.0;
  return microBlogActionCellHandler_
             ? microBlogActionCellHandler_->heightForRowAtIndexPath(table, indexPath, rowData())
             : 0.0;
}

std::optional<double> MicroBlogDetailViewController::heightForHeader(plat::TableView&, long section) {
  return section == 1 ? kHeaderHeight : 0.0;
}

plat::ViewPtr MicroBlogDetailViewController::viewForHeader(plat::TableView&, long section) {
  if (section != 1) return nullptr;
  // Kept in headerView_ so that applyPraise can renew the counts without reloading the section.
  // Before the post is there, the counts come from a blank record.
  headerView_ = std::make_shared<MicroBlogHeaderView>(plat::Rect{});
  headerView_->setDelegate(std::static_pointer_cast<MicroBlogHeaderViewDelegate>(self()));
  if (!bgImage_.isEmpty()) {
    headerView_->setBackgroundColor(plat::Color::clearColor());
  } else if (const auto colour = MicroBlogComponentHelper::colorWithKey(kTableColour)) {
    headerView_->setBackgroundColor(*colour);
  }
  headerView_->setDataWithInfo(uiMicroBlog_ ? uiMicroBlog_->microblog : MicroblogInfo(),
                               microBlogActionType_);
  return headerView_;
}

void MicroBlogDetailViewController::didSelectRow(plat::TableView& table, plat::IndexPath indexPath) {
  table.deselectRow(indexPath, true);
  // Remembered for the menus: forwarding and replying read the displayed name from this row after
  // the user has chosen.
  selectIndexPath_ = indexPath;
  const auto row = static_cast<std::size_t>(indexPath.row);
  if (indexPath.section == 0) {
    showDetailCopyMenu();
    return;
  }
  switch (microBlogActionType_) {
    case kForwardTab:
      // The single row of an empty list can be tapped as well: row 0 is not below size 0, so no
      // menu opens. The other two tabs make the same test.
      if (!forwardList_ || row >= forwardList_->size()) return;
      uiSelectMicroBlog_ = (*forwardList_)[row];
      showForwardMenu();
      return;
    case kCommentTab:
      if (!commentList_ || row >= commentList_->size()) return;
      selectComment_ = (*commentList_)[row];
      showCommentMenu();
      return;
    case kPraiseTab:
      break;
    default:
      return;
  }
  if (!praiseList_ || row >= praiseList_->size() || !(*praiseList_)[row]) return;
  const auto settings = MicroBlogComponentSettings::current();
  // A praising user's page opens only outside an organisation scope and with the setting switched
  // on.
  if (orgId() != 0 || !settings.PROPERTY_MICROBLOG_ABELCLICKAVATAR) return;
  const std::uint64_t uid = (*praiseList_)[row]->record.userID;
  // The default value leads to the built-in person screen, which gets this page's scope. Another
  // value is opened as an address with the user id appended, for example "?uid=42".
  if (settings.PROPERTY_PAGE_MICROBLOG_ON_CLICK_AVATAR == MICROBLOG_PAGE_DEFAULT_URL) {
    const auto person = MicroblogScreenFactory::create(
        MicroBlogBaseCellHandler::kPersonHomeScreen, plat::Value::dictionary({{"userId", plat::Value(uid)}}));
    if (const auto microblogPage = std::dynamic_pointer_cast<MicroblogBaseViewController>(person)) {
      microblogPage->setOrgId(orgId());
      microblogPage->setVOrgId(vOrgId());
    }
    push(person);
    return;
  }
  // Ids are unsigned: printed as such, they stay what the server gave.
  KQPWendel::instance()->goPage(
      plat::Value::dictionary({{MicroBlogBaseCellHandler::kSourceControllerKey, plat::Value(self())}}),
      settings.PROPERTY_PAGE_MICROBLOG_ON_CLICK_AVATAR + "?uid=" + std::to_string(uid));
}

// Reads the name from the cell on show, not from the model. If the table has no cell for the row,
// or one of another kind, the result is an empty string.
std::string MicroBlogDetailViewController::displayNameAt(plat::IndexPath indexPath) const {
  if (!tableView_) return "";
  const auto cell = tableView_->cellForRow(indexPath);
  if (const auto post = std::dynamic_pointer_cast<MicroblogBaseWeiboCell>(cell))
    return post->personInfoView() ? post->personInfoView()->userName() : "";
  if (const auto row = std::dynamic_pointer_cast<MicroBlogDetailForwardAndCommentTableViewCell>(cell))
    return row->getUserName();
  return "";
}

// ---- observers

void MicroBlogDetailViewController::addObservers() {
  // Registering twice would deliver each notification twice, and a new comment or forward would
  // then be handled twice.
  if (observing_) return;
  observing_ = true;
  auto center = plat::NotificationCenter::defaultCenter();
  const auto me = self();
  Weak weak = me;
  using Handler = void (MicroBlogDetailViewController::*)(const plat::Notification&);
  // Wraps a handler so that it runs on the main thread, whichever thread posted the notification.
  // The notification is captured by value because the handler may run after the post has returned.
  const auto observe = [&](const char* name, Handler handler) {
    center->addObserver(me, name, [weak, handler](const plat::Notification& notification) {
      onMain([weak, handler, notification] {
        if (const auto page = weak.lock()) ((*page).*handler)(notification);
      });
    });
  };
  observe(mb_notification::kAddNewForward, &Page::handleNotification_add_forwardMicroblog);
  observe(mb_notification::kAddNewComment, &Page::handleNotification_add_newComment);
  observe(mb_notification::kPersonAvatarChanged, &Page::handleNotification_person_avatar_change);
  observe(mb_notification::kPostVoteSuccess, &Page::handleNotification_post_vote_success);
}

void MicroBlogDetailViewController::removeObservers() {
  plat::NotificationCenter::defaultCenter()->removeObserver(this);
  observing_ = false;
}

void MicroBlogDetailViewController::handleNotification_add_forwardMicroblog(
    const plat::Notification& notification) {
  const auto forward = notification.object[mb_notification::kForwardInfoKey].as<UIMicroblogInfo>();
  // Models of a forward still being sent come from the send queue: only sent ones join.
  if (!forward || forward->type != 0) return;
  const std::string rootBlogId = notification.object[mb_notification::kRootBlogIdKey].stringValue();
  const std::string rootOfForward =
      forward->uiRootMicroblog ? forward->uiRootMicroblog->microblog.microBlogID : std::string();
  // Two cases belong here. Either the notice names this post as its root, or it names another post
  // while the new forward's own root is this one. On the page of P, when its forward F1 is
  // forwarded as F2, the notice names F1, but F2's root is P, so F2 joins the list.
  const bool ofThisPost = !microbogId_.empty() && rootBlogId == microbogId_;
  const bool ofOneOfItsForwards =
      rootBlogId != rootOfForward && !microbogId_.empty() && rootOfForward == microbogId_;
  if (!ofThisPost && !ofOneOfItsForwards) return;
  Weak weak = self();
  // The row is built anew from the plain record, with this page's scope, in the background. List
  // and count change together when it is ready.
  createDataWithMicroblog(forward->microblog, [weak](const Post& post) {
    const auto page = weak.lock();
    if (!page || !post) return;
    if (!page->forwardList_) page->forwardList_.emplace();
    page->forwardList_->insert(page->forwardList_->begin(), post);
    if (page->uiMicroBlog_) ++page->uiMicroBlog_->microblog.retweetNumber;
    if (page->bottomView_) page->bottomView_->drawBottomView(page->uiMicroBlog_);
    page->reloadListSection();
  });
}

void MicroBlogDetailViewController::handleNotification_add_newComment(
    const plat::Notification& notification) {
  const auto change = notification.object.as<MicroblogNotificationObject>();
  if (!change || change->microblogID != microbogId_ || !change->commentInfo) return;
  if (!commentList_) commentList_.emplace();
  commentList_->insert(commentList_->begin(), UICommentInfo::initWithCommentInfo(*change->commentInfo));
  // Takes the total the notice carries and does not add one, so the page agrees with whoever
  // posted it.
  if (uiMicroBlog_) uiMicroBlog_->microblog.commentNumber = change->commentNumber;
  if (bottomView_) bottomView_->drawBottomView(uiMicroBlog_);
  reloadListSection();
}

void MicroBlogDetailViewController::handleNotification_person_avatar_change(const plat::Notification&) {
  // The changed avatar may belong to the post or to any of the rows, so the whole table is drawn
  // again.
  if (tableView_) tableView_->reloadData();
}

void MicroBlogDetailViewController::handleNotification_post_vote_success(
    const plat::Notification& notification) {
  const auto change = notification.object.as<MicroblogNotificationObject>();
  if (!change || change->voteID.empty() || !uiMicroBlog_) return;
  // Updates the vote result in place if this post shows the vote that was cast. It is tried on the
  // post and on its root, since either can carry the vote.
  const auto apply = [&](const Post& post) {
    if (!post || !post->voteInfoAndResult || voteIdOf(*post->voteInfoAndResult) != change->voteID) return;
    post->voteInfoAndResult->takeCast(change->voteResults, change->voterCount);
    if (tableView_) tableView_->reloadData();
  };
  apply(uiMicroBlog_);
  apply(uiMicroBlog_->uiRootMicroblog);
}

// ---- bottom bar

void MicroBlogDetailViewController::favoriteMicroblog() {
  if (!uiMicroBlog_) return;
  auto& favorite = *uiMicroBlog_->microblogFavorite;
  // Kept to work out the change really made. A favourite with count 3 goes to 2, a change of -1;
  // one with count 0 stays at 0, a change of 0, so undoing it adds nothing.
  const std::uint64_t before = favorite.favoriteNum;
  if (favorite.isFavorited) {
    lower(favorite.favoriteNum);
  } else {
    ++favorite.favoriteNum;
  }
  // The bar already shows the new state, though isFavorited itself is not flipped here. The toggle
  // below still gets the post with the old state and the new count.
  if (bottomView_) bottomView_->changeFavoriteImage(!favorite.isFavorited, favorite.favoriteNum);
  // Points at the post's own row, so that the name looked up below is that of its author and not
  // of a row tapped earlier.
  selectIndexPath_ = {0, 0};
  // A refusal puts the count back with the state.
  const std::int64_t countChange =
      static_cast<std::int64_t>(favorite.favoriteNum) - static_cast<std::int64_t>(before);
  mb_favoriteMicroblogWithCount(uiMicroBlog_, displayNameAt(selectIndexPath_), countChange);
}

void MicroBlogDetailViewController::forwardMicroblog() {
  if (!uiMicroBlog_) return;
  selectIndexPath_ = {0, 0};
  forwardMicroBlog(uiMicroBlog_);
}

void MicroBlogDetailViewController::commentMicroblog() {
  if (!uiMicroBlog_) return;
  push(MicroblogScreenFactory::create(
      MicroBlogBaseCellHandler::kEditScreen,
      plat::Value::dictionary({{"commentMicroblog", plat::Value(uiMicroBlog_)}})));
}

// The page shows the new state at once and sends it afterwards, with one request at a time. Say an
// unpraised post is tapped twice quickly: the first tap sends a praise, the second just changes
// the display. When the praise succeeds the display says unpraised, so a cancel follows. After
// three taps the display would match the answer and nothing more would be sent.
void MicroBlogDetailViewController::praiseMicroblog() {
  if (!uiMicroBlog_) return;
  const bool wasPraised = uiMicroBlog_->microblog.isPraised;
  applyPraise(!wasPraised, true);
  if (praiseInFlight_) return;  // the answer sends the wanted state when it differs
  // What the server holds before this request. It is set only when no request is running, because
  // during one the display may already be ahead of the server.
  praiseServerState_ = wasPraised;
  sendPraise(!wasPraised);
}

// Moves the post, the praise list and the counts to the given state and posts the matching
// notification. With record false the step is not reported as a user operation, which the rollback
// after a refusal relies on.
void MicroBlogDetailViewController::applyPraise(bool praised, bool record) {
  auto& post = uiMicroBlog_->microblog;
  post.isPraised = praised;
  const std::uint64_t uid = MicroBlogComponentHelper::currentUid();
  if (praised) {
    if (record) MicroBlogComponentHelper::weiboBuriedpointWithOperateName(kPraiseOperation);
    CmtIrtInterAction mine;
    mine.userID = uid;
    auto row = std::make_shared<MicroBlogDetailPraiseItem>(mine);
    // A praise list that was never loaded stays unset unless its tab is on show. Otherwise the tab
    // would look as if it had been asked for, and its first selection would not load the others.
    if (praiseList_) {
      praiseList_->insert(praiseList_->begin(), row);
    } else if (microBlogActionType_ == kPraiseTab) {
      praiseList_ = std::vector<Praiser>{row};
    }
    ++post.praiseNumber;
    postChange(mb_notification::kAddPraise);
  } else {
    if (record) MicroBlogComponentHelper::weiboBuriedpointWithOperateName(kCancelPraiseOperation);
    if (praiseList_) {
      // Finds the user's last row by searching from the end. The base of a reverse iterator points
      // one element further on, so it is advanced before converting. For users 7, 5, 9 and uid 5,
      // base() would be the row of 9, and the advanced one is the row of 5.
      const auto last = std::find_if(praiseList_->rbegin(), praiseList_->rend(),
                                     [uid](const Praiser& row) { return row && row->record.userID == uid; });
      if (last != praiseList_->rend()) praiseList_->erase(std::next(last).base());
    }
    lower(post.praiseNumber);
    postChange(mb_notification::kDeletePraise);
  }
  // On the praise tab the rows themselves changed. On the others it is enough to renew the counts
  // in the header.
  if (microBlogActionType_ == kPraiseTab) {
    if (tableView_) tableView_->reloadData();
  } else if (headerView_) {
    headerView_->setDataWithInfo(post, microBlogActionType_);
  }
}

// Sends one state and settles the display when the answer comes. On success it compares the answer
// with what the page shows by then and sends again if the user has changed it meanwhile.
void MicroBlogDetailViewController::sendPraise(bool praised) {
  const auto service = CmtIrtServiceManager::currentManager()->interactionService();
  if (!service || !uiMicroBlog_) return;
  praiseInFlight_ = true;
  const auto& record = uiMicroBlog_->microblog;
  // The id, the author and the user are copied because the success event is triggered even when
  // the page no longer exists.
  const std::string id = microbogId_;
  const std::uint64_t author = record.userID;
  const std::uint64_t uid = MicroBlogComponentHelper::currentUid();
  Weak weak = self();
  const auto succeeded = [weak, praised, id, author, uid](const CmtIrtInterAction&) {
    KQPWendel::instance()->triggerEvent(
        plat::Value(), praised ? kPraiseEvent : kCancelPraiseEvent,
        plat::Value::dictionary(
            {{"uid", plat::Value(uid)}, {"id", plat::Value(id)}, {"puid", plat::Value(author)}}));
    const auto page = weak.lock();
    if (!page) return;
    // Cleared before the comparison below, which may start the next request and set it again.
    page->praiseInFlight_ = false;
    page->praiseServerState_ = praised;
    if (page->uiMicroBlog_ && page->uiMicroBlog_->microblog.isPraised != praised)
      page->sendPraise(page->uiMicroBlog_->microblog.isPraised);
  };
  const auto failed = [weak](const plat::Error& error) {
    const auto page = weak.lock();
    if (!page) return;
    page->praiseInFlight_ = false;
    if (!page->uiMicroBlog_) return;
    // The server kept its state: the page shows it again and tells the other lists.
    if (page->uiMicroBlog_->microblog.isPraised != page->praiseServerState_) {
      // False keeps the rollback out of the reported operations. If the user had already tapped
      // back, display and server agree, this step is skipped and only the error is shown.
      page->applyPraise(page->praiseServerState_, false);
      if (page->bottomView_) page->bottomView_->drawBottomView(page->uiMicroBlog_);
    }
    MicroBlogCommonMethods::showMicroblogError(error, page->view());
  };
  if (praised) {
    auto body = microblog_praise::body(record, id);
    service->praiseObject(body, orgId(), vOrgId(), succeeded, failed);
  } else {
    service->cancelPraiseObject("MICROBLOG", "OBJECT", id, orgId(), vOrgId(), succeeded, failed);
  }
}

// ---- more actions

void MicroBlogDetailViewController::onMore() {
  if (uiMicroBlog_) showMoreActionView();
}

void MicroBlogDetailViewController::showMoreActionView() {
  if (!actionView_) {
    // Made once and redrawn for the current post each time it opens. The page owns the view, so
    // the click callback holds the page weakly; a strong pointer would keep both alive.
    actionView_ = std::make_shared<MicroblogDetailMoreActionView>(plat::Screen::main().bounds());
    Weak weak = self();
    actionView_->clickActionItem = [weak](std::uint64_t type) {
      if (const auto page = weak.lock()) page->actionWithType(type);
    };
  }
  actionView_->drawActionViewWithUIMicroblog(uiMicroBlog_);
  actionView_->showInApplicationWindow();
}

void MicroBlogDetailViewController::actionWithType(std::uint64_t type) {
  if (type == 1) {
    deleteMicroBlog();
  } else if (type == 2) {
    reportMicroBlog();
  }
}

void MicroBlogDetailViewController::deleteMicroBlog() {
  // Tested before the progress text goes up, so it is not shown for a request that is not made.
  if (!MicroBlogCommonMethods::isNetworkAvaible(true)) return;
  const auto service = MicroblogServiceManager::currentManager()->microblogService();
  if (!service) return;
  showProgressHUD(text(kDeletingKey));
  MBTimeCostRecord::shareInstance()->beginRecordTimeKey(kDeleteTimeKey);
  Weak weak = self();
  service->deleteMicroBlog(
      microbogId_, orgId(), vOrgId(),
      [weak](const std::optional<MicroblogInfo>&) {
        const auto page = weak.lock();
        // The timing begun above is ended before the page is looked up, so it is closed even if
        // the user has left.
        MBTimeCostRecord::shareInstance()->endRecordTimeKey(kDeleteTimeKey, std::nullopt,
                                                            kActionSlowThreshold);
        if (!page) return;
        if (page->progressHUD_) page->progressHUD_->hide(true);
        QYVToastHud::instance()->show(true, text(kDeletedKey), page->view());
        // The lists are told first, then the page closes without delay. The failure path waits a
        // second, because its error message appears on this page.
        page->postChange(mb_notification::kDeleteMicroBlog);
        page->goBack();
      },
      [weak](const plat::Error& error) {
        MBTimeCostRecord::shareInstance()->endRecordTimeKey(kDeleteTimeKey, std::nullopt,
                                                            kActionSlowThreshold);
        const auto page = weak.lock();
        if (!page) return;
        if (page->progressHUD_) page->progressHUD_->hide(true);
        // A delete that fails because the post no longer exists has the same outcome as one that
        // worked: the lists drop the post and the page closes.
        if (!MicroBlogCommonMethods::microblogExistsWithError(error)) {
          page->postChange(mb_notification::kDeleteMicroBlog);
          page->goBackLater();
        }
        MicroBlogCommonMethods::showMicroblogError(error, page->view());
      });
}

void MicroBlogDetailViewController::reportMicroBlog() {
  if (!MicroBlogCommonMethods::isNetworkAvaible(true)) return;
  const auto service = MicroblogServiceManager::currentManager()->microblogService();
  if (!service) return;
  Weak weak = self();
  service->reportMicroblog(
      microbogId_, 1, text(kReportReasonKey), orgId(), vOrgId(),
      [weak](const MicroblogReportInfo&) {
        if (const auto page = weak.lock())
          QYVToastHud::instance()->show(true, text(kReportedKey), page->view());
      },
      [weak](const plat::Error& error) {
        const auto page = weak.lock();
        if (!page) return;
        // Reporting can also reveal that the post is gone. The page then tells the lists and
        // leaves, as it does after a delete.
        if (!MicroBlogCommonMethods::microblogExistsWithError(error)) {
          page->postChange(mb_notification::kDeleteMicroBlog);
          page->goBackLater();
        }
        MicroBlogCommonMethods::showMicroblogError(error, page->view());
      });
}

// ---- row menus

void MicroBlogDetailViewController::showMenu(long tag, const std::vector<std::string>& titleKeys) {
  auto sheet = std::make_shared<plat::ActionSheet>("");
  // Buttons follow the order of the keys and cancel comes last, so the index clicked is the
  // position of the key. For a comment, 0 is reply, 1 is copy, 2 is delete or report and 3 is
  // cancel. clickedButtonAtIndex depends on this order and on the tag.
  for (const auto& key : titleKeys)
    sheet->addButton(text(key));
  sheet->setCancelButtonIndex(sheet->addButton(text(kCancelKey)));
  sheet->setTag(tag);
  sheet->setDelegate(std::static_pointer_cast<plat::AlertViewDelegate>(self()));
  menu_ = sheet;
  sheet->showInView(view());
}

void MicroBlogDetailViewController::showDetailCopyMenu() {
  if (uiMicroBlog_) showMenu(kCopyMenuTag, {kCopyKey});
}

void MicroBlogDetailViewController::showForwardMenu() {
  const std::int64_t right = OPTIONRIGH();
  // The forward entry is offered for the values 1 and 3 alone. clickedButtonAtIndex recognises
  // which of the two menus was shown by its number of buttons.
  if (right == 1 || right == 3) {
    showMenu(kForwardMenuTag, {kForwardKey, kCopyKey});
  } else {
    showMenu(kForwardMenuTag, {kCopyKey});
  }
}

void MicroBlogDetailViewController::showCommentMenu() {
  if (!selectComment_) return;
  // The click handler repeats this test to choose between deleting and reporting, so the two must
  // stay the same.
  const bool mine = selectComment_->commentInfo.userID == MicroBlogComponentHelper::currentUid();
  showMenu(kCommentMenuTag, {kReplyKey, kCopyKey, mine ? kDeleteCommentKey : kReportCommentKey});
}

void MicroBlogDetailViewController::clickedButtonAtIndex(plat::AlertView& sheet, long index) {
  if (index == sheet.cancelButtonIndex()) return;
  switch (sheet.tag()) {
    case kForwardMenuTag: {
      // The choice counts only while the forward tab is still selected; the comment menu makes the
      // same test for its own tab.
      if (microBlogActionType_ != kForwardTab || !uiSelectMicroBlog_) return;
      // Three buttons are forward, copy and cancel; two are copy and cancel. Copy is therefore
      // index 1 in the first case and 0 in the second.
      const bool withForward = sheet.numberOfButtons() == 3;
      if (withForward && index == 0) {
        forwardMicroBlog(uiSelectMicroBlog_);
      } else if (index == (withForward ? 1 : 0)) {
        plat::Pasteboard::general().setString(uiSelectMicroBlog_->microblog.content);
      }
      return;
    }
    case kCommentMenuTag: {
      if (microBlogActionType_ != kCommentTab || !selectComment_) return;
      const CmtIrtComment comment = selectComment_->commentInfo;
      if (index == 0) {
        replyComment(comment);
      } else if (index == 1) {
        plat::Pasteboard::general().setString(comment.commentContent.value_or(""));
      } else if (index == 2) {
        if (comment.userID == MicroBlogComponentHelper::currentUid()) {
          deleteComment(comment);
        } else {
          reportMicroBlogComment(comment);
        }
      }
      return;
    }
    case kCopyMenuTag: {
      if (index != 0 || !uiMicroBlog_) return;
      const auto& record = uiMicroBlog_->microblog;
      plat::Pasteboard::general().setString(
          QYVSmileyManager::encodeRichText(record.isTruncated ? record.article : record.content));
      return;
    }
    default:
      return;
  }
}

void MicroBlogDetailViewController::forwardMicroBlog(const Post& post) {
  // A post with status 2 gets a tip and no editor. For the others the name sent along is read from
  // the row in selectIndexPath_, so callers set that first: the bar points it at the post, a menu
  // at the tapped row.
  if (!post) return;
  if (post->microblog.status == 2) {
    forwardTipAlert_ =
        std::make_shared<plat::AlertView>("", text(kForwardTipKey), text(kForwardTipButtonKey));
    forwardTipAlert_->show();
    return;
  }
  push(MicroblogScreenFactory::create(
      MicroBlogBaseCellHandler::kEditScreen,
      plat::Value::dictionary({{"forwardMicroblog", plat::Value(post)},
                               {"userId", plat::Value(post->microblog.userID)},
                               {"userName", plat::Value(displayNameAt(selectIndexPath_))}})));
}

void MicroBlogDetailViewController::replyComment(const CmtIrtComment& comment) {
  // The editor is given the selected comment itself, while the user id comes from the copy the
  // menu handler took of it.
  if (!uiMicroBlog_ || !selectComment_) return;
  push(MicroblogScreenFactory::create(
      MicroBlogBaseCellHandler::kEditScreen,
      plat::Value::dictionary({{"replyMicroblog", plat::Value(uiMicroBlog_)},
                               {"replyComment", plat::Value(selectComment_)},
                               {"userId", plat::Value(comment.userID)},
                               {"userName", plat::Value(displayNameAt(selectIndexPath_))}})));
}

// Both parts are needed: the error must be of the expected kind before its code is compared.
bool MicroBlogDetailViewController::commentNotFound(const plat::Error& error) const {
  return vxr_isVQJError(error) && vxr_errorCode(error) == std::string(kCommentNotFound);
}

// Brings the page in line once a comment no longer exists, whether it was just deleted or the
// server said it could not be found. The count drops by one but not below 0, the row goes if it is
// listed, and the notification carries the new count to the other pages.
void MicroBlogDetailViewController::commentGone(const CmtIrtComment& comment) {
  std::uint32_t count = 0;
  if (uiMicroBlog_) {
    lower(uiMicroBlog_->microblog.commentNumber);
    count = uiMicroBlog_->microblog.commentNumber;
  }
  if (commentList_) {
    const auto found = std::find_if(commentList_->begin(), commentList_->end(), [&](const Comment& row) {
      return row && row->commentInfo.uuid == comment.uuid;
    });
    // The comment may not be among the loaded rows. Count and notification are dealt with all the
    // same, but the section is not redrawn for it.
    if (found != commentList_->end()) {
      commentList_->erase(found);
      reloadListSection();
    }
  }
  auto change = MicroblogNotificationObject::initWithMIDAndCid(microbogId_, comment.uuid.value_or(""));
  change->commentNumber = count;
  plat::NotificationCenter::defaultCenter()->post(mb_notification::kDeleteComment, plat::Value(change));
  if (bottomView_) bottomView_->drawBottomView(uiMicroBlog_);
}

void MicroBlogDetailViewController::deleteComment(const CmtIrtComment& comment) {
  if (!MicroBlogCommonMethods::isNetworkAvaible(true)) return;
  const auto service = CmtIrtServiceManager::currentManager()->commentService();
  if (!service) return;
  Weak weak = self();
  // Both callbacks keep their own copy of the comment, so selecting another one in the meantime
  // does not change which row is removed.
  service->deleteComment(
      comment.uuid.value_or(""), orgId(), vOrgId(),
      [weak, comment](const CmtIrtComment&) {
        if (const auto page = weak.lock()) page->commentGone(comment);
      },
      [weak, comment](const plat::Error& error) {
        const auto page = weak.lock();
        if (!page) return;
        // A comment the server no longer knows is removed here too, and the error is still shown
        // so the user learns why it went.
        if (page->commentNotFound(error)) page->commentGone(comment);
        MicroBlogCommonMethods::showMicroblogError(error, page->view());
      });
}

void MicroBlogDetailViewController::reportMicroBlogComment(const CmtIrtComment& comment) {
  if (!MicroBlogCommonMethods::isNetworkAvaible(true)) return;
  const auto service = CmtIrtServiceManager::currentManager()->commentService();
  if (!service) return;
  Weak weak = self();
  service->reportsObject(
      "MICROBLOG", comment.uuid.value_or(""), 1, text(kReportReasonKey), orgId(), vOrgId(),
      [weak](const CmtIrtCommentReportInfo&) {
        if (const auto page = weak.lock())
          QYVToastHud::instance()->show(true, text(kCommentReportedKey), page->view());
      },
      [weak, comment](const plat::Error& error) {
        const auto page = weak.lock();
        if (!page) return;
        // Reporting a comment that no longer exists takes its row away in the same way as a failed
        // delete.
        if (page->commentNotFound(error)) page->commentGone(comment);
        MicroBlogCommonMethods::showMicroblogError(error, page->view());
      });
}

void MicroBlogDetailViewController::showWeiboPraiseTipView(std::int64_t level) {
  const auto settings = MicroBlogComponentSettings::current();
  const char* key = nullptr;
  // Compared from level three down to level one, and the first match decides if two settings share
  // a value. A level that equals none of them shows nothing.
  if (level == settings.PROPERTY_MICROBLOG_HOT_LEVEL_THREE) {
    key = kGoldPraiseKey;
  } else if (level == settings.PROPERTY_MICROBLOG_HOT_LEVEL_TWO) {
    key = kSilverPraiseKey;
  } else if (level == settings.PROPERTY_MICROBLOG_HOT_LEVEL_ONE) {
    key = kBronzePraiseKey;
  }
  if (key) QYVToastHud::instance()->show(true, text(key), view());
}
