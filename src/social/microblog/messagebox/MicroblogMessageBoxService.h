#pragma once
// The four unread counters of the microblog message box (mentions in posts, mentions in
// comments, praises, comments and replies) for one organisation scope, polled from the
// interaction service every 30 seconds while a user is signed in and the app is active.
//
//   auto box = MicroblogMessageBoxService::instance();
//   box->startCheckUnreadCount();              // at sign-in: fetches now and every 30 s
//   box->changeValueWithOrgId(org, vOrg);      // the home page's scope, each time it shows
//   box->getUnreadTotalNum();
//   box->stopCheckUnreadCountOnLogout();       // at sign-out
//
// Every change is told by "AllUnreadMessageBoxNumUpdated" then
// "MessageBoxUnreadMessageNumUpdated" on the default notification centre, with the object
// {"org_id", "v_org_id"} of the scope at the time. The forum's message box posts the same names
// without an object; observers only re-read this service's counters.
//
// An answer counts only for the scope and the session it was asked for: one that arrives after a
// scope switch or a sign-out is dropped, so a badge never shows another scope's or user's counts.
// The server is never told that anything was read; the next answer brings its counts back.
//
// Main thread: the callers, the timer (main run loop), the answers and the notifications.

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/base/Object.h"
#include "platform/base/Value.h"
#include "platform/dispatch/Timer.h"

class MicroblogMessageBoxService : public plat::Object {
 public:
  static constexpr const char* kAllUnreadMessageBoxNumUpdated = "AllUnreadMessageBoxNumUpdated";
  static constexpr const char* kMessageBoxUnreadMessageNumUpdated = "MessageBoxUnreadMessageNumUpdated";
  static constexpr const char* kOrgIdKey = "org_id";
  static constexpr const char* kVOrgIdKey = "v_org_id";
  static constexpr const char* kBusinessType = "MICROBLOG";
  static constexpr std::chrono::seconds kCheckInterval{30};

  // The unread kinds, as the message-box lists clear them.
  enum UnreadKind : std::uint64_t {
    kMentionMicroblog = 0,
    kMentionComment = 1,
    kPraise = 2,
    kCommentAndReply = 3,
  };

  // Made on the first call (once, from any thread) and kept for the life of the process; making
  // it observes the application's did-become-active and will-resign-active notices.
  static std::shared_ptr<MicroblogMessageBoxService> instance();
  // A fresh service at the next instance() (tests); the old one stops its poll and observers.
  static void resetShared();

  MicroblogMessageBoxService() = default;
  ~MicroblogMessageBoxService() override;
  std::string className() const override { return "MicroblogMessageBoxService"; }

  // Another pair stores it, zeroes the four counters without a notification and fetches once
  // (whether or not the poll runs or the message box is hidden); the same pair does nothing.
  void changeValueWithOrgId(std::uint64_t orgId, std::uint64_t vOrgId);
  // Signed in and the message box not hidden ("weiboMessageBoxHide"): replaces any running poll
  // by a fresh 30-second timer and fetches at once.
  void startCheckUnreadCount();
  void stopCheckUnreadCount();
  // Sign-out: stops the poll, forgets answers still under way and zeroes the counters, telling
  // the observers, so the next user never sees this one's counts.
  void stopCheckUnreadCountOnLogout();
  // One fetch of the current scope's counters; nothing without a signed-in user. A failure
  // changes nothing and tells nobody.
  void getUnreadCountFromNet();

  std::uint64_t getUnreadMentionMicroblogNum() const { return messageBoxUnreadMentionMicroblogNum_; }
  std::uint64_t getUnreadMentionCommentNum() const { return messageBoxUnreadMentionCommentNum_; }
  std::uint64_t getUnreadPraiseNum() const { return messageBoxUnreadPraiseNum_; }
  std::uint64_t getUnreadCommentNum() const { return messageBoxUnreadCommentAndReplyNum_; }
  std::uint64_t getUnreadTotalNum() const;

  // Sets the counter of the kind to 0 (a kind outside 0-3 changes none) and tells the observers
  // in every case.
  void postUnreadCountChanged(std::uint64_t kind);
  // Starts the poll when a user is signed in.
  void handleAppDidBecomeActive();
  // Stops the poll (on will-resign-active).
  void handleAppDidEnterBackground();

  std::uint64_t orgId() const { return orgId_; }
  std::uint64_t vOrgId() const { return vOrgId_; }
  bool isChecking() const { return startCheckTimer_ != nullptr; }
  const std::shared_ptr<plat::Timer>& startCheckTimer() const { return startCheckTimer_; }

 private:
  void registerNotification();
  void unRegisterNotification();
  void postUnreadNumUpdated() const;

  std::shared_ptr<plat::Timer> startCheckTimer_;
  std::uint64_t messageBoxUnreadMentionMicroblogNum_ = 0;
  std::uint64_t messageBoxUnreadMentionCommentNum_ = 0;
  std::uint64_t messageBoxUnreadPraiseNum_ = 0;
  std::uint64_t messageBoxUnreadCommentAndReplyNum_ = 0;
  std::uint64_t orgId_ = 0;
  std::uint64_t vOrgId_ = 0;
  // Bumped by every sign-out: answers asked for before it are dropped.
  std::uint64_t session_ = 0;
};
