/*
 * Runs the post detail page: it loads the post, then its section, replies and praisers, shows them
 * in one table and sends replies and moderation requests. getData fetches the post, and its answer
 * starts getSectionAndThreadData and getPraiseList; each page of replies then has its comments
 * fetched by getThreadCommentList. postThreadList_ mixes loaded replies with ones still being
 * sent, and nowIndex_ and threadIDArray_ mark the page whose comments are wanted next. Background
 * tasks work on copies and return through the main queue. Service callbacks hold the page weakly,
 * so answers that come after it is gone do not touch it.
 */
#include "social/forum/detail/PostDetailViewController.h"

#include <algorithm>
#include <chrono>

#include "foundation/ZXULog.h"
#include "foundation/categories/ZXUJSONSerialization.h"
#include "platform/base/ResetRegistry.h"
#include "platform/dispatch/DispatchGroup.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/image/ImageObject.h"
#include "platform/net/URLError.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/notify/Reachability.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Color.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Shared.h"
#include "rest/NSError+VXRHelper.h"
#include "social/forum/common/ForumBaseTableViewController.h"
#include "social/forum/common/ForumComponentHelper.h"
#include "social/forum/common/ForumPostProgress.h"
#include "social/forum/common/UIForumImageSession.h"
#include "social/forum/common/UIForumSendingPostInfo.h"
#include "social/forum/common/UIImageForum.h"
#include "social/forum/detail/PostCommentCellHandler.h"
#include "social/forum/detail/PostCommentSendingCellHandler.h"
#include "social/forum/detail/PostDetailContentCellHandler.h"
#include "social/forum/detail/PostPraiseCellHandler.h"
#include "social/forum/detail/PostTopicFromCellHandler.h"
#include "social/forum/editor/ForumCurrentUser.h"
#include "social/forum/sdk/ForumServiceManager.h"
#include "social/forum/sdk/ForumTimeCostRecord.h"
#include "social/interaction/CmtIrtServiceManager.h"
#include "uikit/QYVCloseViewController.h"
#include "uikit/QYVLoadFailureView.h"
#include "uikit/QYVLoadMoreContentView.h"
#include "uikit/QYVNavigationExtensions.h"
#include "uikit/QYVPullToRefresh.h"
#include "uikit/QYVToastHud.h"

namespace {

constexpr const char* kForumBusiness = "FORUM";
constexpr const char* kPostObject = "OBJECT";
constexpr double kTableTop = 64;

PostDetailExtensions& installedExtensions() {
  static PostDetailExtensions extensions;
  return extensions;
}

std::string text(const char* key) {
  return ForumComponentHelper::localizedString(key);
}

plat::Duration seconds(double value) {
  return std::chrono::duration_cast<plat::Duration>(std::chrono::duration<double>(value));
}

void beginTiming(const char* label) {
  ForumTimeCostRecord::shareInstance()->beginRecordTimeKey(label);
}
void endTiming(const char* label) {
  ForumTimeCostRecord::shareInstance()->endRecordTimeKey(label, "",
                                                         PostDetailViewController::kTimingThreshold);
}

}  // namespace

PostDetailViewController::PostDetailViewController(const std::string& postId, bool isFromeSection)
    : postID_(postId), isFromeSection_(isFromeSection) {}

// A page opened with a post shows it at once and needs a praise list object, not yet loaded, whose
// state the strip can tell. A page opened by id has no post, and so no sections, until getData
// succeeds. A post without a uuid leaves postID_ empty.
PostDetailViewController::PostDetailViewController(const std::shared_ptr<UIForumPostInfo>& post,
                                                   bool isFromSection)
    : postID_(post ? post->postInfo.uuid.value_or("") : std::string()),
      uiForumPostInfo_(post),
      postPraiseList_(std::make_shared<PostPraiseListData>()),
      isFromeSection_(isFromSection) {}

PostDetailViewController::~PostDetailViewController() {
  plat::NotificationCenter::defaultCenter()->removeObserver(this);
  if (firstInputComponet_) firstInputComponet_->removeObserverForUIKeyboard();
}

void PostDetailViewController::setExtensions(PostDetailExtensions extensions) {
  // addOnce keeps repeated calls from registering the reset more than once. The new set replaces
  // the old one whole: a hook left empty in it falls back to the page's built-in behaviour.
  plat::ResetRegistry::addOnce<&PostDetailViewController::resetExtensions>();
  installedExtensions() = std::move(extensions);
}

const PostDetailExtensions& PostDetailViewController::extensions() {
  return installedExtensions();
}

void PostDetailViewController::resetExtensions() {
  installedExtensions() = {};
}

// --- view set-up ---

void PostDetailViewController::viewDidLoad() {
  // Remembers whether the bar was hidden before this page showed it. The state is read from the
  // controller of the page on top of the stack, or from this page's own when there is none.
  // viewWillAppear and viewWillDisappear depend on it, so it has to be read before either changes
  // the bar.
  if (const auto navigation = navigationController()) {
    const auto& stack = navigation->viewControllers();
    const auto last = stack.empty() ? nullptr : stack.back();
    const auto lastNavigation = last ? last->navigationController() : navigation;
    isBeforeNavHidden_ = (lastNavigation ? lastNavigation : navigation)->isNavigationBarHidden();
  }
  if (const auto color = ForumComponentHelper::colorWithKey(kBackgroundColorKey))
    view()->setBackgroundColor(*color);
  if (navigationController()) initNavigationHeader();
  // The table and its handlers must exist before getData: offline, that call puts the failure view
  // into the table at once, and without a table nothing would be shown.
  initContentView();
  addObservers();
  getData();
  std::weak_ptr<PostDetailViewController> weak = plat::shared(this);
  plat::NotificationCenter::defaultCenter()->addObserver(plat::shared(this), kAvatarChanged,
                                                         [weak](const plat::Notification&) {
                                                           if (const auto self = weak.lock())
                                                             self->reloadTable();
                                                         });
}

void PostDetailViewController::initNavigationHeader() {
  setTitle(text(kTitleKey));
  std::weak_ptr<PostDetailViewController> weak = plat::shared(this);
  qyv_setRightBarButtonItemWithImage(*this, ForumComponentHelper::imageNamed("post_detail_more.png"),
                                     ForumComponentHelper::imageNamed("post_detail_more_select.png"), [weak] {
                                       if (const auto self = weak.lock()) self->rightHeaderButtonClick();
                                     });
  qyv_setLeftBarButtonItemWithImage(*this, ForumComponentHelper::imageNamed("general_top_icon_back_normal"),
                                    ForumComponentHelper::imageNamed("general_top_icon_back_press"), [weak] {
                                      if (const auto self = weak.lock()) self->leftHeaderButtonClick();
                                    });
}

void PostDetailViewController::initContentView() {
  isNextNavHidden_ = true;
  const plat::Rect bounds = view()->bounds();
  contentTableView_ = std::make_shared<plat::TableView>(
      plat::Rect{0, kTableTop, bounds.width(), bounds.height() - kTableTop}, plat::TableView::Style::Plain);
  contentTableView_->setBackgroundColor(plat::Color::clearColor());
  contentTableView_->setSeparatorStyle(plat::TableView::SeparatorStyle::None);
  contentTableView_->setAutoresizingMask(plat::kFlexibleSize);
  contentTableView_->setDataSource(plat::shared(this));
  contentTableView_->setDelegate(plat::shared(this));
  view()->addSubview(contentTableView_);
  auto background =
      ForumComponentHelper::getBgViewImageWithImageKey(kTableBackgroundImageKey, kTableBackgroundColorKey);
  // The background is a sibling behind the clear table, with the same frame, so it stays still
  // while the rows scroll over it. The table is added first because the background is placed
  // relative to it.
  background->setFrame(contentTableView_->frame());
  view()->insertSubviewBelow(background, contentTableView_);
  initCellHandler();
  std::weak_ptr<PostDetailViewController> weak = plat::shared(this);
  QYV_addPullToLoadMoreWithActionHandler(*contentTableView_, [weak](QYVRefreshControl&) {
    if (const auto self = weak.lock()) self->loadMoreData();
  });
}

// The chain is built from its last link to its first, because each handler takes the next one.
// Table calls enter at the topic handler, with the content, praise and thread handlers behind it
// in that order. An extension can replace only the thread end; the built-in one puts the handler
// of sending rows behind the one for comment rows.
void PostDetailViewController::initCellHandler() {
  const auto self = plat::shared(this);
  const std::string sectionID = sectionInfo_.uuid.value_or("");
  std::shared_ptr<ForumBaseCellHandler> threads;
  if (extensions().threadHandlers) {
    threads = extensions().threadHandlers(self, sectionID);
  } else {
    auto sending = std::make_shared<PostCommentSendingCellHandler>(self, nullptr, sectionID);
    threads = std::make_shared<PostCommentCellHandler>(self, sending, sectionID);
  }
  auto praise = std::make_shared<PostPraiseCellHandler>(self, threads);
  auto content = std::make_shared<PostDetailContentCellHandler>(self, praise);
  baseCellHandler_ = std::make_shared<PostTopicFromCellHandler>(self, content);
}

void PostDetailViewController::addObservers() {
  const auto center = plat::NotificationCenter::defaultCenter();
  const auto self = plat::shared(this);
  // The centre holds the page weakly; so do the blocks.
  std::weak_ptr<PostDetailViewController> weak = self;
  // Binds a member function to a notification and gives it only the notification's object. The
  // lock keeps the page alive while the handler runs and drops notices that come after it is gone.
  const auto observe = [&](const char* name, void (PostDetailViewController::*handler)(const plat::Value&)) {
    center->addObserver(self, name, [weak, handler](const plat::Notification& n) {
      if (const auto page = weak.lock()) (page.get()->*handler)(n.object);
    });
  };
  observe(kThreadDelete, &PostDetailViewController::onThreadDelete);
  observe(kCreateComment, &PostDetailViewController::onCreateComment);
  observe(kDeleteComment, &PostDetailViewController::onDeleteComment);
  observe(kCommentResend, &PostDetailViewController::onCommentResend);
  observe(kDeleteCommentSendFailed, &PostDetailViewController::onDeleteSendFailed);
}

void PostDetailViewController::onCommentResend(const plat::Value& object) {
  if (extensions().resend) {
    extensions().resend(*this, object);
  } else {
    handleCommentResend(object);
  }
}

// --- life cycle ---

void PostDetailViewController::viewWillAppear(bool /*animated*/) {
  redraw_.appear(contentTableView_);
  if (isBeforeNavHidden_)
    if (const auto navigation = navigationController()) navigation->setNavigationBarHidden(false, true);
}

void PostDetailViewController::viewDidAppear(bool /*animated*/) {
  isNextNavHidden_ = true;
  // The input component is made on the first appearance, which also starts its keyboard
  // observation; later appearances only start that again after viewDidDisappear stopped it.
  if (firstInputComponet_) {
    firstInputComponet_->addObserverForUIKeyboard();
  } else {
    createInputComponent();
  }
}

void PostDetailViewController::viewWillDisappear(bool /*animated*/) {
  // Only leaving for good hides the bar again; when another page covers this one, the bar is left
  // as it is.
  const bool leaving = isBeingDismissed() || isMovingFromParentViewController();
  if (leaving && isBeforeNavHidden_)
    if (const auto navigation = navigationController()) navigation->setNavigationBarHidden(true, true);
}

void PostDetailViewController::viewDidDisappear(bool /*animated*/) {
  redraw_.disappear();
  if (firstInputComponet_) firstInputComponet_->removeObserverForUIKeyboard();
}

// --- header ---

void PostDetailViewController::leftHeaderButtonClick() {
  if (const auto navigation = navigationController()) navigation->popViewController(true);
}

// The page stays open for kCloseDelay. If the reader goes back within that time, the weak pointer
// or the check of the stack turns the late call into nothing.
void PostDetailViewController::closeLater() {
  std::weak_ptr<PostDetailViewController> weak = plat::shared(this);
  // The reader may have opened another page over this one meanwhile: only this one goes.
  plat::DispatchQueue::main()->after(seconds(kCloseDelay), [weak] {
    if (const auto page = weak.lock()) qyv_closeViewControllerIfOnStack(*page, true);
  });
}

void PostDetailViewController::rightHeaderButtonClick() {
  // Nothing to act on before the post is known.
  if (!uiForumPostInfo_) return;
  if (extensions().openActionSheet) {
    extensions().openActionSheet(*this);
    return;
  }
  std::vector<std::string> titles;
  // Entries and titles run in parallel and are both kept by the handler, so a tap acts on what the
  // menu showed even if the reader's role or the post changes while it is open.
  const auto entries = actionSheetEntries();
  for (const auto& key : entries)
    titles.push_back(text(key.c_str()));
  auto sheet = std::make_shared<plat::ActionSheet>(std::string(), text(kCancelKey), std::string(), titles);
  std::weak_ptr<PostDetailViewController> weak = plat::shared(this);
  sheet->setHandler([weak, entries, titles](plat::AlertView& shown, long index) {
    const auto self = weak.lock();
    if (!self || index == shown.cancelButtonIndex()) return;
    // The tapped button is matched by its title, not by its index, since the cancel button takes
    // part in the sheet's numbering. The place found in titles gives the key in entries; if two
    // titles read the same, the first would be taken.
    const auto found = std::find(titles.begin(), titles.end(), shown.buttonTitleAtIndex(index));
    if (found == titles.end()) return;
    const std::string& key = entries[static_cast<std::size_t>(found - titles.begin())];
    if (key == kFineKey) self->finePost();
    if (key == kUnFineKey) self->unFinePost();
    if (key == kTopKey) self->topPost();
    if (key == kUnTopKey) self->unTopPost();
    if (key == kDeleteKey) self->deletePost();
    if (key == kReplyKey) self->createThread();
    if (key == kReportKey) self->reportPost();
  });
  sheet->showInView(view());
}

std::vector<std::string> PostDetailViewController::actionSheetEntries() const {
  if (!uiForumPostInfo_) return {};
  const auto& post = uiForumPostInfo_->postInfo;
  const std::uint64_t me = forumCurrentUid();
  // A current uid of 0 owns nothing; without the test it would match a post whose uid is 0.
  const bool mine = me != 0 && post.uid == me;
  std::vector<std::string> entries;
  // Roles 1 and 2 get the moderation entries, worded by the post's present state. Role 1 may
  // delete whoever wrote the post, role 2 only if it is not by sectionInfo_.uid. For role 2 and
  // another member's post that is topped but not fine, the menu is fine, untop, delete, reply and
  // report. Until the section arrives the role is 0, so a moderator too gets the plain menu.
  if (sectionInfo_.role == 1 || sectionInfo_.role == 2) {
    entries.push_back(post.isFine() ? kUnFineKey : kFineKey);
    entries.push_back(post.isTop() ? kUnTopKey : kTopKey);
    if (sectionInfo_.role == 1 || post.uid != sectionInfo_.uid) entries.push_back(kDeleteKey);
    entries.push_back(kReplyKey);
    if (!mine) entries.push_back(kReportKey);
  } else if (mine) {
    entries = {kDeleteKey, kReplyKey};
  } else {
    entries = {kReplyKey, kReportKey};
  }
  return entries;
}

// --- input and HUD ---

void PostDetailViewController::createInputComponent() {
  // Both viewDidAppear and the reply actions call this, in either order; the first call makes the
  // component and later ones return here.
  if (firstInputComponet_) return;
  firstInputComponet_ = PostCommentInputComponent::create(text(kPlaceholderKey), true, plat::shared(this), 0);
  firstInputComponet_->setDelegate(std::static_pointer_cast<PostCommentInputDelegate>(plat::shared(this)));
  firstInputComponet_->setSectionID(sectionInfo_.uuid.value_or(""));
  firstInputComponet_->addObserverForUIKeyboard();
  // The panel waits below the page's bottom edge until a reply starts; hidden there, nothing of
  // it is left for a finger or a reader to meet off the page.
  firstInputComponet_->inputPanel()->setHidden(true);
}

void PostDetailViewController::showFirstInputComponetWith(const std::string& postId) {
  createInputComponent();
  isFirstComment_ = true;
  currentPostId_ = postId;
  // The panel was made hidden, and hideFirstInputComponent hides it again, so its view has to be
  // shown before showInputPanel brings it up.
  firstInputComponet_->inputPanel()->setHidden(false);
  firstInputComponet_->showInputPanel();
}

void PostDetailViewController::hideFirstInputComponent() {
  if (!firstInputComponet_) return;
  firstInputComponet_->inputPanel()->setHidden(true);
  firstInputComponet_->hideInputPanel();
}

void PostDetailViewController::showInputComponent() {
  showFirstInputComponetWith(postID_);
}

void PostDetailViewController::showProgressHUD(const std::string& label) {
  progressHUD_ = std::make_shared<plat::ProgressHUD>(*view());
  progressHUD_->setMode(plat::ProgressHUD::Mode::Text);
  progressHUD_->setRemoveFromSuperViewOnHide(true);
  view()->addSubview(progressHUD_);
  view()->bringSubviewToFront(progressHUD_);
  progressHUD_->setLabelText(label);
  progressHUD_->show(true);
}

void PostDetailViewController::hideLoadingHUD() {
  if (progressHUD_) progressHUD_->hide(true);
}

void PostDetailViewController::sendComment(const std::string& comment, std::vector<plat::Image> images,
                                           std::vector<std::uint64_t> atUids) {
  if (extensions().sendComment) {
    extensions().sendComment(*this, comment, std::move(images), std::move(atUids));
    return;
  }
  if (!ForumPostProgress::isNetworkAvaible(true)) return;
  // createLocalSendingThread reads pictureArray_, so it is filled first. The entry then goes on
  // show before sending starts, because the outcome looks for it in the list, to remove it or to
  // redraw it as failed.
  pictureArray_ = std::move(images);
  if (firstInputComponet_) firstInputComponet_->hideInputPanel();
  const auto entry = createLocalSendingThread(comment);
  shouldReloadTableViewSending(entry);
  sendEntry(entry);
}

// --- table ---

plat::Value PostDetailViewController::dataOfSection(long section) const {
  // The topic and content sections both draw from the post; the default case hands over the whole
  // reply list, loaded and unsent entries together. A missing praise list gives an empty value.
  switch (section) {
    case kOriginSection:
    case kContentSection:
      return plat::Value(uiForumPostInfo_);
    case kPraiseSection:
      return postPraiseList_ ? plat::Value(postPraiseList_) : plat::Value();
    default:
      return plat::Value(postThreadList_);
  }
}

// Nothing shows until the post is known. After that the first three sections stand, and the fourth
// exists only while postThreadList_ holds an entry, so a single reply being sent is enough to
// bring it up.
long PostDetailViewController::numberOfSections(plat::TableView& /*table*/) {
  if (!uiForumPostInfo_) return 0;
  return postThreadList_.empty() ? 3 : 4;
}

long PostDetailViewController::numberOfRows(plat::TableView& table, long section) {
  return baseCellHandler_->numberOfRowsInSection(table, section, dataOfSection(section));
}

std::optional<double> PostDetailViewController::heightForRow(plat::TableView& table,
                                                             plat::IndexPath indexPath) {
  return baseCellHandler_->heightForRowAtIndexPath(table, indexPath, dataOfSection(indexPath.section));
}

plat::TableViewCellPtr PostDetailViewController::cellForRow(plat::TableView& table,
                                                            plat::IndexPath indexPath) {
  // The role can change when the section's answer arrives, so it is written to the post each time
  // a reply row is made, just before the handler gets to work.
  if (indexPath.section == kThreadSection && uiForumPostInfo_)
    uiForumPostInfo_->sectionRole = static_cast<std::uint32_t>(sectionInfo_.role);
  return baseCellHandler_->cellForRowAtIndexPath(table, indexPath, dataOfSection(indexPath.section));
}

void PostDetailViewController::didSelectRow(plat::TableView& table, plat::IndexPath indexPath) {
  baseCellHandler_->didSelectRowAtIndexPath(table, indexPath, dataOfSection(indexPath.section));
}

void PostDetailViewController::scrollViewWillBeginDragging(plat::ScrollView& /*scrollView*/) {
  // A drag drops the reply that was under way: its target and the first-comment flag are cleared
  // when the panel goes, and showFirstInputComponetWith sets them again.
  if (firstInputComponet_) firstInputComponet_->hideInputPanel();
  isFirstComment_ = false;
  currentPostId_.clear();
}

void PostDetailViewController::reloadTable() {
  if (contentTableView_) contentTableView_->reloadData();
}

// --- loading ---

std::string PostDetailViewController::postSectionID() const {
  if (!uiForumPostInfo_ || !uiForumPostInfo_->postInfo.forumSummary) return "";
  return uiForumPostInfo_->postInfo.forumSummary->uuid.value_or("");
}

// First step of loading, and also the retry while there is no post. Offline it ends in the same
// failure view as a failed request, with an error made up here. Online the loading HUD stays until
// the section and replies have been answered, or until the post's own request fails.
void PostDetailViewController::getData() {
  beginTiming(kDetailTiming);
  if (!ForumPostProgress::isNetworkAvaible(true)) {
    showRepliesFailure(plat::makeURLError(plat::kURLErrorNotConnectedToInternet, ""));
    // A post shown from the start has its strip on show, whose praisers cannot come either.
    if (uiForumPostInfo_) praisesNotLoaded();
    return;
  }
  showProgressHUD(text(kLoadingKey));
  std::weak_ptr<PostDetailViewController> weak = plat::shared(this);
  ForumServiceManager::currentManager()->postService()->getPostDetail(
      postID_,
      [weak](const ForumPostInfo& post) {
        const auto self = weak.lock();
        if (!self) return;
        auto fetched = UIForumPostInfo::initUIForumPostInfoOnDetaiPage(post);
        // The detail carries no praise counter (the praise list's answer does): the count and
        // state of a post shown from the start stand until that answer, so a strip whose list
        // does not come still knows the post has praises.
        if (const auto& shown = self->uiForumPostInfo_) {
          fetched->praiseNum = shown->praiseNum;
          fetched->isPraised = shown->isPraised;
        }
        self->uiForumPostInfo_ = std::move(fetched);
        // getSectionAndThreadData reads the id from sectionInfo_, so it is taken from the new post
        // first. The praise list loads beside it, and either may finish first.
        self->sectionInfo_.uuid = self->postSectionID();
        self->getSectionAndThreadData();
        self->getPraiseList();
      },
      [weak](const plat::Error& error) {
        const auto self = weak.lock();
        if (!self) return;
        self->hideLoadingHUD();
        if (const auto right = self->navigationItem().rightBarButtonItem()) right->setEnabled(false);
        // Two kinds of failure part here. If the post still exists, the error is shown and the
        // page stays. If it is gone, other screens are told through the notification, the page is
        // set to close after the delay, and the toast tells the reader why.
        if (ForumPostProgress::postExistsWithError(error)) {
          ForumComponentHelper::showForumError(error, self->view());
          // A post that could not come for want of a network is asked again when it returns;
          // another failure is told by its toast alone, and the page stays as it is.
          if (!self->threadsLoaded_ && !plat::Reachability::shared()->isReachable())
            self->showRepliesFailure(error);
        } else {
          plat::NotificationCenter::defaultCenter()->post(kDeletePostSuccess, plat::Value(self->postID_));
          self->closeLater();
          QYVToastHud::instance()->show(true, text(kPostNotExistKey), self->view());
        }
        endTiming(kDetailTiming);
      });
}

// Fetches the section and the first page of replies side by side with blocking calls on a
// background queue, and applies both results in one go on the main queue. Either may fail without
// the other being lost.
void PostDetailViewController::getSectionAndThreadData() {
  // Each task writes only its own two fields, and the notify block reads them after both tasks
  // have ended, so no lock is needed. The shared pointer keeps the fields alive until then.
  struct Results {
    std::optional<ForumSectionInfo> section;
    std::optional<plat::Error> sectionError;
    std::optional<std::vector<ForumThreadInfo>> threads;
    std::optional<plat::Error> threadsError;
  };
  auto results = std::make_shared<Results>();
  // Read on the main thread: the tasks must not touch the page's state.
  const std::string sectionID = sectionInfo_.uuid.value_or("");
  const std::string postID = postID_;
  const auto background = plat::DispatchQueue::global(plat::DispatchQueue::Priority::Default);
  plat::DispatchGroup group;
  group.async(background, [results, sectionID] {
    plat::Error error;
    auto section =
        ForumServiceManager::currentManager()->sectionService()->getSectionInfoAsyc(sectionID, &error);
    if (section) {
      results->section = std::move(section);
    } else {
      results->sectionError = error;
    }
  });
  group.async(background, [results, postID] {
    plat::Error error;
    auto threads = ForumServiceManager::currentManager()->threadService()->getPostThreadListAsyc(
        postID, false, 0, kThreadPageSize, &error);
    if (threads) {
      results->threads = std::move(threads);
    } else {
      results->threadsError = error;
    }
  });
  std::weak_ptr<PostDetailViewController> weak = plat::shared(this);
  group.notify(plat::DispatchQueue::main(), [weak, results] {
    const auto self = weak.lock();
    if (!self) return;
    // A failed part is not shown: the page goes on with what it has (the empty section with
    // role 0; no threads, which closes paging).
    if (results->sectionError) self->error_ = results->sectionError;
    if (results->threadsError) self->error_ = results->threadsError;
    if (results->section) self->sectionInfo_ = *results->section;
    if (results->threads) self->threadsLoaded_ = true;
    self->forumThreadArray_ = results->threads.value_or(std::vector<ForumThreadInfo>{});
    self->shouldLoadMore(self->forumThreadArray_.size());
    if (self->uiForumPostInfo_) self->uiForumPostInfo_->sectionInfo = self->sectionInfo_;
    self->threadIDArray_.clear();
    self->nowIndex_ = 0;
    // Replies still being sent stay in front: a failed one can still be sent again. A first page
    // that did not come replaces nothing: what is on show (a reply just sent) stays.
    if (results->threads) {
      plat::Value::Array list;
      // Loaded replies are left out here: the list starts again from the first page, and keeping
      // them would show them twice.
      for (const auto& entry : self->postThreadList_)
        if (entry.as<UIForumSendingThreadInfo>()) list.push_back(entry);
      // The start of the loaded page, taken before its entries are appended. With 2 unsent replies
      // kept and 20 loaded, nowIndex_ is 2 and the comment request covers positions 2 to 21.
      self->nowIndex_ = list.size();
      for (auto& entry : self->threadEntries(self->forumThreadArray_))
        list.push_back(std::move(entry));
      self->postThreadList_ = std::move(list);
    }
    if (results->threads) {
      if (self->contentTableView_) QYVLoadFailureView::removeFrom(*self->contentTableView_);
    } else if (!self->threadsLoaded_ && results->threadsError) {
      self->showRepliesFailure(*results->threadsError);
    }
    // A page opened to comment brings the input up once, after kInputDelay. The flag is cleared
    // only when the input is due, so a section that forbids replies leaves it set. The inner block
    // locks the page anew, since it may close during the delay.
    if (self->isComment_ && !ForumComponentHelper::isThreadAddForbid(self->sectionInfo_.forbidOperArray)) {
      plat::DispatchQueue::main()->after(seconds(kInputDelay), [weak] {
        if (const auto page = weak.lock()) page->showInputComponent();
      });
      self->isComment_ = false;
    }
    self->hideLoadingHUD();
    // The replies show at once, without comments; getThreadCommentList reloads again when those
    // arrive. It works from threadIDArray_, so an empty page asks for nothing.
    self->reloadTable();
    if (!self->threadIDArray_.empty()) self->getThreadCommentList();
  });
}

void PostDetailViewController::showRepliesFailure(const plat::Error& error) {
  if (!contentTableView_) return;
  const std::weak_ptr<PostDetailViewController> weak = plat::shared(this);
  ForumBaseTableViewController::showLoadFailureIn(*contentTableView_, error, [weak] {
    const auto self = weak.lock();
    if (!self) return;
    // The retry goes back only as far as needed: without a post the whole load runs again, with
    // one only the section and the replies.
    if (!self->uiForumPostInfo_) {
      self->getData();
    } else {
      self->getSectionAndThreadData();
    }
  });
}

// Besides making the row models, this appends each reply's uuid to threadIDArray_, in the same
// order, for the comment request that follows. Callers clear that array first. A reply without a
// uuid adds an empty id.
plat::Value::Array PostDetailViewController::threadEntries(const std::vector<ForumThreadInfo>& threads) {
  plat::Value::Array entries;
  const std::string forumId = postSectionID();
  for (const auto& thread : threads) {
    auto entry = UIForumThreadInfo::initWithForumThreadInfo(thread);
    entry->forumId = forumId;
    threadIDArray_.push_back(thread.uuid.value_or(""));
    entries.emplace_back(entry);
  }
  return entries;
}

void PostDetailViewController::getPraiseList() {
  if (!ForumPostProgress::isNetworkAvaible(false)) {
    praisesNotLoaded();
    return;
  }
  // Numbers each request so that only the latest one counts. If request 1 is slow and request 2
  // has started, the answer to 1 finds praiseAsk_ at 2 and is dropped, whether it succeeded or
  // failed.
  const std::uint64_t ask = ++praiseAsk_;
  praisesAgain_.cancel();
  // Only a list that never loaded goes back to waiting; a loaded one stays on show while it is
  // asked for again.
  if (postPraiseList_ && !postPraiseList_->loaded())
    postPraiseList_->state = PostPraiseListData::State::Waiting;
  std::weak_ptr<PostDetailViewController> weak = plat::shared(this);
  CmtIrtServiceManager::currentManager()->interactionService()->getObjectPraiseList(
      kForumBusiness, kPostObject, postID_, kNewest, kPraisePageSize,
      [weak, ask](const CmtIrtInterActionList& list) {
        const auto self = weak.lock();
        if (!self || ask != self->praiseAsk_) return;
        // The counter is taken only when it names this post. It replaces the count and state that
        // getData carried over from the post shown first.
        if (list.objectCounter && list.objectCounter->objectUuid == self->postID_ && self->uiForumPostInfo_) {
          self->uiForumPostInfo_->praiseNum = list.objectCounter->praiseNum;
          self->uiForumPostInfo_->isPraised = list.objectCounter->isPraised;
        }
        self->praisesAgain_.cancel();
        self->postPraiseList_ = std::make_shared<PostPraiseListData>(list);
        self->reloadTable();
        endTiming(kDetailTiming);
      },
      [weak, ask](const plat::Error&) {
        const auto self = weak.lock();
        if (self && ask == self->praiseAsk_) self->praisesNotLoaded();
        endTiming(kDetailTiming);
      });
}

void PostDetailViewController::praisesNotLoaded() {
  // A list loaded before stays as it was shown; one never loaded is told as not loaded.
  if (!postPraiseList_) postPraiseList_ = std::make_shared<PostPraiseListData>();
  if (!postPraiseList_->loaded()) postPraiseList_->state = PostPraiseListData::State::NotLoaded;
  const std::weak_ptr<PostDetailViewController> weak = plat::shared(this);
  // Hands over the way to ask again; getPraiseList cancels it as soon as another request starts or
  // a list arrives.
  praisesAgain_.failed(
      [weak] {
        if (const auto self = weak.lock()) self->getPraiseList();
      },
      contentTableView_);
  reloadTable();
}

// Fills in the comments of the page that starts at nowIndex_, whose ids are in threadIDArray_. The
// answer passes through three steps: the service's callback, a background queue that builds the
// models, and the main queue, which puts them into the reply entries. Offline or on an error the
// replies just stay as they are.
void PostDetailViewController::getThreadCommentList() {
  if (!ForumPostProgress::isNetworkAvaible(false)) return;
  // The entries of this page are taken when it is asked for, on the main thread: an answer
  // that comes after a later page was added still fills its own page.
  std::vector<std::shared_ptr<UIForumThreadInfo>> entries;
  for (std::size_t i = nowIndex_; i < postThreadList_.size(); ++i)
    if (auto thread = postThreadList_[i].as<UIForumThreadInfo>()) entries.push_back(thread);
  const std::uint64_t end = postThreadList_.size();
  std::weak_ptr<PostDetailViewController> weak = plat::shared(this);
  CmtIrtServiceManager::currentManager()->commentService()->getObjectCommentList(
      kForumBusiness, threadIDArray_, kCommentsPerThread,
      [weak, entries, end](const CmtIrtCommentProtocol::CommentListDictionary& answer) {
        if (!weak.lock()) return;
        // The comment models look their authors up, so they are made on a background queue.
        plat::DispatchQueue::global(plat::DispatchQueue::Priority::Default)
            ->async([weak, entries, answer, end] {
              struct Filled {
                std::uint64_t count = 0;
                std::vector<std::shared_ptr<UIForumCommentInfo>> comments;
              };
              auto filled = std::make_shared<std::vector<Filled>>();
              for (const auto& entry : entries) {
                Filled one;
                // A reply that the answer does not mention still gets an element, with count 0 and
                // no comments, so that filled and entries stay the same length and pair up by
                // index below.
                const auto found = answer.find(entry->threadInfo.uuid.value_or(""));
                if (found != answer.end()) {
                  one.count = found->second.count;
                  for (const auto& comment : found->second.commentList)
                    one.comments.push_back(UIForumCommentInfo::initWithcmtIrtComment(comment));
                }
                filled->push_back(std::move(one));
              }
              plat::DispatchQueue::main()->async([weak, entries, filled, end] {
                const auto page = weak.lock();
                if (!page) return;
                for (std::size_t i = 0; i < entries.size(); ++i) {
                  // The table draws from these models on the main thread, so they are changed
                  // there and not in the background task.
                  entries[i]->commentNum = (*filled)[i].count;
                  entries[i]->commentArray = std::move((*filled)[i].comments);
                }
                // Answers may come out of order. If the page ending at 40 was filled first, the
                // later answer for the page ending at 20 must not move nowIndex_ back.
                page->nowIndex_ = std::max<std::uint64_t>(page->nowIndex_, end);
                page->reloadTable();
              });
            });
      },
      [](const plat::Error&) {});
}

// Asks for the page after the last loaded reply. Offline, on success and on failure alike it calls
// QYV_endLoadMore, so that the control does not stay in its loading state.
void PostDetailViewController::loadMoreData() {
  if (!ForumPostProgress::isNetworkAvaible(true)) {
    if (contentTableView_) QYV_endLoadMore(*contentTableView_);
    return;
  }
  // The last loaded reply marks where the next page begins; the search runs from the back and
  // passes over entries still being sent. With none loaded the 0 asks for the first page, as
  // getSectionAndThreadData does.
  std::uint64_t minThread = 0;
  for (auto it = postThreadList_.rbegin(); it != postThreadList_.rend(); ++it)
    if (const auto thread = it->as<UIForumThreadInfo>()) {
      minThread = thread->threadInfo.threadId;
      break;
    }
  beginTiming(kThreadPageTiming);
  std::weak_ptr<PostDetailViewController> weak = plat::shared(this);
  ForumServiceManager::currentManager()->threadService()->getPostThreadList(
      postID_, false, minThread, kThreadPageSize,
      [weak](const std::vector<ForumThreadInfo>& threads) {
        const auto self = weak.lock();
        if (!self) return;
        self->shouldLoadMore(threads.size());
        self->threadIDArray_.clear();
        // Set before the new entries are appended: with 22 on show and 20 more coming, the comment
        // request covers positions 22 to 41. getThreadCommentList collects its entries from the
        // list, so it has to run after the loop.
        self->nowIndex_ = self->postThreadList_.size();
        for (auto& entry : self->threadEntries(threads))
          self->postThreadList_.push_back(std::move(entry));
        if (!self->threadIDArray_.empty()) self->getThreadCommentList();
        self->reloadTable();
        if (self->contentTableView_) QYV_endLoadMore(*self->contentTableView_);
        endTiming(kThreadPageTiming);
      },
      [weak](const plat::Error& error) {
        const auto self = weak.lock();
        if (!self) return;
        if (self->contentTableView_) QYV_endLoadMore(*self->contentTableView_);
        endTiming(kThreadPageTiming);
        ForumComponentHelper::showForumError(error, self->view());
      });
}

// A page shorter than kThreadPageSize is taken as the last and sets the flag to 1. A full page
// sets 0, so a list that ends exactly on a full page needs one more request, whose empty answer
// ends paging.
void PostDetailViewController::shouldLoadMore(std::size_t count) {
  if (!contentTableView_) return;
  const auto control = PullToRefresh::loadMoreControl(*contentTableView_);
  if (!control) return;
  if (const auto content = std::dynamic_pointer_cast<QYVLoadMoreContentView>(control->containView()))
    content->setLoadMoreFlag(count <= kThreadPageSize - 1 ? 1 : 0);
}

// --- notifications ---

void PostDetailViewController::onThreadDelete(const plat::Value& object) {
  const auto* id = object.asString();
  if (!id) return;
  for (auto it = postThreadList_.begin(); it != postThreadList_.end(); ++it) {
    const auto thread = it->as<UIForumThreadInfo>();
    if (!thread || thread->threadInfo.uuid != *id) continue;
    // Erasing makes the iterator unusable, so the loop must end with this match. The count stops
    // at 0, and the notification carries the post with its new count to other screens.
    postThreadList_.erase(it);
    if (uiForumPostInfo_ && uiForumPostInfo_->postInfo.commentNum > 0)
      --uiForumPostInfo_->postInfo.commentNum;
    plat::NotificationCenter::defaultCenter()->post(kThreadCreateOrDelete, plat::Value(uiForumPostInfo_));
    reloadTable();
    return;
  }
}

void PostDetailViewController::onCreateComment(const plat::Value& object) {
  const auto comment = object.as<UIForumCommentInfo>();
  if (!comment) return;
  for (const auto& entry : postThreadList_) {
    const auto thread = entry.as<UIForumThreadInfo>();
    if (!thread || thread->threadInfo.uuid != comment->commentInfo.objectID) continue;
    // A new comment goes in front of the ones on show. The count is kept apart from the array's
    // length, since it also covers comments that were not fetched.
    thread->commentArray.insert(thread->commentArray.begin(), comment);
    ++thread->commentNum;
    reloadTable();
    return;
  }
}

void PostDetailViewController::onDeleteComment(const plat::Value& object) {
  // The deleted comment comes as its display model or as its record in the service's JSON form.
  std::optional<CmtIrtComment> comment;
  if (const auto model = object.as<UIForumCommentInfo>()) {
    comment = model->commentInfo;
  } else if (object.isDictionary()) {
    comment = CmtIrtComment::fields().fromJSON(object);
  }
  if (!comment) return;
  for (const auto& entry : postThreadList_) {
    const auto thread = entry.as<UIForumThreadInfo>();
    if (!thread || thread->threadInfo.uuid != comment->objectID) continue;
    std::erase_if(thread->commentArray, [&](const std::shared_ptr<UIForumCommentInfo>& shown) {
      return shown && shown->commentInfo.uuid == comment->uuid;
    });
    // Lowered even when the comment was not in commentArray: that array holds only the comments
    // fetched for display, while the count covers the others too.
    if (thread->commentNum > 0) --thread->commentNum;
    reloadTable();
    return;
  }
}

void PostDetailViewController::onDeleteSendFailed(const plat::Value& object) {
  handleCommentDeleteSendFailed(object);
}

void PostDetailViewController::handleCommentDeleteSendFailed(const plat::Value& object) {
  const auto entry = object.asObject();
  if (!entry) return;
  // Compared by object identity, so only this very entry goes, not another with the same text. The
  // reload waits for a later turn of the main queue, so whoever posted the notification finishes
  // first.
  std::erase_if(postThreadList_, [&](const plat::Value& shown) { return shown.asObject() == entry; });
  std::weak_ptr<PostDetailViewController> weak = plat::shared(this);
  plat::DispatchQueue::main()->async([weak] {
    if (const auto self = weak.lock()) self->reloadTable();
  });
}

// --- the reply flow ---

void PostDetailViewController::createThread() {
  if (ForumComponentHelper::isThreadAddForbid(sectionInfo_.forbidOperArray)) {
    auto alert =
        std::make_shared<plat::AlertView>(std::string(), text(kAddThreadForbiddenKey), text(kGetTipKey));
    alert->show();
    return;
  }
  showFirstInputComponetWith(postID_);
}

std::shared_ptr<UIForumSendingThreadInfo> PostDetailViewController::createLocalSendingThread(
    const std::string& comment) {
  auto entry = std::make_shared<UIForumSendingThreadInfo>();
  entry->uid = forumCurrentUid();
  for (const auto& image : pictureArray_)
    entry->imageArr.push_back(plat::ImageObject::value(image));
  // Pictures without text get a fixed line to show in the row, while contentText stays empty, and
  // that is what goes to the server.
  entry->document = forum_ui::parsedDocument(comment.empty() ? text(kOnlyImageKey) : comment);
  entry->contentText = comment;
  return entry;
}

void PostDetailViewController::shouldReloadTableViewSending(
    const std::shared_ptr<UIForumSendingThreadInfo>& entry) {
  postThreadList_.insert(postThreadList_.begin(), plat::Value(entry));
  reloadTable();
}

// Uploads the pictures one after the other and blocks until done, so it belongs on a background
// queue. Exactly one of the two callbacks runs, on the calling thread and before this returns. The
// first picture that fails ends the whole upload, and the ids already gathered are not handed on.
void PostDetailViewController::sendImages(const std::vector<plat::Image>& images,
                                          const UploadSuccess& success, const UploadFailure& failure) {
  plat::Error error;
  auto session =
      std::make_shared<UIForumImageSession>()->getUIForumImageSessionWithUid(forumCurrentUid(), &error);
  if (!session) {
    failure(error);
    return;
  }
  beginTiming(kUploadTiming);
  ZXU_LOG_DEBUG("论坛详情-上传图片开始");
  std::string ids;
  plat::Value addition = plat::Value::dictionary();
  plat::Value sizes = plat::Value::dictionary();
  const long n = static_cast<long>(images.size());
  std::optional<plat::Error> failed;
  for (long i = 1; i <= n; ++i) {
    const plat::Image& image = images[static_cast<std::size_t>(i - 1)];
    plat::Error uploadError;
    const auto entry = upLoadImageWithImagesession(image, session, kImageType, &uploadError);
    if (!entry) {
      // The error may carry the upload address, which holds the session: no description.
      ZXU_LOG_ERROR("论坛详情 上传 {}/{} 张图片失败，错误信息 = {} {} {}", i, n, uploadError.domain,
                    uploadError.code,
                    vxr_isVQJError(uploadError) ? vxr_errorCode(uploadError).value_or("") : std::string());
      failed = uploadError;
      break;
    }
    ZXU_LOG_DEBUG("论坛详情 上传 {}/{} 个图片成功", i, n);
    // An upload without an id is left out and does not count as a failure; if that happens to all
    // of them, success gets an empty list and sendEntry sends the reply without pictures.
    if (entry->dentryId.empty()) continue;
    if (!ids.empty()) ids += ",";
    ids += entry->dentryId;
    // Two pictures a and b give the ids "a,b" and an addition that maps a and b to kImageType,
    // plus imageSize, which maps each id to its height and width. The content cell reads a post's
    // addition in the same form, from id to type.
    addition.set(entry->dentryId, kImageType);
    sizes.set(entry->dentryId,
              plat::Value::dictionary({{"height", image.height()}, {"width", image.width()}}));
  }
  ZXU_LOG_DEBUG("论坛详情-上传图片结束");
  if (failed) {
    failure(*failed);
  } else if (!ids.empty()) {
    addition.set("imageSize", sizes);
    success(ids, addition);
  } else {
    success("", plat::Value());
  }
  endTiming(kUploadTiming);
}

ForumThreadInfo PostDetailViewController::newThreadInfo(const std::string& postId,
                                                        const std::string& sectionId,
                                                        const std::string& comment,
                                                        const std::optional<std::string>& imageList,
                                                        plat::Value addition) {
  ForumThreadInfo thread;
  thread.postId = postId;
  thread.article = comment;
  thread.content_category = "TEXT";
  thread.imageList = imageList;
  // The addition must be an object before sectionId can be set in it. A reply without pictures
  // comes with an empty value and ends up with sectionId alone.
  if (!addition.isDictionary()) addition = plat::Value::dictionary();
  addition.set("sectionId", sectionId);
  thread.addition = zxu_jsonRepresentation(addition);
  return thread;
}

// Sends an entry that is already on show: pictures first, then the reply, both with blocking calls
// on a background queue, and the outcome back on the main queue. The entry is held strongly until
// then, the page only weakly.
void PostDetailViewController::sendEntry(const std::shared_ptr<UIForumSendingThreadInfo>& entry) {
  // Everything the task needs is read here, on the main thread.
  const std::string postId = postID_;
  const std::string sectionId = sectionInfo_.uuid.value_or("");
  const std::string comment = entry->contentText;
  std::vector<plat::Image> images;
  for (const auto& value : entry->imageArr)
    if (auto image = plat::ImageObject::imageFrom(value)) images.push_back(std::move(*image));
  std::weak_ptr<PostDetailViewController> weak = plat::shared(this);
  const auto create = [weak, entry, postId, sectionId, comment](const std::optional<std::string>& imageList,
                                                                const plat::Value& addition) {
    beginTiming(kCreateTiming);
    plat::Error error;
    const auto created = ForumServiceManager::currentManager()->threadService()->createThreadSync(
        newThreadInfo(postId, sectionId, comment, imageList, addition), &error);
    plat::DispatchQueue::main()->async([weak, entry, created, error] {
      if (const auto self = weak.lock()) {
        if (created) {
          // The entry has to leave before shouldReloadTableView runs, since that compares the
          // list's length with the comment count and the unsent copy would be counted in.
          std::erase_if(self->postThreadList_,
                        [&](const plat::Value& shown) { return shown.asObject() == entry; });
          self->shouldReloadTableView(*created);
        } else {
          self->threadNotCreated(entry, error);
        }
      }
      endTiming(kCreateTiming);
    });
  };
  plat::DispatchQueue::global(plat::DispatchQueue::Priority::Default)->async([weak, entry, images, create] {
    if (images.empty()) {
      create(std::nullopt, plat::Value());
      return;
    }
    sendImages(
        images,
        [&create](const std::string& ids, const plat::Value& addition) {
          create(ids.empty() ? std::nullopt : std::optional<std::string>(ids), addition);
        },
        [weak, entry](const plat::Error& error) {
          plat::DispatchQueue::main()->async([weak, entry, error] {
            const auto self = weak.lock();
            // Set before the page is checked, so the entry is marked even when the page has gone.
            // It stays in the list, where it can be sent again.
            entry->isFailed = true;
            if (!self) return;
            ForumComponentHelper::showForumError(error, self->view());
            self->reloadTable();
          });
        });
  });
}

void PostDetailViewController::threadNotCreated(const std::shared_ptr<UIForumSendingThreadInfo>& entry,
                                                const plat::Error& error) {
  // The entry keeps its place, marked as failed. Whether the page stays depends on the error: if
  // the post is gone, sending again cannot help, so other screens are told and the page closes.
  entry->isFailed = true;
  hideLoadingHUD();
  if (ForumPostProgress::postExistsWithError(error)) {
    ForumComponentHelper::showForumError(error, view());
  } else {
    QYVToastHud::instance()->show(true, text(kSendNoPostKey), view());
    plat::NotificationCenter::defaultCenter()->post(kDeletePostSuccess, plat::Value(postID_));
    closeLater();
  }
  reloadTable();
}

void PostDetailViewController::shouldReloadTableView(const ForumThreadInfo& created) {
  if (!threadsLoaded_) {
    // The replies never loaded (the page opened offline, or their page failed): there is no list
    // for paging to bring the new one into, so it stays on show, and the page now loads the post
    // and its replies, the new one among them.
    auto thread = UIForumThreadInfo::initWithForumThreadInfo(created);
    thread->forumId = postSectionID();
    postThreadList_.emplace_back(thread);
    reloadTable();
    if (!uiForumPostInfo_) {
      getData();
      return;
    }
    // The call below fetches the section and the replies but not the post, so the count is raised
    // here. The branch above fetches the post itself and leaves the count to it.
    ++uiForumPostInfo_->postInfo.commentNum;
    plat::NotificationCenter::defaultCenter()->post(kThreadCreateOrDelete, plat::Value(uiForumPostInfo_));
    getSectionAndThreadData();
    return;
  }
  if (!uiForumPostInfo_) {
    reloadTable();
    return;
  }
  auto& count = uiForumPostInfo_->postInfo.commentNum;
  // The count does not yet include the new reply. With 20 counted and 20 on show the list is
  // complete, so the reply joins its end; with 50 counted and 20 on show it belongs to a later
  // page, and adding it now would show it twice once paging reaches it. That is why the count is
  // raised only after this test.
  if (count <= postThreadList_.size()) {
    auto thread = UIForumThreadInfo::initWithForumThreadInfo(created);
    thread->forumId = postSectionID();
    postThreadList_.emplace_back(thread);
  }
  reloadTable();
  ++count;
  plat::NotificationCenter::defaultCenter()->post(kThreadCreateOrDelete, plat::Value(uiForumPostInfo_));
}

void PostDetailViewController::handleCommentResend(const plat::Value& object) {
  const auto entry = object.as<UIForumSendingThreadInfo>();
  if (!entry) return;
  // Checked before the entry is touched, so offline it stays in place and marked as failed.
  if (!ForumPostProgress::isNetworkAvaible(true)) return;
  std::erase_if(postThreadList_, [&](const plat::Value& shown) { return shown.asObject() == entry; });
  entry->isFailed = false;
  shouldReloadTableViewSending(entry);
  sendEntry(entry);
}

// --- the header menu ---

void PostDetailViewController::postGone(const char* toastKey) {
  plat::NotificationCenter::defaultCenter()->post(kDeletePostSuccess, plat::Value(postID_));
  closeLater();
  QYVToastHud::instance()->show(true, text(toastKey), view());
}

// One path for four requests: top picks the top or the fine tag, on picks setting or clearing, so
// unTopPost, with true and false, reaches cancelTopPost. The page changes only when the server
// answers.
void PostDetailViewController::changeFlag(const char* timing, bool top, bool on, const char* notification,
                                          const char* successKey) {
  if (!uiForumPostInfo_ || !ForumPostProgress::isNetworkAvaible(true)) return;
  beginTiming(timing);
  const std::string postId = uiForumPostInfo_->postInfo.uuid.value_or("");
  std::weak_ptr<PostDetailViewController> weak = plat::shared(this);
  const std::string name = notification;
  // timing and successKey are kept as bare pointers, so callers must pass string literals or other
  // text that outlives the request; the notification's name is copied.
  auto success = [weak, timing, name, successKey](const ForumPostInfo& updated) {
    if (const auto self = weak.lock(); self && self->uiForumPostInfo_) {
      self->uiForumPostInfo_->postInfo.flag = updated.flag;
      plat::NotificationCenter::defaultCenter()->post(name, plat::Value(self->uiForumPostInfo_));
      QYVToastHud::instance()->show(true, text(successKey), self->view());
      self->reloadTable();
    }
    endTiming(timing);
  };
  auto failure = [weak, timing, name, top, on](const plat::Error& error) {
    if (const auto self = weak.lock()) {
      if (!ForumPostProgress::postExistsWithError(error)) {
        self->postGone(kPostNotExistKey);
      } else {
        if (top && !on && vxr_isVQJError(error) && vxr_errorCode(error) == std::string(kTopPostNotFound) &&
            self->uiForumPostInfo_) {
          // The server no longer tops it: the page's own menu must stop offering the untop.
          self->uiForumPostInfo_->postInfo.flag &= ~ForumPostInfo::kFlagTop;
          plat::NotificationCenter::defaultCenter()->post(name, plat::Value(self->uiForumPostInfo_));
          self->reloadTable();
        }
        ForumComponentHelper::showForumError(error, self->view());
      }
    }
    endTiming(timing);
  };
  const auto service = ForumServiceManager::currentManager()->postService();
  if (top && on) service->topPost(postId, success, failure);
  if (top && !on) service->cancelTopPost(postId, success, failure);
  if (!top && on) service->honourPost(postId, success, failure);
  if (!top && !on) service->cancelHonourPost(postId, success, failure);
}

void PostDetailViewController::topPost() {
  changeFlag("论坛UI-置顶帖子", true, true, "topPost", "PostDetailViewController.TopPostSuccess");
}

void PostDetailViewController::unTopPost() {
  changeFlag("论坛UI-取消置顶帖子", true, false, "unTopPost", "PostDetailViewController.unTopPostSuccess");
}

void PostDetailViewController::finePost() {
  changeFlag("论坛UI-加精帖子", false, true, "finePost", "PostDetailViewController.FinePostSuccess");
}

void PostDetailViewController::unFinePost() {
  changeFlag("论坛UI-取消加精帖子", false, false, "unFinePost", "PostDetailViewController.unFinePostSuccess");
}

void PostDetailViewController::deletePost() {
  if (ForumComponentHelper::isPostDeleteForbid(sectionInfo_.forbidOperArray)) {
    auto alert = std::make_shared<plat::AlertView>(std::string(), text("ForumComponent.DeletePost.Forbide"),
                                                   text(kGetTipKey));
    alert->show();
    return;
  }
  auto alert =
      std::make_shared<plat::AlertView>(text("PostDetailViewController.DeletePostTipTitle"),
                                        text("PostDetailViewController.DeletePostTipMessage"),
                                        text(kCancelKey), std::vector<std::string>{text("ForumCommon_YES")});
  std::weak_ptr<PostDetailViewController> weak = plat::shared(this);
  alert->setHandler([weak](plat::AlertView&, long index) {
    // Index 1 is the confirming button, given after the cancel button; other answers leave the
    // post alone.
    if (const auto self = weak.lock(); self && index == 1) self->confirmedDeletePost();
  });
  alert->show();
}

void PostDetailViewController::confirmedDeletePost() {
  // Asked again here, since the post or the section's rules may have been replaced while the alert
  // was open.
  if (!uiForumPostInfo_ || ForumComponentHelper::isPostDeleteForbid(sectionInfo_.forbidOperArray)) return;
  if (!ForumPostProgress::isNetworkAvaible(true)) return;
  static constexpr const char* kTiming = "论坛UI-删除帖子";
  beginTiming(kTiming);
  const std::string postId = uiForumPostInfo_->postInfo.uuid.value_or("");
  std::weak_ptr<PostDetailViewController> weak = plat::shared(this);
  ForumServiceManager::currentManager()->postService()->deletePost(
      postId,
      [weak, postId](const ForumPostInfo&) {
        if (const auto self = weak.lock()) {
          plat::NotificationCenter::defaultCenter()->post(kDeletePostSuccess, plat::Value(postId));
          QYVToastHud::instance()->show(true, text("PostDetailViewController.DeletePostSuccess"),
                                        self->view());
          self->closeLater();
        }
        endTiming(kTiming);
      },
      [weak](const plat::Error& error) {
        if (const auto self = weak.lock()) {
          if (ForumPostProgress::postExistsWithError(error)) {
            ForumComponentHelper::showForumError(error, self->view());
          } else {
            self->postGone("PostDetailViewController.PostDeletedTip");
          }
        }
        endTiming(kTiming);
      });
}

void PostDetailViewController::reportPost() {
  if (!uiForumPostInfo_ || !ForumPostProgress::isNetworkAvaible(true)) return;
  static constexpr const char* kTiming = "论坛UI-举报帖子";
  beginTiming(kTiming);
  std::weak_ptr<PostDetailViewController> weak = plat::shared(this);
  // The type and the reason are fixed values, so the reader is not asked for either. A report
  // changes nothing on the page; its outcome is only told.
  ForumServiceManager::currentManager()->postService()->reportPost(
      uiForumPostInfo_->postInfo.uuid.value_or(""), "", kReportType, kReportReason,
      [weak](const ForumReportInfo&) {
        endTiming(kTiming);
        if (const auto self = weak.lock())
          QYVToastHud::instance()->show(true, text("PostDetailViewController.CommitReportMessageSuccess"),
                                        self->view());
      },
      [weak](const plat::Error& error) {
        endTiming(kTiming);
        if (const auto self = weak.lock()) ForumComponentHelper::showForumError(error, self->view());
      });
}
