/*
 * Keeps unread counts for four kinds of message and loads their four paged lists. A repeating
 * timer polls the counts, and changes go out as notifications. A list request zeroes its own
 * count, asks for one page from a cursor, fetches the posts or threads the messages refer to,
 * joins both into display records and then moves the cursor. Display models are cached by id
 * behind cacheMutex_, since some records are built on background queues. A request number per list
 * stops answers to superseded requests from moving the cursor.
 */
#include "social/forum/messagebox/MyMessageBoxService.h"

#include "platform/app/Application.h"
#include "platform/base/ResetRegistry.h"
#include "platform/dispatch/DispatchGroup.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/notify/NotificationCenter.h"
#include "social/forum/common/ForumComponentHelper.h"
#include "social/forum/sdk/ForumServiceManager.h"
#include "social/forum/sdk/ForumTimeCostRecord.h"
#include "social/interaction/CmtIrtServiceManager.h"
#include "usercenter/sdk/UCManager.h"

namespace {

constexpr const char* kObjectType = "OBJECT";
constexpr const char* kThreadType = "THREAD";
constexpr const char* kCommentType = "COMMENT";

// A function-local static is built on the first call, so instance() does not depend on the order
// in which static objects of different source files are initialised.
std::mutex& instanceMutex() {
  static std::mutex mutex;
  return mutex;
}

std::shared_ptr<MyMessageBoxService>& sharedInstance() {
  static std::shared_ptr<MyMessageBoxService> instance;
  return instance;
}

void beginRecord(const char* key) {
  ForumTimeCostRecord::shareInstance()->beginRecordTimeKey(key);
}

void endRecord(const char* key) {
  ForumTimeCostRecord::shareInstance()->endRecordTimeKey(key, "", ForumBaseService::kSlowThresholdMs);
}

// Two missing ids do not count as equal; otherwise a message without an id would match any post
// without one.
bool sameId(const std::optional<std::string>& a, const std::optional<std::string>& b) {
  return a && b && *a == *b;
}

// The ids of a page for its batch fetch, in page order with repeats; a message without the id
// has nothing to fetch.
template <class Item, class Get>
std::vector<std::string> idsOf(const std::vector<Item>& items, Get get) {
  std::vector<std::string> ids;
  for (const Item& item : items)
    if (const std::optional<std::string>& id = get(item)) ids.push_back(*id);
  return ids;
}

// A full page is taken as a sign of more: with a page size of 20, 20 messages give true and 19
// give false. Pass the number of messages received, not of records built, since a join can drop
// some.
bool hasMore(std::size_t messages) {
  return messages > MyMessageBoxService::kPageSize - 1;
}

}  // namespace

std::shared_ptr<MyMessageBoxService> MyMessageBoxService::instance() {
  std::lock_guard lock(instanceMutex());
  auto& instance = sharedInstance();
  if (!instance) {
    instance = std::make_shared<MyMessageBoxService>();
    // registerNotification calls shared_from_this, which needs an owning shared_ptr, so it runs
    // here and not in a constructor. The lock is still held and std::mutex is not recursive, so
    // nothing called from here may call instance().
    instance->registerNotification();
    plat::ResetRegistry::addOnce<&MyMessageBoxService::resetShared>();
  }
  return instance;
}

// The service is swapped out under the lock but shut down after its release, so code run by the
// shutdown can call instance() without a deadlock. Whoever still holds the old pointer keeps that
// object alive, without its timer and observers.
void MyMessageBoxService::resetShared() {
  std::shared_ptr<MyMessageBoxService> old;
  {
    std::lock_guard lock(instanceMutex());
    old.swap(sharedInstance());
  }
  if (old) {
    old->stopCheckUnreadCount();
    old->unRegisterNotification();
  }
}

MyMessageBoxService::~MyMessageBoxService() {
  // The timer's callback holds the service only weakly, so destruction can begin while the timer
  // is still scheduled.
  if (startCheckTimer_) startCheckTimer_->invalidate();
}

std::uint64_t MyMessageBoxService::getUnreadTotalNum() const {
  return messageBoxUnreadThreadNum_ + messageBoxUnreadCommentNum_ + messageBoxUnreadMentionNum_ +
         messageBoxUnreadPraiseNum_;
}

// Neither post carries a count, so observers have to read the getters; change the counters before
// calling this.
void MyMessageBoxService::postCountPair() const {
  const auto center = plat::NotificationCenter::defaultCenter();
  center->post(kAllUnreadMessageBoxNumUpdated);
  center->post(kMessageBoxUnreadMessageNumUpdated);
}

// ---- Poll

void MyMessageBoxService::getUnreadCountFromNet() {
  // Two services answer independently: one supplies mentions, praise and comments, the other
  // threads. Each answer is compared before it is stored, so a poll that finds nothing new posts
  // nothing. A failed request leaves the counts as they were. The success callbacks hold the
  // service strongly, so it outlives the requests.
  const auto self = std::static_pointer_cast<MyMessageBoxService>(shared_from_this());
  if (const auto counters = CmtIrtServiceManager::currentManager()->counterService()) {
    counters->getObjectUnreadCounter(
        kBusinessType,
        [self](const CmtIrtUnreadCounter& counter) {
          // Added in 32 bits, as the server's counts are.
          const std::uint32_t mention = counter.atObjectNum + counter.atCommentNum + counter.atThreatNum;
          // Only the sum of the mentions is compared: going from 2 + 1 + 0 to 1 + 2 + 0 stays at 3
          // and counts as no change.
          if (mention == self->messageBoxUnreadMentionNum_ &&
              counter.praiseNum == self->messageBoxUnreadPraiseNum_ &&
              counter.commentNum == self->messageBoxUnreadCommentNum_)
            return;
          self->messageBoxUnreadMentionNum_ = mention;
          self->messageBoxUnreadPraiseNum_ = counter.praiseNum;
          self->messageBoxUnreadCommentNum_ = counter.commentNum;
          self->postCountPair();
        },
        [](const plat::Error&) {});
  }
  ForumServiceManager::currentManager()->counterService()->getUnreadCounter(
      [self](const ForumUnreadCounter& counter) {
        if (counter.threadNum == self->messageBoxUnreadThreadNum_) return;
        self->messageBoxUnreadThreadNum_ = counter.threadNum;
        self->postCountPair();
      },
      [](const plat::Error&) {});
}

void MyMessageBoxService::startCheckUnreadCount() {
  // Start can be called repeatedly, as on each return to the foreground; stopping first keeps it
  // to one timer.
  stopCheckUnreadCount();
  std::weak_ptr<MyMessageBoxService> weak = std::static_pointer_cast<MyMessageBoxService>(shared_from_this());
  startCheckTimer_ = plat::Timer::scheduledTimer(kCheckInterval, true, [weak](plat::Timer&) {
    if (const auto self = weak.lock()) self->getUnreadCountFromNet();
  });
  // The first scheduled tick would come only after kCheckInterval; firing now asks for the counts
  // at once.
  startCheckTimer_->fire();
}

void MyMessageBoxService::stopCheckUnreadCount() {
  // Makes a second stop do nothing, so start, logout, resigning active and reset can call this in
  // any order.
  if (!startCheckTimer_) return;
  startCheckTimer_->invalidate();
  startCheckTimer_.reset();
}

void MyMessageBoxService::stopCheckUnreadCountOnLogout() {
  stopCheckUnreadCount();
  messageBoxUnreadMentionNum_ = 0;
  messageBoxUnreadPraiseNum_ = 0;
  messageBoxUnreadThreadNum_ = 0;
  messageBoxUnreadCommentNum_ = 0;
  praiseInterAction_.reset();
  mentionInterAction_.reset();
  threadInfo_.reset();
  commentInfo_.reset();
  // Answers still on their way belong to the user who left: none moves a cursor.
  for (auto* requests : {&praiseRequests_, &mentionRequests_, &threadRequests_, &commentRequests_})
    ++*requests;
  {
    // The scope ends before postCountPair, because an observer that reached a cached model while
    // this lock was held would deadlock.
    std::lock_guard lock(cacheMutex_);
    msgUIPostInfoArray_.clear();
    msgUIThreadInfoArray_.clear();
    msgUICommentInfoArray_.clear();
  }
  postCountPair();
}

void MyMessageBoxService::stopCheckUnreadCountFromDrawer() {
  // Unlike logout, this keeps counts, cursors and caches and stops only the timer.
  if (!UCManager::isAuthenticated()) stopCheckUnreadCount();
}

void MyMessageBoxService::handleAppDidBecomeActive() {
  if (UCManager::isAuthenticated()) startCheckUnreadCount();
}

void MyMessageBoxService::handleWillResignActive() {
  stopCheckUnreadCount();
}

void MyMessageBoxService::registerNotification() {
  const auto center = plat::NotificationCenter::defaultCenter();
  // The service itself is registered as the observer, which lets unRegisterNotification remove it
  // by pointer. The callbacks take a weak reference, so that storing them does not keep the
  // service alive.
  const auto self = std::static_pointer_cast<MyMessageBoxService>(shared_from_this());
  std::weak_ptr<MyMessageBoxService> weak = self;
  center->addObserver(self, plat::kApplicationDidBecomeActiveNotification, [weak](const plat::Notification&) {
    if (const auto service = weak.lock()) service->handleAppDidBecomeActive();
  });
  center->addObserver(self, plat::kApplicationWillResignActiveNotification,
                      [weak](const plat::Notification&) {
                        if (const auto service = weak.lock()) service->handleWillResignActive();
                      });
}

void MyMessageBoxService::unRegisterNotification() {
  const auto center = plat::NotificationCenter::defaultCenter();
  center->removeObserver(this, plat::kApplicationDidBecomeActiveNotification);
  center->removeObserver(this, plat::kApplicationWillResignActiveNotification);
}

// Clears the local count only and sends nothing to the server. The list getters call it before
// their request, for later pages as well as the first. An unknown kind changes no count, but the
// notifications still go out.
void MyMessageBoxService::postUnreadCountChanged(std::uint64_t kind) {
  switch (kind) {
    case kMessageMention:
      messageBoxUnreadMentionNum_ = 0;
      break;
    case kMessagePraise:
      messageBoxUnreadPraiseNum_ = 0;
      break;
    case kMessageThread:
      messageBoxUnreadThreadNum_ = 0;
      break;
    case kMessageComment:
      messageBoxUnreadCommentNum_ = 0;
      break;
    default:
      break;
  }
  postCountPair();
}

// ---- Display models

std::shared_ptr<UIForumPostInfo> MyMessageBoxService::cachedPostInfo(const ForumPostInfo& post) {
  // Search and insertion share one lock, so two threads cannot both add a model for the same id.
  // On a hit the post passed in is not used: rows about one post share the model made first, until
  // logout clears the cache. A post without an id matches nothing and gets a new entry each time.
  std::lock_guard lock(cacheMutex_);
  for (const auto& model : msgUIPostInfoArray_)
    if (sameId(model->postInfo.uuid, post.uuid)) return model;
  auto model = UIForumPostInfo::initUIForumPostInfo(post);
  msgUIPostInfoArray_.push_back(model);
  return model;
}

// Follows the rules of cachedPostInfo. It serves threads that a message refers to; a thread that
// is itself the message gets an uncached model in createUIMessageBoxThreadWithThreadInfo.
std::shared_ptr<UIForumThreadInfo> MyMessageBoxService::cachedThreadInfo(const ForumThreadInfo& thread) {
  std::lock_guard lock(cacheMutex_);
  for (const auto& model : msgUIThreadInfoArray_)
    if (sameId(model->threadInfo.uuid, thread.uuid)) return model;
  auto model = UIForumThreadInfo::initWithForumThreadInfo(thread);
  msgUIThreadInfoArray_.push_back(model);
  return model;
}

// The id must be the comment's own uuid, which the caller checks; under any other id the search
// would miss the entry added here and add it again.
std::shared_ptr<UIForumCommentInfo> MyMessageBoxService::cachedCommentInfo(const std::string& id,
                                                                           const CmtIrtComment& comment) {
  std::lock_guard lock(cacheMutex_);
  for (const auto& model : msgUICommentInfoArray_)
    if (model->commentInfo.uuid == id) return model;
  auto model = UIForumCommentInfo::initWithcmtIrtComment(comment);
  msgUICommentInfoArray_.push_back(model);
  return model;
}

std::size_t MyMessageBoxService::cachedPostInfoCount() const {
  std::lock_guard lock(cacheMutex_);
  return msgUIPostInfoArray_.size();
}
std::size_t MyMessageBoxService::cachedThreadInfoCount() const {
  std::lock_guard lock(cacheMutex_);
  return msgUIThreadInfoArray_.size();
}
std::size_t MyMessageBoxService::cachedCommentInfoCount() const {
  std::lock_guard lock(cacheMutex_);
  return msgUICommentInfoArray_.size();
}

// ---- Record builders

std::shared_ptr<UIMessageBoxInterAction> MyMessageBoxService::createPostMessageBoxInterActionWithInterAction(
    const CmtIrtInterAction& interAction, const std::vector<ForumPostInfo>& postArray) {
  // The record is returned even when no post matches, just without post info, so the row is not
  // lost. A post that occurs twice in postArray does no harm, as the cache gives the same model
  // both times.
  auto record = std::make_shared<UIMessageBoxInterAction>();
  record->interAction = interAction;
  for (const ForumPostInfo& post : postArray)
    if (sameId(post.uuid, interAction.objectID)) record->uiForumPostInfo = cachedPostInfo(post);
  return record;
}

std::shared_ptr<UIMessageBoxInterAction>
MyMessageBoxService::createThreadMessageBoxInterActionWithInterAction(
    const CmtIrtInterAction& interAction, const std::vector<ForumThreadInfo>& threadArray) {
  auto record = std::make_shared<UIMessageBoxInterAction>();
  record->interAction = interAction;
  for (const ForumThreadInfo& thread : threadArray)
    if (sameId(thread.uuid, interAction.objectID)) record->uiForumThreadInfo = cachedThreadInfo(thread);
  return record;
}

std::shared_ptr<UIMessageBoxInterAction>
MyMessageBoxService::createCommentMessageBoxInterActionWithInterAction(const CmtIrtInterAction& interAction) {
  auto record = std::make_shared<UIMessageBoxInterAction>();
  record->interAction = interAction;
  // The comment arrives with the interaction, so nothing is fetched for it. sameId is true only
  // when both ids exist, which is what allows objectID to be dereferenced below.
  if (interAction.comment && sameId(interAction.comment->uuid, interAction.objectID))
    record->uiForumCommentInfo = cachedCommentInfo(*interAction.objectID, *interAction.comment);
  return record;
}

std::shared_ptr<UIMessageBoxThread> MyMessageBoxService::createUIMessageBoxThreadWithThreadInfo(
    const ForumThreadInfo& threadInfo, const ForumPostInfo& postInfo) {
  auto record = std::make_shared<UIMessageBoxThread>();
  // The reply gets a new model for this row, while the post comes from the cache and may be shared
  // with other rows.
  record->uiForumThreadInfo = UIForumThreadInfo::initWithForumThreadInfo(threadInfo);
  record->uiForumPostInfo = cachedPostInfo(postInfo);
  return record;
}

std::shared_ptr<UIMessageBoxComment> MyMessageBoxService::createUIMessageBoxCommentWithCommentInfo(
    const CmtIrtComment& commentInfo, const ForumThreadInfo& threadInfo) {
  auto record = std::make_shared<UIMessageBoxComment>();
  // Two comments on one thread get two comment models but share one thread model.
  record->uiCommentInfo = UIForumCommentInfo::initWithcmtIrtComment(commentInfo);
  record->uiThreadInfo = cachedThreadInfo(threadInfo);
  return record;
}

// ---- Lists

// A first page starts the list over: the answers to the requests before it are not the list's
// any more (the list drops them), so none of them may move its cursor.
std::uint64_t MyMessageBoxService::ask(std::uint64_t& requests, std::int64_t wayType) {
  // The counter is the caller's member, passed by reference. If it stands at 4, a first page
  // raises it to 5 and gets 5; later pages also get 5, until the next first page makes it 6 and
  // leaves their answers out of date.
  if (wayType == kWayTypeFirstPage) ++requests;
  return requests;
}

void MyMessageBoxService::getPraiseListWithWayType(std::int64_t wayType,
                                                   ListSuccess<UIMessageBoxInterAction> success,
                                                   ListFailure failure) {
  postUnreadCountChanged(kMessagePraise);
  // 0 asks from the top; it is also used when a later page is requested before any cursor has been
  // kept.
  const std::uint64_t maxID =
      wayType == kWayTypeFirstPage || !praiseInterAction_ ? 0 : praiseInterAction_->interactionID;
  const std::uint64_t asked = ask(praiseRequests_, wayType);
  const auto self = std::static_pointer_cast<MyMessageBoxService>(shared_from_this());
  CmtIrtServiceManager::currentManager()->interactionService()->getPraiseMeObjectList(
      kBusinessType, {kObjectType}, maxID, kPageSize,
      [self, asked, success, failure](const CmtIrtInterActionList& list) {
        const auto& interactions = list.interactionList;
        // The new cursor is taken from the whole page, before any join, and stored only when
        // kept() is called. The failure paths do not call it, so a retry asks for the same page
        // again.
        const auto kept = [self, asked, last = lastOf(interactions)] {
          keep(self->praiseInterAction_, self->praiseRequests_, asked, last);
        };
        auto ids = idsOf(
            interactions, [](const CmtIrtInterAction& i) -> const auto& { return i.objectID; });
        // With no ids there is nothing to join. The cursor still moves, but the list is told that
        // no more follows, even if messages without ids did arrive.
        if (ids.empty()) {
          kept();
          if (success) success(false, {});
          return;
        }
        // getPostDetailListAsycWithIdList returns its result to the caller, so it is called on a
        // global queue to keep the wait off the main queue. The cursor and the callbacks are
        // handled back on the main queue.
        plat::DispatchQueue::global()->async([self, interactions, ids = std::move(ids), kept, success,
                                              failure] {
          beginRecord(kPostBatchTimeKey);
          plat::Error error;
          auto posts = ForumServiceManager::currentManager()->postService()->getPostDetailListAsycWithIdList(
              ids, &error);
          plat::DispatchQueue::main()->async([self, interactions, posts = std::move(posts), error, kept,
                                              success, failure] {
            // An absent result is a failure; an empty one is a success whose records have no post
            // info.
            if (!posts) {
              endRecord(kPostBatchTimeKey);
              if (failure) failure(ForumComponentHelper::parseError(error));
              return;
            }
            std::vector<std::shared_ptr<UIMessageBoxInterAction>> records;
            // One record per interaction, in page order, whether its post was found or not.
            for (const CmtIrtInterAction& interaction : interactions)
              records.push_back(self->createPostMessageBoxInterActionWithInterAction(interaction, *posts));
            kept();
            if (success) success(hasMore(interactions.size()), std::move(records));
            endRecord(kPostBatchTimeKey);
          });
        });
      },
      [failure](const plat::Error& error) {
        if (failure) failure(ForumComponentHelper::parseError(error));
      });
}

void MyMessageBoxService::getThreadListWithWayType(std::int64_t wayType,
                                                   ListSuccess<UIMessageBoxThread> success,
                                                   ListFailure failure) {
  // This key times the list request and ends once the batch request has been issued; the batch has
  // its own key. Each way out of the callbacks has to end the key that is still open.
  beginRecord(kThreadListTimeKey);
  postUnreadCountChanged(kMessageThread);
  const std::uint64_t maxThread = wayType == kWayTypeFirstPage || !threadInfo_ ? 0 : threadInfo_->threadId;
  const std::uint64_t asked = ask(threadRequests_, wayType);
  const auto self = std::static_pointer_cast<MyMessageBoxService>(shared_from_this());
  ForumServiceManager::currentManager()->threadService()->getPostReplyMeThreadList(
      maxThread, false, kPageSize,
      [self, asked, success, failure](const std::vector<ForumThreadInfo>& threads) {
        const auto kept = [self, asked, last = lastOf(threads)] {
          keep(self->threadInfo_, self->threadRequests_, asked, last);
        };
        auto ids = idsOf(
            threads, [](const ForumThreadInfo& t) -> const auto& { return t.postId; });
        if (ids.empty()) {
          kept();
          if (success) success(false, {});
          endRecord(kThreadListTimeKey);
          return;
        }
        beginRecord(kPostBatchTimeKey);
        ForumServiceManager::currentManager()->postService()->getPostDetailList(
            ids,
            [self, threads, kept, success](const std::vector<ForumPostInfo>& posts) {
              std::vector<std::shared_ptr<UIMessageBoxThread>> records;
              // One row per reply: two replies to one post ask for it twice, and the answer may
              // hold it twice.
              for (const ForumThreadInfo& thread : threads)
                for (const ForumPostInfo& post : posts)
                  if (sameId(post.uuid, thread.postId)) {
                    records.push_back(self->createUIMessageBoxThreadWithThreadInfo(thread, post));
                    // Without this break, two replies to post P, asked for as P, P and answered as
                    // P, P, would give four records instead of two.
                    break;
                  }
              kept();
              // A reply whose post did not come back has no record, so the reply count decides:
              // with a page size of 20, 20 replies that yield 18 records still mean more.
              if (success) success(hasMore(threads.size()), std::move(records));
              endRecord(kPostBatchTimeKey);
            },
            [failure](const plat::Error& error) {
              if (failure) failure(ForumComponentHelper::parseError(error));
              endRecord(kPostBatchTimeKey);
            });
        endRecord(kThreadListTimeKey);
      },
      [failure](const plat::Error& error) {
        if (failure) failure(ForumComponentHelper::parseError(error));
        endRecord(kThreadListTimeKey);
      });
}

void MyMessageBoxService::getCommentListWithWayType(std::int64_t wayType,
                                                    ListSuccess<UIMessageBoxComment> success,
                                                    ListFailure failure) {
  postUnreadCountChanged(kMessageComment);
  const std::uint64_t maxID = wayType == kWayTypeFirstPage || !commentInfo_ ? 0 : commentInfo_->commentID;
  const std::uint64_t asked = ask(commentRequests_, wayType);
  const auto self = std::static_pointer_cast<MyMessageBoxService>(shared_from_this());
  CmtIrtServiceManager::currentManager()->commentService()->getReplyMeCommentList(
      kBusinessType, maxID, kPageSize,
      [self, asked, success, failure](const CmtIrtCommentList& list) {
        const auto& comments = list.commentList;
        const auto kept = [self, asked, last = lastOf(comments)] {
          keep(self->commentInfo_, self->commentRequests_, asked, last);
        };
        auto ids = idsOf(
            comments, [](const CmtIrtComment& c) -> const auto& { return c.objectID; });
        if (ids.empty()) {
          kept();
          if (success) success(false, {});
          return;
        }
        beginRecord(kThreadBatchTimeKey);
        ForumServiceManager::currentManager()->threadService()->getThreadList(
            ids,
            [self, comments, kept, success](const std::vector<ForumThreadInfo>& threads) {
              // Ended before the join starts, so the key times the fetch alone.
              endRecord(kThreadBatchTimeKey);
              // The join runs on a global queue, so cachedThreadInfo is reached from a background
              // thread here; this is one reason the caches need their mutex.
              plat::DispatchQueue::global()->async([self, comments, threads, kept, success] {
                std::vector<std::shared_ptr<UIMessageBoxComment>> records;
                for (const CmtIrtComment& comment : comments)
                  for (const ForumThreadInfo& thread : threads)
                    if (sameId(thread.uuid, comment.objectID)) {
                      records.push_back(self->createUIMessageBoxCommentWithCommentInfo(comment, thread));
                      // The first match ends the search, so a thread returned twice does not
                      // double the comment. A comment whose thread was not returned gets no
                      // record.
                      break;
                    }
                // The lambda is mutable so that records can be moved out of it; in a const one,
                // std::move would fall back to a copy. The value of more is worked out beforehand,
                // which spares capturing the comments.
                plat::DispatchQueue::main()->async(
                    [kept, success, more = hasMore(comments.size()), records = std::move(records)]() mutable {
                      kept();
                      if (success) success(more, std::move(records));
                    });
              });
            },
            [failure](const plat::Error& error) {
              if (failure) failure(ForumComponentHelper::parseError(error));
              endRecord(kThreadBatchTimeKey);
            });
      },
      [failure](const plat::Error& error) {
        if (failure) failure(ForumComponentHelper::parseError(error));
      });
}

void MyMessageBoxService::getMentionListWithWayType(std::int64_t wayType,
                                                    ListSuccess<UIMessageBoxInterAction> success,
                                                    ListFailure failure) {
  postUnreadCountChanged(kMessageMention);
  const std::uint64_t maxID =
      wayType == kWayTypeFirstPage || !mentionInterAction_ ? 0 : mentionInterAction_->interactionID;
  const std::uint64_t asked = ask(mentionRequests_, wayType);
  const auto self = std::static_pointer_cast<MyMessageBoxService>(shared_from_this());
  CmtIrtServiceManager::currentManager()->interactionService()->getAtMeObjectList(
      kBusinessType, {kObjectType, kThreadType, kCommentType}, maxID, kPageSize,
      [self, asked, success, failure](const CmtIrtInterActionList& list) {
        const auto& interactions = list.interactionList;
        // The relation step hands back only records, which may be fewer than the mentions, so the
        // cursor and more are taken from the full page here. Its failure goes straight to the
        // caller and leaves the cursor where it was.
        self->getAtRelationListWithInterActionList(
            interactions,
            [self, asked, last = lastOf(interactions), success, more = hasMore(interactions.size())](
                std::vector<std::shared_ptr<UIMessageBoxInterAction>> records) {
              keep(self->mentionInterAction_, self->mentionRequests_, asked, last);
              if (success) success(more, std::move(records));
            },
            failure);
      },
      [failure](const plat::Error& error) {
        if (failure) failure(ForumComponentHelper::parseError(error));
      });
}

void MyMessageBoxService::getAtRelationListWithInterActionList(
    const std::vector<CmtIrtInterAction>& interactions, RelationSuccess success, ListFailure failure) {
  std::vector<std::string> postIds;
  std::vector<std::string> threadIds;
  bool hasCommentMention = false;
  // The first pass only finds out what to fetch. A comment mention carries its comment with it, so
  // a flag is enough to know that one can be shown.
  for (const CmtIrtInterAction& interaction : interactions) {
    if (!interaction.objectType) continue;
    if (*interaction.objectType == kObjectType && interaction.objectID) {
      postIds.push_back(*interaction.objectID);
    } else if (*interaction.objectType == kThreadType && interaction.objectID) {
      threadIds.push_back(*interaction.objectID);
    } else if (*interaction.objectType == kCommentType && interaction.comment) {
      hasCommentMention = true;
    }
  }

  // What the fetches of this one request bring back; no other request sees it.
  struct Fetched {
    // An empty list pointer-free state has two meanings, not asked for or failed; the matching
    // error field tells them apart.
    std::optional<std::vector<ForumPostInfo>> posts;
    std::optional<std::vector<ForumThreadInfo>> threads;
    std::optional<plat::Error> postError;
    std::optional<plat::Error> threadError;
  };
  const auto fetched = std::make_shared<Fetched>();
  const auto self = std::static_pointer_cast<MyMessageBoxService>(shared_from_this());
  auto group = std::make_shared<plat::DispatchGroup>();
  const auto worker = plat::DispatchQueue::global();
  if (!postIds.empty()) {
    // This task and the thread task may run at the same time. Each writes only its own result and
    // error, and the notify block reads them after both have finished, so no lock is needed.
    group->async(worker, [fetched, postIds] {
      plat::Error error;
      fetched->posts = ForumServiceManager::currentManager()->postService()->getPostDetailListAsycWithIdList(
          postIds, &error);
      if (!fetched->posts) fetched->postError = error;
    });
  }
  if (!threadIds.empty()) {
    group->async(worker, [fetched, threadIds] {
      plat::Error error;
      fetched->threads = ForumServiceManager::currentManager()->threadService()->getThreadListAsycWithidList(
          threadIds, &error);
      if (!fetched->threads) fetched->threadError = error;
    });
  }
  // If no ids were collected the group is empty and the block still runs, so an empty page ends in
  // success with no records.
  group->notify(
      plat::DispatchQueue::main(), [self, group, fetched, interactions, hasCommentMention, success, failure] {
        const bool aFetchFailed = fetched->postError || fetched->threadError;
        // Failure is reported only when nothing can be shown. If the post fetch fails but threads
        // arrived or a comment mention exists, the request succeeds and its post records lack
        // their post info. When both fetches fail, the post error is the one passed on.
        if (aFetchFailed && !fetched->posts && !fetched->threads && !hasCommentMention) {
          if (failure)
            failure(ForumComponentHelper::parseError(fetched->postError ? *fetched->postError
                                                                        : *fetched->threadError));
          return;
        }
        plat::DispatchQueue::global()->async([self, fetched, interactions, success] {
          // Named empty vectors let the conditionals below yield references; a temporary in their
          // place would copy the fetched vector for each interaction.
          static const std::vector<ForumPostInfo> noPosts;
          static const std::vector<ForumThreadInfo> noThreads;
          std::vector<std::shared_ptr<UIMessageBoxInterAction>> records;
          // Walking the page again, not the fetched lists, keeps the three types in their received
          // order. A post or thread mention without an id still gets a record, with no model. A
          // mention without a type, with another type, or of a comment that is absent gets none.
          for (const CmtIrtInterAction& interaction : interactions) {
            if (!interaction.objectType) continue;
            if (*interaction.objectType == kObjectType) {
              records.push_back(self->createPostMessageBoxInterActionWithInterAction(
                  interaction, fetched->posts ? *fetched->posts : noPosts));
            } else if (*interaction.objectType == kThreadType) {
              records.push_back(self->createThreadMessageBoxInterActionWithInterAction(
                  interaction, fetched->threads ? *fetched->threads : noThreads));
            } else if (*interaction.objectType == kCommentType && interaction.comment) {
              records.push_back(self->createCommentMessageBoxInterActionWithInterAction(interaction));
            }
          }
          // Back on the main queue, because the callback given by getMentionListWithWayType moves
          // the cursor before it reports the records.
          plat::DispatchQueue::main()->async([success, records = std::move(records)]() mutable {
            if (success) success(std::move(records));
          });
        });
      });
}
