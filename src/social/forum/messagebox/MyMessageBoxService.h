#pragma once
// The forum message box behind every screen that shows it: the four unread counters of the
// signed-in user (mentions, praises, replies to the user's posts, comments on the user's
// replies), their 30-second poll, and the four message lists page by page, each joined with the
// posts, replies or comments it points to into message-box records.
//
//   auto box = MyMessageBoxService::instance();
//   box->startCheckUnreadCount();                  // at sign-in: polls now and every 30 s
//   box->getPraiseListWithWayType(MyMessageBoxService::kWayTypeFirstPage, shown, failed);
//   box->stopCheckUnreadCountOnLogout();           // at sign-out
//
// Every change of a counter is told by the pair "AllUnreadMessageBoxNumUpdated" then
// "MessageBoxUnreadMessageNumUpdated" on the default notification centre, with no object. The
// microblog message box posts the same names: observers re-read their own service's counters.
//
// Threads: everything here is called on the main queue and answers there. The batch fetches that
// block run on the global queue; records of the comment and mention lists are built there. The
// display models are shared by all records through three caches guarded by one lock, so a post,
// reply or mentioned comment gets one model however many records and pages point to it.
//
// Paging: a list's cursor is the last message of its latest answer that held messages, moved when
// that answer reaches the list as records and only while no first page was asked after it (a
// failed join or an answer the list drops leaves the cursor, so no page is skipped). A first
// page sends the cursor id 0; a next page (any way type other than 1) sends the stored cursor's
// id, or 0 before any answer. Has-more is true for a page of more than 9 messages, whatever the
// records built from them. Reading a list clears its counter and posts the pair before the
// request; the servers are not told, the next poll brings their counts back.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Object.h"
#include "platform/dispatch/Timer.h"
#include "social/forum/common/UIForumPostInfo.h"
#include "social/forum/messagebox/UIMessageBoxComment.h"
#include "social/forum/messagebox/UIMessageBoxInterAction.h"
#include "social/forum/messagebox/UIMessageBoxThread.h"
#include "social/forum/sdk/ForumPostModels.h"
#include "social/interaction/CmtIrtCommentModels.h"
#include "social/interaction/CmtIrtInterActionModels.h"

class MyMessageBoxService : public plat::Object {
 public:
  static constexpr const char* kAllUnreadMessageBoxNumUpdated = "AllUnreadMessageBoxNumUpdated";
  static constexpr const char* kMessageBoxUnreadMessageNumUpdated = "MessageBoxUnreadMessageNumUpdated";
  static constexpr const char* kBusinessType = "FORUM";
  static constexpr std::chrono::seconds kCheckInterval{30};
  static constexpr std::uint64_t kPageSize = 10;

  // The kinds of message, naming the counter that reading a list clears.
  enum MessageKind : std::uint64_t {
    kMessageMention = 0,
    kMessagePraise = 1,
    kMessageThread = 2,
    kMessageComment = 3
  };
  static constexpr std::int64_t kWayTypeFirstPage = 1;
  static constexpr std::int64_t kWayTypeNextPage = 2;

  // The time-cost labels of the lists.
  static constexpr const char* kThreadListTimeKey = "论坛UI-我收到的跟帖列表";
  static constexpr const char* kPostBatchTimeKey = "论坛UI-批量帖子详情";
  static constexpr const char* kThreadBatchTimeKey = "论坛UI-批量获取跟帖";

  template <class Record>
  using ListSuccess = std::function<void(bool hasMore, std::vector<std::shared_ptr<Record>> records)>;
  using ListFailure = std::function<void(const std::string& message)>;
  using RelationSuccess = std::function<void(std::vector<std::shared_ptr<UIMessageBoxInterAction>> records)>;

  // Made on the first call (once, from any thread) and kept for the life of the process; making
  // it registers the application observers.
  static std::shared_ptr<MyMessageBoxService> instance();
  // A fresh service at the next instance() (tests); the old one stops its poll and observers.
  static void resetShared();

  MyMessageBoxService() = default;
  ~MyMessageBoxService() override;
  std::string className() const override { return "MyMessageBoxService"; }

  std::uint64_t getUnreadMentionNum() const { return messageBoxUnreadMentionNum_; }
  std::uint64_t getUnreadPraiseNum() const { return messageBoxUnreadPraiseNum_; }
  std::uint64_t getUnreadThreadNum() const { return messageBoxUnreadThreadNum_; }
  std::uint64_t getUnreadCommentNum() const { return messageBoxUnreadCommentNum_; }
  std::uint64_t getUnreadTotalNum() const;

  // One poll: the interaction counters and the forum counter, each handled when it answers; a
  // changed answer stores its counters and posts the pair once, a failure changes nothing.
  void getUnreadCountFromNet();
  // Replaces any running poll by a fresh 30-second timer and polls at once.
  void startCheckUnreadCount();
  void stopCheckUnreadCount();
  // Sign-out: stops the poll, zeroes the counters, drops the cursors and empties the caches, so
  // the next user sees nothing of this one; posts the pair once.
  void stopCheckUnreadCountOnLogout();
  // The section-list drawer going away: the poll belongs to the signed-in session, so it stops
  // only when nobody is signed in.
  void stopCheckUnreadCountFromDrawer();
  bool isChecking() const { return startCheckTimer_ != nullptr; }
  const std::shared_ptr<plat::Timer>& startCheckTimer() const { return startCheckTimer_; }

  void getPraiseListWithWayType(std::int64_t wayType, ListSuccess<UIMessageBoxInterAction> success,
                                ListFailure failure);
  void getThreadListWithWayType(std::int64_t wayType, ListSuccess<UIMessageBoxThread> success,
                                ListFailure failure);
  void getCommentListWithWayType(std::int64_t wayType, ListSuccess<UIMessageBoxComment> success,
                                 ListFailure failure);
  void getMentionListWithWayType(std::int64_t wayType, ListSuccess<UIMessageBoxInterAction> success,
                                 ListFailure failure);

  // The relation step of the mention list: fetches the posts and replies the mentions point to
  // (in parallel, off the main queue) and builds one record per post, reply or comment mention
  // (a comment mention carries its comment). It fails only when a fetch failed, none produced a
  // list and there is no comment mention.
  void getAtRelationListWithInterActionList(const std::vector<CmtIrtInterAction>& interactions,
                                            RelationSuccess success, ListFailure failure);

  // The record builders; they take display models from the caches (any thread).
  std::shared_ptr<UIMessageBoxInterAction> createPostMessageBoxInterActionWithInterAction(
      const CmtIrtInterAction& interAction, const std::vector<ForumPostInfo>& postArray);
  std::shared_ptr<UIMessageBoxInterAction> createThreadMessageBoxInterActionWithInterAction(
      const CmtIrtInterAction& interAction, const std::vector<ForumThreadInfo>& threadArray);
  std::shared_ptr<UIMessageBoxInterAction> createCommentMessageBoxInterActionWithInterAction(
      const CmtIrtInterAction& interAction);
  std::shared_ptr<UIMessageBoxThread> createUIMessageBoxThreadWithThreadInfo(
      const ForumThreadInfo& threadInfo, const ForumPostInfo& postInfo);
  std::shared_ptr<UIMessageBoxComment> createUIMessageBoxCommentWithCommentInfo(
      const CmtIrtComment& commentInfo, const ForumThreadInfo& threadInfo);

  // Sets the counter of the kind to 0 (a kind outside 0-3 clears nothing) and posts the pair.
  void postUnreadCountChanged(std::uint64_t kind);
  void handleAppDidBecomeActive();
  void handleWillResignActive();
  void registerNotification();
  void unRegisterNotification();

  // The paging cursors (main queue).
  const std::optional<CmtIrtInterAction>& praiseInterAction() const { return praiseInterAction_; }
  const std::optional<CmtIrtInterAction>& mentionInterAction() const { return mentionInterAction_; }
  const std::optional<ForumThreadInfo>& threadInfo() const { return threadInfo_; }
  const std::optional<CmtIrtComment>& commentInfo() const { return commentInfo_; }
  // The sizes of the three caches (posts, replies, comments).
  std::size_t cachedPostInfoCount() const;
  std::size_t cachedThreadInfoCount() const;
  std::size_t cachedCommentInfoCount() const;

 private:
  // The number of the list's current run of pages after the request `wayType` starts.
  static std::uint64_t ask(std::uint64_t& requests, std::int64_t wayType);
  template <class Message>
  static std::optional<Message> lastOf(const std::vector<Message>& messages) {
    if (messages.empty()) return std::nullopt;
    return messages.back();
  }
  // Moves `cursor` to `last` for an answer to a request of run `asked`, unless a first page was
  // asked since; an answer without messages leaves it.
  template <class Message>
  static void keep(std::optional<Message>& cursor, std::uint64_t requests, std::uint64_t asked,
                   const std::optional<Message>& last) {
    if (last && asked == requests) cursor = last;
  }
  void postCountPair() const;
  std::shared_ptr<UIForumPostInfo> cachedPostInfo(const ForumPostInfo& post);
  std::shared_ptr<UIForumThreadInfo> cachedThreadInfo(const ForumThreadInfo& thread);
  std::shared_ptr<UIForumCommentInfo> cachedCommentInfo(const std::string& id, const CmtIrtComment& comment);

  std::shared_ptr<plat::Timer> startCheckTimer_;
  std::uint64_t messageBoxUnreadMentionNum_ = 0;
  std::uint64_t messageBoxUnreadPraiseNum_ = 0;
  std::uint64_t messageBoxUnreadThreadNum_ = 0;
  std::uint64_t messageBoxUnreadCommentNum_ = 0;

  std::optional<CmtIrtInterAction> praiseInterAction_;
  std::optional<CmtIrtInterAction> mentionInterAction_;
  std::optional<ForumThreadInfo> threadInfo_;
  std::optional<CmtIrtComment> commentInfo_;
  // Per list, how many first pages were asked: an answer to an earlier run moves no cursor.
  std::uint64_t praiseRequests_ = 0;
  std::uint64_t mentionRequests_ = 0;
  std::uint64_t threadRequests_ = 0;
  std::uint64_t commentRequests_ = 0;

  // One lock for the three caches: records are built on the main and on worker queues.
  mutable std::mutex cacheMutex_;
  std::vector<std::shared_ptr<UIForumPostInfo>> msgUIPostInfoArray_;
  std::vector<std::shared_ptr<UIForumThreadInfo>> msgUIThreadInfoArray_;
  std::vector<std::shared_ptr<UIForumCommentInfo>> msgUICommentInfoArray_;
};
