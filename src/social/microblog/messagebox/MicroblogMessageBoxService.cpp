/*
 * Keeps one shared set of unread counters and refreshes it from the counter service, by a
 * repeating timer or on a scope change. A fetch remembers the scope and session it was started
 * with, and its answer is stored and announced only if both still match. Application notices start
 * and stop the timer, while sign-out also advances the session and clears the counters. Counters,
 * scope and session have no lock; the mutex guards only the shared instance pointer.
 */
#include "social/microblog/messagebox/MicroblogMessageBoxService.h"

#include <mutex>

#include "platform/app/Application.h"
#include "platform/base/ResetRegistry.h"
#include "platform/notify/NotificationCenter.h"
#include "social/interaction/CmtIrtServiceManager.h"
#include "social/microblog/common/MicroBlogComponentSettings.h"
#include "usercenter/sdk/UCManager.h"

namespace {

std::mutex& instanceMutex() {
  static std::mutex mutex;
  return mutex;
}

std::shared_ptr<MicroblogMessageBoxService>& sharedInstance() {
  static std::shared_ptr<MicroblogMessageBoxService> instance;
  return instance;
}

}  // namespace

std::shared_ptr<MicroblogMessageBoxService> MicroblogMessageBoxService::instance() {
  std::lock_guard lock(instanceMutex());
  auto& instance = sharedInstance();
  if (!instance) {
    instance = std::make_shared<MicroblogMessageBoxService>();
    // Registration takes shared_from_this(), so it has to follow make_shared and can't move into
    // the constructor. It runs with the mutex held, so nothing it calls may come back to
    // instance(): the mutex is not recursive.
    instance->registerNotification();
    plat::ResetRegistry::addOnce<&MicroblogMessageBoxService::resetShared>();
  }
  return instance;
}

void MicroblogMessageBoxService::resetShared() {
  std::shared_ptr<MicroblogMessageBoxService> old;
  {
    std::lock_guard lock(instanceMutex());
    // Only the swap happens under the lock. The old service is stopped and possibly destroyed
    // after the lock is released, so its teardown can't block or deadlock a call to instance().
    old.swap(sharedInstance());
  }
  if (old) {
    old->stopCheckUnreadCount();
    old->unRegisterNotification();
  }
}

MicroblogMessageBoxService::~MicroblogMessageBoxService() {
  // The timer's block holds the service weakly, so a running poll doesn't prevent destruction;
  // without this call the timer could go on firing with nothing to do.
  if (startCheckTimer_) startCheckTimer_->invalidate();
}

std::uint64_t MicroblogMessageBoxService::getUnreadTotalNum() const {
  return messageBoxUnreadCommentAndReplyNum_ + messageBoxUnreadMentionCommentNum_ +
         messageBoxUnreadMentionMicroblogNum_ + messageBoxUnreadPraiseNum_;
}

void MicroblogMessageBoxService::postUnreadNumUpdated() const {
  const plat::Value scope = plat::Value::dictionary({{kOrgIdKey, static_cast<unsigned long long>(orgId_)},
                                                     {kVOrgIdKey, static_cast<unsigned long long>(vOrgId_)}});
  const auto center = plat::NotificationCenter::defaultCenter();
  center->post(kAllUnreadMessageBoxNumUpdated, scope);
  center->post(kMessageBoxUnreadMessageNumUpdated, scope);
}

void MicroblogMessageBoxService::getUnreadCountFromNet() {
  if (!UCManager::isAuthenticated()) return;
  const auto counters = CmtIrtServiceManager::currentManager()->counterService();
  if (!counters) return;
  std::weak_ptr<MicroblogMessageBoxService> weak =
      std::static_pointer_cast<MicroblogMessageBoxService>(shared_from_this());
  // Copies of the values at the time of asking, compared with the members when the answer comes.
  // If scope (1, 2) asks and the page moves to (3, 4) before the answer, the comparison fails and
  // the counters of (3, 4) stay as they are.
  const std::uint64_t orgId = orgId_;
  const std::uint64_t vOrgId = vOrgId_;
  const std::uint64_t session = session_;
  counters->getObjectUnreadCounter(
      kBusinessType, orgId, vOrgId,
      [weak, orgId, vOrgId, session](const CmtIrtUnreadCounter& counter) {
        const auto self = weak.lock();
        if (!self) return;
        // The answer of a scope or a session that is no longer current would show counts that
        // are not the user's here.
        if (self->orgId_ != orgId || self->vOrgId_ != vOrgId || self->session_ != session) return;
        self->messageBoxUnreadMentionMicroblogNum_ = counter.atObjectNum;
        self->messageBoxUnreadMentionCommentNum_ = counter.atCommentNum;
        self->messageBoxUnreadPraiseNum_ = counter.praiseNum;
        self->messageBoxUnreadCommentAndReplyNum_ = counter.commentNum;
        self->postUnreadNumUpdated();
      },
      [](const plat::Error&) {});
}

void MicroblogMessageBoxService::startCheckUnreadCount() {
  if (!UCManager::isAuthenticated() || MicroBlogComponentSettings::messageBoxHide()) return;
  // A second start, such as sign-in followed by the app becoming active, must not leave two timers
  // polling. The guard above returns before this, so a refused start leaves a running poll alone.
  stopCheckUnreadCount();
  std::weak_ptr<MicroblogMessageBoxService> weak =
      std::static_pointer_cast<MicroblogMessageBoxService>(shared_from_this());
  startCheckTimer_ = plat::Timer::scheduledTimer(kCheckInterval, true, [weak](plat::Timer&) {
    if (const auto self = weak.lock()) self->getUnreadCountFromNet();
  });
  // A scheduled timer first ticks after a full interval; firing it by hand brings the first fetch
  // forward and keeps the repeats.
  startCheckTimer_->fire();
}

void MicroblogMessageBoxService::stopCheckUnreadCount() {
  if (!startCheckTimer_) return;
  // Dropping the pointer alone is not enough, since the run loop keeps a scheduled timer alive
  // until it is invalidated. The reset then makes isChecking() false.
  startCheckTimer_->invalidate();
  startCheckTimer_.reset();
}

void MicroblogMessageBoxService::stopCheckUnreadCountOnLogout() {
  stopCheckUnreadCount();
  // A request sent in session 0 finds session 1 here and is dropped, even if the next user has the
  // same scope. Stopping the timer can't do this, as it doesn't cancel a request already sent.
  ++session_;
  messageBoxUnreadMentionMicroblogNum_ = 0;
  messageBoxUnreadMentionCommentNum_ = 0;
  messageBoxUnreadPraiseNum_ = 0;
  messageBoxUnreadCommentAndReplyNum_ = 0;
  postUnreadNumUpdated();
}

void MicroblogMessageBoxService::changeValueWithOrgId(std::uint64_t orgId, std::uint64_t vOrgId) {
  // The early return keeps the counts on screen when the same scope is set again, instead of
  // dropping them to zero until an answer arrives.
  if (orgId == orgId_ && vOrgId == vOrgId_) return;
  orgId_ = orgId;
  vOrgId_ = vOrgId;
  messageBoxUnreadMentionMicroblogNum_ = 0;
  messageBoxUnreadMentionCommentNum_ = 0;
  messageBoxUnreadPraiseNum_ = 0;
  messageBoxUnreadCommentAndReplyNum_ = 0;
  // Must follow the two scope assignments, because the fetch reads the members both for the
  // request and for its later comparison.
  getUnreadCountFromNet();
}

void MicroblogMessageBoxService::postUnreadCountChanged(std::uint64_t kind) {
  switch (kind) {
    case kMentionMicroblog:
      messageBoxUnreadMentionMicroblogNum_ = 0;
      break;
    case kMentionComment:
      messageBoxUnreadMentionCommentNum_ = 0;
      break;
    case kPraise:
      messageBoxUnreadPraiseNum_ = 0;
      break;
    case kCommentAndReply:
      messageBoxUnreadCommentAndReplyNum_ = 0;
      break;
    default:
      break;
  }
  postUnreadNumUpdated();
}

void MicroblogMessageBoxService::handleAppDidBecomeActive() {
  if (UCManager::isAuthenticated()) startCheckUnreadCount();
}

void MicroblogMessageBoxService::handleAppDidEnterBackground() {
  stopCheckUnreadCount();
}

void MicroblogMessageBoxService::registerNotification() {
  const auto center = plat::NotificationCenter::defaultCenter();
  const auto self = std::static_pointer_cast<MicroblogMessageBoxService>(shared_from_this());
  std::weak_ptr<MicroblogMessageBoxService> weak = self;
  // The blocks capture a weak pointer, so the notification centre's copies of them don't keep the
  // service alive.
  center->addObserver(self, plat::kApplicationDidBecomeActiveNotification, [weak](const plat::Notification&) {
    if (const auto service = weak.lock()) service->handleAppDidBecomeActive();
  });
  center->addObserver(self, plat::kApplicationWillResignActiveNotification,
                      [weak](const plat::Notification&) {
                        if (const auto service = weak.lock()) service->handleAppDidEnterBackground();
                      });
}

void MicroblogMessageBoxService::unRegisterNotification() {
  const auto center = plat::NotificationCenter::defaultCenter();
  // Both names must match those in registerNotification(); a new observer there needs its removal
  // here.
  center->removeObserver(this, plat::kApplicationDidBecomeActiveNotification);
  center->removeObserver(this, plat::kApplicationWillResignActiveNotification);
}
