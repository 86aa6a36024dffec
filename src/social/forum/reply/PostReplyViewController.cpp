/*
 * Shows one forum thread with its comments and sends new ones from an input bar at the foot.
 * Loading runs in steps: the thread is fetched first, and its answer starts the requests for its
 * post and its first page of comments, since both need ids found in the thread. Section details
 * are asked for at once when the forum id is known, otherwise after the post arrives. Answers land
 * in shared members and end in a table reload; the table callbacks turn those members into a value
 * per section and pass it to the cell handler. Comment rows, loaded or just sent, enter through
 * addRows.
 */
#include "social/forum/reply/PostReplyViewController.h"

#include <chrono>

#include "platform/base/TextFormat.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Color.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Shared.h"
#include "social/forum/common/ForumComponentHelper.h"
#include "social/forum/common/ForumPostProgress.h"
#include "social/forum/common/ForumScreenFactory.h"
#include "social/forum/editor/InputForumCommentToolPanel.h"
#include "social/forum/reply/PostReplyCellHandler.h"
#include "social/forum/sdk/ForumServiceManager.h"
#include "social/forum/sdk/ForumTimeCostRecord.h"
#include "social/interaction/CmtIrtServiceManager.h"
#include "uikit/QYVCloseViewController.h"
#include "uikit/QYVLoadMoreContentView.h"
#include "uikit/QYVNavigationExtensions.h"
#include "uikit/QYVPullToRefresh.h"
#include "uikit/QYVToastHud.h"

namespace {

constexpr const char* kForumBusiness = "FORUM";
constexpr const char* kThreadsTiming = "论坛UI-批量获取跟帖";
constexpr const char* kSectionTiming = "论坛UI-获取版块信息";
// Matched as a string with whoever posts the notification, so the spelling has to stay exactly as
// it is here.
constexpr const char* kAvatarChanged = "forum_person_avatar_chagne";
constexpr double kTableTop = 64;

std::string text(const char* key) {
  return ForumComponentHelper::localizedString(key);
}

// Goes through a floating-point duration so that a fractional delay such as 0.5 survives until the
// cast to the platform's tick; anything finer than a tick is cut off.
plat::Duration seconds(double value) {
  return std::chrono::duration_cast<plat::Duration>(std::chrono::duration<double>(value));
}

// The label has to be the one given to beginRecordTimeKey. Callbacks call this before they check
// whether the page still exists, so a measurement is closed even when the reader has already left.
void endTiming(const char* label) {
  ForumTimeCostRecord::shareInstance()->endRecordTimeKey(label, "", 1000);
}

}  // namespace

// A null threadInfo gives an empty thread id instead of a crash. uiPostInfo_ starts as an empty
// object, so code that runs before the post answer arrives finds default values there. The
// optional subComment is the comment to reply to when the input first opens.
PostReplyViewController::PostReplyViewController(const std::shared_ptr<UIForumThreadInfo>& threadInfo,
                                                 std::shared_ptr<UIForumCommentInfo> subComment)
    : threadId_(threadInfo ? threadInfo->threadInfo.uuid.value_or("") : std::string()),
      uiThreadInfo_(threadInfo),
      uiPostInfo_(std::make_shared<UIForumPostInfo>()),
      subCommentInfo_(std::move(subComment)) {}

PostReplyViewController::PostReplyViewController(std::string threadId)
    : threadId_(std::move(threadId)), uiPostInfo_(std::make_shared<UIForumPostInfo>()) {}

// Also drops the keyboard observer, for a page that is destroyed without having gone through
// viewDidDisappear.
PostReplyViewController::~PostReplyViewController() {
  plat::NotificationCenter::defaultCenter()->removeObserver(this);
  if (inputComponent_) inputComponent_->removeObserverForUIKeyboard();
}

// Two ways to open the page: with a thread object, which wins if both are given, or with a bare
// non-empty thread id, where the title shows floor 0 until the thread is loaded. With neither, the
// factory returns a null controller, so the opener gets no page.
void PostReplyViewController::registerScreens() {
  ForumScreenFactory::registerScreen("PostReplyViewController", [](const plat::Value& arguments) {
    std::shared_ptr<PostReplyViewController> page;
    if (const auto thread = arguments["threadInfo"].as<UIForumThreadInfo>()) {
      page =
          std::make_shared<PostReplyViewController>(thread, arguments["subComment"].as<UIForumCommentInfo>());
    } else if (const auto* id = arguments["threadId"].asString(); id && !id->empty()) {
      page = std::make_shared<PostReplyViewController>(*id);
    } else {
      return plat::ViewControllerPtr();
    }
    // Optional extras, set before the view loads. The post given here stands in until getPostInfo
    // replaces it with the fetched one.
    if (const auto post = arguments["uiPostInfo"].as<UIForumPostInfo>()) page->setUiPostInfo(post);
    if (const auto* section = arguments["sectionID"].asString()) page->setSectionID(*section);
    return plat::ViewControllerPtr(page);
  });
}

// Builds what the input needs to address a comment's author. For a user named Ann with id 42 the
// record maps "@Ann" to "<M 42>@Ann</M>", the text is the localized reply phrase with Ann filled
// in, and uid is "42". The cleaned name is used in all three places, so visible text and record
// key cannot spell it differently.
PostReplyViewController::Prefill PostReplyViewController::replyPrefill(const UIForumCommentInfo& comment) {
  // A name inside markup must not open or close a mention.
  const std::string name = forum_ui::markupSafeName(comment.userName);
  const std::string uid = std::to_string(static_cast<long long>(comment.commentInfo.userID));
  Prefill prefill;
  prefill.record["@" + name] = "<M " + uid + ">@" + name + "</M>";
  prefill.text = plat::formatText(text(kReplySomebodyKey), {name});
  prefill.uid = uid;
  return prefill;
}

// --- view ---

void PostReplyViewController::viewDidLoad() {
  if (const auto color = ForumComponentHelper::colorWithKey("forum_replyvc_background"))
    view()->setBackgroundColor(*color);
  // The closures below are kept by objects that the page itself owns, so they hold it weakly; a
  // strong pointer would form a cycle and the page would not be freed.
  std::weak_ptr<PostReplyViewController> weak = plat::shared(this);
  if (navigationController()) {
    setTitleFloor(uiThreadInfo_ ? uiThreadInfo_->threadInfo.floor : 0);
    qyv_setLeftBarButtonItemWithImage(*this, ForumComponentHelper::imageNamed("general_top_icon_back_normal"),
                                      ForumComponentHelper::imageNamed("general_top_icon_back_press"),
                                      [weak] {
                                        if (const auto self = weak.lock()) self->leftHeaderButtonClick();
                                      });
  }
  isNextNavHidden_ = true;
  const plat::Rect bounds = view()->bounds();
  // The table starts below the top 64 points and takes the rest: on a 375 by 667 view it is 603
  // high. The flexible mask lets it follow later size changes.
  contentTableView_ = std::make_shared<plat::TableView>(
      plat::Rect{0, kTableTop, bounds.width(), bounds.height() - kTableTop}, plat::TableView::Style::Plain);
  contentTableView_->setBackgroundColor(plat::Color::clearColor());
  contentTableView_->setSeparatorStyle(plat::TableView::SeparatorStyle::None);
  contentTableView_->setAutoresizingMask(plat::kFlexibleSize);
  contentTableView_->setDataSource(plat::shared(this));
  contentTableView_->setDelegate(plat::shared(this));
  view()->addSubview(contentTableView_);
  // The table's own background is clear, so this view shows through it. It can be placed only
  // after the table has been added, because it is inserted relative to it.
  auto background = ForumComponentHelper::getBgViewImageWithImageKey(
      "social_forum_bg_image", "forum_contenttableview_background_color");
  background->setFrame(contentTableView_->frame());
  view()->insertSubviewBelow(background, contentTableView_);
  QYV_addPullToLoadMoreWithActionHandler(*contentTableView_, [weak](QYVRefreshControl&) {
    if (const auto self = weak.lock()) self->loadMoreData();
  });

  // The row callbacks use this handler without a null check. That holds because numberOfSections
  // answers 0 until the thread has been loaded, and loading starts at the end of this method.
  baseCellHandler_ = std::make_shared<PostReplyCellHandler>(plat::shared(this));

  // The bar stays at the foot of the page between replies (one reply after another, as a
  // conversation goes), so the last rows scroll clear of it.
  inputComponent_ = PostCommentInputComponent::create(std::nullopt, false, plat::shared(this), 1);
  // Reads the current inset and adds to it, so whatever bottom inset the table already has at this
  // point is kept.
  auto inset = contentTableView_->contentInset();
  inset.bottom += PostCommentInputComponent::kToolBarHeight;
  contentTableView_->setContentInset(inset);
  // May still be empty when the page was opened by thread id alone; getPostInfo sets it again once
  // the post names its section.
  inputComponent_->setSectionID(sectionID_);
  inputComponent_->setDelegate(std::static_pointer_cast<PostCommentInputDelegate>(plat::shared(this)));

  plat::NotificationCenter::defaultCenter()->addObserver(plat::shared(this), kAvatarChanged,
                                                         [weak](const plat::Notification&) {
                                                           if (const auto self = weak.lock())
                                                             self->reloadTable();
                                                         });
  // Comes last because the answers use the table, the handler and the input created above.
  initServiceData();
}

void PostReplyViewController::setTitleFloor(std::uint32_t floor) {
  setTitle(plat::formatText(text(kTitleKey), {std::to_string(floor)}));
}

// Runs on every return to the page, not just the first time. While the section details are
// unknown, commenting counts as allowed and the input is shown. The keyboard observer added here
// is removed in viewDidDisappear, so a covered page does not react to a keyboard opened by another
// one.
void PostReplyViewController::viewDidAppear(bool /*animated*/) {
  isNextNavHidden_ = true;
  if (!inputComponent_) return;
  inputComponent_->addObserverForUIKeyboard();
  if (!sectionInfo_ || !ForumComponentHelper::isCommentAddForbid(sectionInfo_->forbidOperArray))
    showInputComponent();
}

void PostReplyViewController::viewWillAppear(bool /*animated*/) {
  redraw_.appear(contentTableView_);
}

void PostReplyViewController::viewDidDisappear(bool /*animated*/) {
  redraw_.disappear();
  if (inputComponent_) inputComponent_->removeObserverForUIKeyboard();
}

// Takes the whole bar away, unlike scrollViewWillBeginDragging, which calls hideInputPanel alone
// and leaves the panel's hidden flag as it was.
void PostReplyViewController::hideInputComponent() {
  if (!inputComponent_) return;
  inputComponent_->inputPanel()->setHidden(true);
  inputComponent_->hideInputPanel();
}

void PostReplyViewController::showInputComponent() {
  if (!inputComponent_) return;
  // The comment to reply to is used once and then dropped. Were it kept, each reappearance of the
  // page would write the prefill over what the reader has typed since.
  if (subCommentInfo_) {
    const auto prefill = replyPrefill(*subCommentInfo_);
    inputComponent_->setText(prefill.text, prefill.uid, prefill.record);
    subCommentInfo_.reset();
  }
  inputComponent_->inputPanel()->setHidden(false);
  inputComponent_->showInputPanel();
}

void PostReplyViewController::reloadTable() {
  if (contentTableView_) contentTableView_->reloadData();
}

void PostReplyViewController::leftHeaderButtonClick() {
  if (const auto navigation = navigationController()) navigation->popViewController(true);
}

// Used after a "no longer exists" toast, which is shown in this page's own view; closing at once
// would take the message away with the page. If the page is freed before the delay ends, the block
// does nothing.
void PostReplyViewController::closeLater() {
  std::weak_ptr<PostReplyViewController> weak = plat::shared(this);
  // The reader may have opened another page over this one meanwhile: only this one goes.
  plat::DispatchQueue::main()->after(seconds(kCloseDelay), [weak] {
    if (const auto self = weak.lock()) qyv_closeViewControllerIfOnStack(*self, true);
  });
}

// --- table ---

plat::Value PostReplyViewController::dataOfSection(long section) const {
  // Section 0 is the single thread object, or an empty value before it is loaded. Any other
  // section gets the comment rows as an array, built anew on each call, so it reflects
  // threadReplyArray_ at that moment.
  if (section == 0) return commentWithRecntReply_ ? plat::Value(commentWithRecntReply_) : plat::Value();
  plat::Value::Array rows;
  for (const auto& row : threadReplyArray_)
    rows.emplace_back(row);
  return plat::Value(std::move(rows));
}

long PostReplyViewController::numberOfSections(plat::TableView& /*table*/) {
  // With no thread there are no sections, even if comments were held. With a thread but no
  // comments there is just section 0, which also keeps the dividing line of section 1 from being
  // drawn under a lone thread.
  if (!commentWithRecntReply_) return 0;
  return threadReplyArray_.empty() ? 1 : 2;
}

long PostReplyViewController::numberOfRows(plat::TableView& table, long section) {
  return baseCellHandler_->numberOfRowsInSection(table, section, dataOfSection(section));
}

plat::TableViewCellPtr PostReplyViewController::cellForRow(plat::TableView& table,
                                                           plat::IndexPath indexPath) {
  return baseCellHandler_->cellForRowAtIndexPath(table, indexPath, dataOfSection(indexPath.section));
}

std::optional<double> PostReplyViewController::heightForRow(plat::TableView& table,
                                                            plat::IndexPath indexPath) {
  return baseCellHandler_->heightForRowAtIndexPath(table, indexPath, dataOfSection(indexPath.section));
}

std::optional<double> PostReplyViewController::heightForHeader(plat::TableView& /*table*/, long section) {
  return section == 1 ? 1.0 : 0.0;
}

plat::ViewPtr PostReplyViewController::viewForHeader(plat::TableView& /*table*/, long section) {
  if (section != 1) return nullptr;
  const double width = view()->bounds().width();
  auto header = std::make_shared<plat::View>(plat::Rect{0, 0, width, 1});
  header->setBackgroundColor(plat::Color::clearColor());
  // The line is indented 53 on the left and 10 on the right: at a width of 375 it is 312 wide and
  // ends at 365. The clear header around it spans the full width.
  auto line = std::make_shared<plat::View>(plat::Rect{53, 0, width - 63, 1});
  if (const auto color = ForumComponentHelper::colorWithKey("forum_replyvc_line"))
    line->setBackgroundColor(*color);
  header->addSubview(line);
  return header;
}

void PostReplyViewController::didSelectRow(plat::TableView& table, plat::IndexPath indexPath) {
  baseCellHandler_->didSelectRowAtIndexPath(table, indexPath, dataOfSection(indexPath.section));
}

void PostReplyViewController::scrollViewWillBeginDragging(plat::ScrollView& /*scrollView*/) {
  if (inputComponent_) inputComponent_->hideInputPanel();
}

// --- loading ---

void PostReplyViewController::initServiceData() {
  if (!ForumPostProgress::isNetworkAvaible(true)) return;
  ForumTimeCostRecord::shareInstance()->beginRecordTimeKey(kThreadsTiming);
  std::weak_ptr<PostReplyViewController> weak = plat::shared(this);
  // The service takes a list of ids; one is sent, so the first thread in the answer is the one
  // shown.
  ForumServiceManager::currentManager()->threadService()->getThreadList(
      std::vector<std::string>{threadId_},
      [weak](const std::vector<ForumThreadInfo>& threads) {
        endTiming(kThreadsTiming);
        const auto self = weak.lock();
        if (!self) return;
        // A successful but empty answer means the thread is gone. It is handled like the matching
        // error below: announce the id so other pages can react, tell the reader, then close.
        if (threads.empty()) {
          plat::NotificationCenter::defaultCenter()->post("ThreadDelete", plat::Value(self->threadId_));
          QYVToastHud::instance()->show(true, text(kThreadUnExistKey), self->view());
          self->closeLater();
          return;
        }
        const ForumThreadInfo& thread = threads.front();
        self->setTitleFloor(thread.floor);
        // Two separate objects are built from the same answer. Later changes to commentNum go to
        // commentWithRecntReply_ and do not reach uiThreadInfo_, nor the object the opener passed
        // in, which is replaced here.
        self->commentWithRecntReply_ = UIForumThreadInfo::initWithForumThreadInfo(thread);
        self->uiThreadInfo_ = UIForumThreadInfo::initWithForumThreadInfo(thread);
        // Both calls return early while commentWithRecntReply_ is null, so they have to follow its
        // assignment.
        self->getPostInfo();
        self->getThreadReplyList();
        self->reloadTable();
      },
      [weak](const plat::Error& error) {
        endTiming(kThreadsTiming);
        const auto self = weak.lock();
        if (!self) return;
        // An error that does not say the thread is missing, such as a failed request, is just
        // shown and the page stays open.
        if (ForumPostProgress::threadExistsWithError(error)) {
          ForumComponentHelper::showForumError(error, self->view());
          return;
        }
        plat::NotificationCenter::defaultCenter()->post("ThreadDelete", plat::Value(self->threadId_));
        QYVToastHud::instance()->show(true, text(kThreadUnExistKey), self->view());
        self->closeLater();
      });
  // Runs right after the thread request is issued, without waiting for it. Opened by id alone, the
  // page has no uiThreadInfo_ yet, so the section is left to getPostInfo.
  if (uiThreadInfo_ && uiThreadInfo_->forumId && !uiThreadInfo_->forumId->empty()) {
    sectionID_ = *uiThreadInfo_->forumId;
    getSectionInfo();
  }
}

void PostReplyViewController::getPostInfo() {
  if (!ForumPostProgress::isNetworkAvaible(false) || !commentWithRecntReply_) return;
  const std::string postId = commentWithRecntReply_->threadInfo.postId.value_or("");
  std::weak_ptr<PostReplyViewController> weak = plat::shared(this);
  ForumServiceManager::currentManager()->postService()->getPostDetail(
      postId,
      [weak](const ForumPostInfo& post) {
        const auto self = weak.lock();
        if (!self) return;
        self->uiPostInfo_ = UIForumPostInfo::initUIForumPostInfo(post);
        self->sectionID_ = post.forumSummary ? post.forumSummary->uuid.value_or("") : std::string();
        if (self->inputComponent_) self->inputComponent_->setSectionID(self->sectionID_);
        // The post and section answers can arrive in either order. The new post object has lost
        // any role set earlier, so it is copied again here; getSectionInfo does the same when it
        // finishes second.
        if (self->sectionInfo_)
          self->uiPostInfo_->sectionRole = static_cast<std::uint32_t>(self->sectionInfo_->role);
        // Skipped when initServiceData has already asked for the section, so one opening does not
        // request it twice.
        if (!self->sectionRequested_) self->getSectionInfo();
        self->reloadTable();
      },
      [weak, postId](const plat::Error& error) {
        const auto self = weak.lock();
        if (!self) return;
        if (ForumPostProgress::postExistsWithError(error)) {
          ForumComponentHelper::showForumError(error, self->view());
          return;
        }
        plat::NotificationCenter::defaultCenter()->post("deletePostSuccess", plat::Value(postId));
        QYVToastHud::instance()->show(true, text(kPostNotExistKey), self->view());
        self->closeLater();
      });
}

void PostReplyViewController::getSectionInfo() {
  if (!ForumPostProgress::isNetworkAvaible(false)) return;
  // Set after the network check, so an attempt dropped for lack of network leaves getPostInfo free
  // to try again.
  sectionRequested_ = true;
  ForumTimeCostRecord::shareInstance()->beginRecordTimeKey(kSectionTiming);
  std::weak_ptr<PostReplyViewController> weak = plat::shared(this);
  ForumServiceManager::currentManager()->sectionService()->getSectionInfo(
      sectionID_,
      [weak](const ForumSectionInfo& section) {
        endTiming(kSectionTiming);
        const auto self = weak.lock();
        if (!self) return;
        self->sectionInfo_ = section;
        if (self->uiPostInfo_) self->uiPostInfo_->sectionRole = static_cast<std::uint32_t>(section.role);
        self->reloadTable();
      },
      [](const plat::Error&) { endTiming(kSectionTiming); });
}

// Turns comments into rows on a background queue, then returns to the main queue to change the
// array and the table. The page is held weakly across both hops; if it is gone by then, the rows
// are discarded and done is not called.
void PostReplyViewController::addRows(const std::vector<CmtIrtComment>& comments, bool atFront,
                                      std::function<void()> done) {
  std::weak_ptr<PostReplyViewController> weak = plat::shared(this);
  // The rows look their authors up, which waits on the main queue: built elsewhere.
  plat::DispatchQueue::global(plat::DispatchQueue::Priority::Default)->async([weak, comments, atFront, done] {
    auto rows = std::make_shared<std::vector<std::shared_ptr<UIForumCommentInfo>>>();
    for (const auto& comment : comments)
      rows->push_back(UIForumCommentInfo::initWithcmtIrtComment(comment));
    plat::DispatchQueue::main()->async([weak, rows, atFront, done] {
      const auto self = weak.lock();
      if (!self) return;
      auto& held = self->threadReplyArray_;
      // The order within the batch is kept. With rows 9, 8 held, adding 7, 6 at the end gives 9,
      // 8, 7, 6, while a new comment 10 at the front gives 10, 9, 8.
      held.insert(atFront ? held.begin() : held.end(), rows->begin(), rows->end());
      // Runs after the insert, so it can read the new rows, and before the reload, so a count it
      // changes appears in the same redraw.
      if (done) done();
      self->reloadTable();
    });
  });
}

void PostReplyViewController::getThreadReplyList() {
  if (!ForumPostProgress::isNetworkAvaible(true) || !commentWithRecntReply_) return;
  std::weak_ptr<PostReplyViewController> weak = plat::shared(this);
  CmtIrtServiceManager::currentManager()->commentService()->getCommentList(
      kForumBusiness, commentWithRecntReply_->threadInfo.uuid.value_or(""), kNewest, kPageSize,
      [weak](const CmtIrtCommentList& list) {
        const auto self = weak.lock();
        if (!self) return;
        // Takes the count reported by the service, not the number of rows received, which is
        // limited by the page size.
        if (self->commentWithRecntReply_) self->commentWithRecntReply_->commentNum = list.count;
        self->shouldLoadMore(list.commentList.size());
        self->addRows(list.commentList, false, nullptr);
      },
      [weak](const plat::Error& error) {
        const auto self = weak.lock();
        if (!self) return;
        self->reloadTable();
        ForumComponentHelper::showForumError(error, self->view());
      });
}

void PostReplyViewController::loadMoreData() {
  if (!ForumPostProgress::isNetworkAvaible(true) || !commentWithRecntReply_) {
    // The load-more control is already in its loading state when this is called, so every way out
    // has to end it, including this one where no request is sent.
    if (contentTableView_) QYV_endLoadMore(*contentTableView_);
    return;
  }
  // Continues from the last row held: if the rows end with comment 82, 82 is sent as the bound.
  // New comments go to the front of the array, so they do not disturb this position.
  const std::uint64_t maxId =
      threadReplyArray_.empty() ? kNewest : threadReplyArray_.back()->commentInfo.commentID;
  std::weak_ptr<PostReplyViewController> weak = plat::shared(this);
  CmtIrtServiceManager::currentManager()->commentService()->getCommentList(
      kForumBusiness, commentWithRecntReply_->threadInfo.uuid.value_or(""), maxId, kPageSize,
      [weak](const CmtIrtCommentList& list) {
        const auto self = weak.lock();
        if (!self) return;
        self->shouldLoadMore(list.commentList.size());
        self->addRows(list.commentList, false, [weak] {
          if (const auto page = weak.lock(); page && page->contentTableView_)
            QYV_endLoadMore(*page->contentTableView_);
        });
      },
      [weak](const plat::Error& error) {
        const auto self = weak.lock();
        if (!self) return;
        self->reloadTable();
        if (self->contentTableView_) QYV_endLoadMore(*self->contentTableView_);
        ForumComponentHelper::showForumError(error, self->view());
      });
}

void PostReplyViewController::shouldLoadMore(std::size_t count) {
  if (!contentTableView_) return;
  const auto control = PullToRefresh::loadMoreControl(*contentTableView_);
  if (!control) return;
  // A page shorter than kPageSize sets the flag to 1. An exactly full page gives 0 even if nothing
  // follows it; the next request then returns no rows and sets it to 1.
  if (const auto content = std::dynamic_pointer_cast<QYVLoadMoreContentView>(control->containView()))
    content->setLoadMoreFlag(count < kPageSize ? 1 : 0);
}

// --- sending ---

void PostReplyViewController::sendComment(const std::string& comment, std::vector<plat::Image> /*images*/,
                                          std::vector<std::uint64_t> /*atUids*/) {
  // Without network this returns before anything is sent or the panel is hidden.
  if (!ForumPostProgress::isNetworkAvaible(true)) return;
  // What the input shows right now (it empties itself once this returns), to give back on failure.
  Prefill typed{comment, "", {}};
  if (inputComponent_) {
    typed.text = inputComponent_->squareCommentToolPanel()->text();
    if (!inputComponent_->selectedAtFriends().empty())
      typed.uid = std::to_string(inputComponent_->selectedAtFriends().front());
    if (!inputComponent_->selectedAtNamesValues().empty())
      typed.record = inputComponent_->selectedAtNamesValues().front();
    // An empty panel text falls back to the content being sent, so a failure still has something
    // to restore.
    if (typed.text.empty()) typed.text = comment;
    inputComponent_->hideInputPanel();
  }
  CmtIrtPostComment request;
  request.bizType = kForumBusiness;
  request.objectType = "THREAD";
  request.objectId = threadId_;
  // The thread id is known from construction, but its author and post id come with the loaded
  // thread; sent earlier, the request leaves those two fields at their defaults.
  if (commentWithRecntReply_) {
    request.objectUID = commentWithRecntReply_->threadInfo.uid;
    request.parentObjectId = commentWithRecntReply_->threadInfo.postId;
  }
  request.commentContent = comment;
  request.parentObjectType = "OBJECT";
  request.parentObjectUID = uiPostInfo_ ? uiPostInfo_->postInfo.uid : 0;
  request.forumCategory = sectionInfo_ ? sectionInfo_->category : std::nullopt;
  request.forumID = sectionID_;
  std::weak_ptr<PostReplyViewController> weak = plat::shared(this);
  CmtIrtServiceManager::currentManager()->commentService()->createComment(
      request,
      [weak](const CmtIrtComment& created) {
        const auto self = weak.lock();
        if (!self) return;
        // The created comment goes to the front, so when the closure runs, front() is that row.
        // The count is raised locally because the list is not fetched again, and listeners receive
        // the finished row rather than the raw comment.
        self->addRows({created}, true, [weak] {
          const auto page = weak.lock();
          if (!page || page->threadReplyArray_.empty()) return;
          if (page->commentWithRecntReply_) ++page->commentWithRecntReply_->commentNum;
          plat::NotificationCenter::defaultCenter()->post("CreateComment",
                                                          plat::Value(page->threadReplyArray_.front()));
          QYVToastHud::instance()->show(true, text(kCommentSuccessKey), page->view());
        });
      },
      [weak, typed](const plat::Error& error) {
        const auto self = weak.lock();
        if (!self) return;
        ForumComponentHelper::showForumError(error, self->view());
        // The input was emptied when it sent: the text comes back so nothing typed is lost.
        if (self->inputComponent_) self->inputComponent_->setText(typed.text, typed.uid, typed.record);
      });
}
