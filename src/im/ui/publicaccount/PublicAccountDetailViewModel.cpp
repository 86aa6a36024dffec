/*
 * Keeps the observable state behind one account's page and turns requests into provider and SDK
 * calls. State comes in two ways: the config methods read it on demand, and the provider's client
 * callbacks cause a new read when they concern this account or its conversation. Follow requests
 * therefore leave the followed flag alone, and the callback that reports the result refreshes it.
 * Follower and no-disturb answers hold the model weakly and change nothing once it is gone. Models
 * come from the factory functions, because registration and the weak references both need an
 * object already owned by a shared_ptr.
 */
#include "im/ui/publicaccount/PublicAccountDetailViewModel.h"

#include "foundation/ZXULog.h"
#include "foundation/ZXUWriteAnswer.h"
#include "im/sdk/contacts/HTTPOperationHelper.h"
#include "im/sdk/conversation/service/IMSConversation.h"
#include "im/ui/common/PublicAccountDataProviderAdapter.h"
#include "im/ui/common/PublicAccountSDK.h"
#include "im/ui/publicaccount/PublicAccountPagesSDK.h"
#include "im/ui/publicaccount/PublicAccountRows.h"
#include "im/ui/shell/CommonMethods.h"
#include "im/ui/shell/IMBundleManager.h"
#include "im/ui/shell/UiNotification.h"
#include "platform/dispatch/DispatchQueue.h"

namespace {

std::shared_ptr<PublicAccountDataProviderAdapter> provider() {
  return PublicAccountDataProviderAdapter::sharedInstance();
}

std::string text(const char* key) {
  return IMBundleManager::localizedText(key);
}

}  // namespace

// Registration is a step after construction because addClient takes the shared_ptr, which doesn't
// exist yet while the constructor runs.
std::shared_ptr<PublicAccountDetailViewModel> PublicAccountDetailViewModel::create() {
  auto model = std::make_shared<PublicAccountDetailViewModel>();
  provider()->addClient(model);
  return model;
}

std::shared_ptr<PublicAccountDetailViewModel> PublicAccountDetailViewModel::initWithPublicAccountInfo(
    IPublicAccountInfoPtr info) {
  auto model = create();
  // Written straight to the field, so no change is announced for the first account. It has to
  // precede the three config calls, which all read it; with a null account they would give not
  // followed, not muted and no follower request.
  model->publicAccount_ = std::move(info);
  model->configSubscribedState();
  model->configIsNoDisturb();
  model->configFollowInfo();
  return model;
}

PublicAccountDetailViewModel::~PublicAccountDetailViewModel() {
  // Passes the raw pointer because no shared_ptr to this object can be obtained any more once its
  // destructor runs.
  provider()->removeClient(this);
}

const plat::KeyTable& PublicAccountDetailViewModel::classKeys() {
  using M = PublicAccountDetailViewModel;
  // Built once, on first use, and chained to the base class's keys. The names must match the
  // strings the setters pass to changeValueForKey. An unset errorMessage reads as an empty Value,
  // not as an empty string.
  static const plat::KeyTable table =
      plat::KeyTable(&plat::KeyValueObject::classKeys())
          .add<M>("publicAccount", [](const M& m) { return publicAccountRow(m.publicAccount_); })
          .add<M>("isSubscribed", [](const M& m) { return plat::Value(m.isSubscribed_); })
          .add<M>("isNoDisturb", [](const M& m) { return plat::Value(m.isNoDisturb_); })
          .add<M>("isSettingNoDisturb", [](const M& m) { return plat::Value(m.isSettingNoDisturb_); })
          .add<M>("errorMessage",
                  [](const M& m) { return m.errorMessage_ ? plat::Value(*m.errorMessage_) : plat::Value(); })
          .add<M>("followNumberIsVisible", [](const M& m) { return plat::Value(m.followNumberIsVisible_); })
          .add<M>("followNumber", [](const M& m) { return m.followNumber_; });
  return table;
}

// Needs a live shared_ptr to the object, so it can't be called from the constructor or the
// destructor.
std::weak_ptr<PublicAccountDetailViewModel> PublicAccountDetailViewModel::weakSelf() {
  return std::static_pointer_cast<PublicAccountDetailViewModel>(shared_from_this());
}

void PublicAccountDetailViewModel::setPublicAccount(IPublicAccountInfoPtr info) {
  // The assignment happens inside the callback, so changeValueForKey brackets the actual change;
  // writing the field directly would bypass observers. The lambda captures the parameter by
  // reference and so must run before the setter returns. The other setters follow the same
  // pattern.
  changeValueForKey("publicAccount", [&] { publicAccount_ = std::move(info); });
}
void PublicAccountDetailViewModel::setIsSubscribed(bool on) {
  changeValueForKey("isSubscribed", [&] { isSubscribed_ = on; });
}
void PublicAccountDetailViewModel::setIsNoDisturb(bool on) {
  changeValueForKey("isNoDisturb", [&] { isNoDisturb_ = on; });
}
void PublicAccountDetailViewModel::setIsSettingNoDisturb(bool on) {
  changeValueForKey("isSettingNoDisturb", [&] { isSettingNoDisturb_ = on; });
}
void PublicAccountDetailViewModel::setErrorMessage(std::optional<std::string> message) {
  changeValueForKey("errorMessage", [&] { errorMessage_ = std::move(message); });
}
void PublicAccountDetailViewModel::setFollowNumberIsVisible(bool on) {
  changeValueForKey("followNumberIsVisible", [&] { followNumberIsVisible_ = on; });
}
void PublicAccountDetailViewModel::setFollowNumber(plat::Value number) {
  changeValueForKey("followNumber", [&] { followNumber_ = std::move(number); });
}

// The two kinds of account keep this state in different places: visibility for an enterprise
// account, the provider's own answer for the rest. A null account counts as not followed.
bool PublicAccountDetailViewModel::isSubscribedForPublicAccount(const IPublicAccountInfoPtr& info) const {
  if (!info) return false;
  if (info->isEnterpriseisAccount()) {
    // The subscribed copy is the one the SDK keeps current when the account is collected.
    const auto held = provider()->getSubscribedPublicAccountForPublicId(info->publicId());
    // The subscribed copy wins even when it disagrees: if info says not visible but the held copy
    // says visible, the result is true. The passed object's own flag counts only when there is no
    // held copy.
    return held ? held->isVisible() : info->isVisible();
  }
  return provider()->isSubscribedPublicAccount(info);
}

void PublicAccountDetailViewModel::configSubscribedState() {
  setIsSubscribed(isSubscribedForPublicAccount(publicAccount_));
}

std::shared_ptr<IMSConversation> PublicAccountDetailViewModel::accountConversation() const {
  const auto conversationId = publicAccount_ ? publicAccount_->conversationId() : std::nullopt;
  return conversationId ? PublicAccountSDK::shared()->getConversation(*conversationId) : nullptr;
}

// Depends on the cached isSubscribed_, so after a change of account it is only as current as the
// last configSubscribedState. Work that must also reach an unfollowed account's conversation uses
// accountConversation instead.
std::shared_ptr<IMSConversation> PublicAccountDetailViewModel::getConversation() const {
  return isSubscribed_ ? accountConversation() : nullptr;
}

// Reads the flag back from the conversation instead of accepting a requested value, so the
// property shows what the SDK holds. Without a conversation it becomes false.
void PublicAccountDetailViewModel::configIsNoDisturb() {
  const auto conversation = accountConversation();
  setIsNoDisturb(conversation && conversation->isMuteNotification());
}

void PublicAccountDetailViewModel::configFollowInfo() {
  const auto account = publicAccount_ ? publicAccount_->getOfficialAccount() : std::nullopt;
  // Without an official account no request is sent, and the count and its visibility keep their
  // present values.
  if (!account) return;
  const auto weak = weakSelf();
  PublicAccountPagesSDK::shared()->getFollowInfo(
      *account,
      [weak](const plat::Value& count, bool visible) {
        const auto model = weak.lock();
        if (!model) return;
        // The count's reaction finds the visibility already set.
        model->setFollowNumberIsVisible(visible);
        model->setFollowNumber(count);
      },
      [weak](const plat::Error& error) {
        ZXU_LOG_ERROR("{}", error.localizedDescription());
        const auto model = weak.lock();
        // The no-follow-info code is an expected answer, so it is logged above but never reaches
        // errorMessage. Other errors do, as display text.
        if (!model || isEqualToErrorCode(error, kNoFollowInfoCode)) return;
        model->setErrorMessage(imsdkErrorDescription(error));
      });
}

// The caller's blocks go to the provider unchanged. The kind is judged from the account held at
// the moment of the call.
void PublicAccountDetailViewModel::subscribePublicAccountWithSuccessBlock(
    IPublicAccountDataProvider::InfoSuccess success, IPublicAccountDataProvider::Failure failure) {
  if (isEnterprise())
    provider()->collectPublicAccount(publicAccount_, std::move(success), std::move(failure));
  else
    provider()->subscribePublicAccount(publicAccount_, std::move(success), std::move(failure));
}

void PublicAccountDetailViewModel::unsubscribePublicAccountWithSuccessBlock(
    IPublicAccountDataProvider::IdSuccess success, IPublicAccountDataProvider::Failure failure) {
  if (isEnterprise())
    provider()->unCollectPublicAccount(publicAccount_, std::move(success), std::move(failure));
  else
    provider()->unsubscribePublicAccount(publicAccount_, std::move(success), std::move(failure));
}

// Reports true only if the messages were deleted. Without a conversation it still answers, with
// false, so a caller waiting on the completion is always released.
void PublicAccountDetailViewModel::clearMessageHistoryWithCompletion(
    std::function<void(bool success)> completion) {
  // Looked up before leaving the calling thread and captured by value, so the background work
  // never touches the model and finishes even if the page's model is destroyed meanwhile.
  const auto conversation = accountConversation();
  plat::DispatchQueue::global(plat::DispatchQueue::Priority::Default)->async([conversation, completion] {
    const auto sdk = PublicAccountPagesSDK::shared();
    bool success = false;
    if (conversation) {
      // A failure to mark the messages read is only logged; deletion is still attempted and alone
      // decides the result.
      ZXU_LOG_IF_NOT_WRITTEN(sdk->setAllMessagesRead(conversation), "the stored state stays as it was");
      success = sdk->deleteAllMessages(conversation);
    }
    // The listeners do UI work: they hear of it on the main queue.
    plat::DispatchQueue::main()->async([conversation, success, completion] {
      // The notice goes out before the completion runs, and only after a successful deletion,
      // which also guarantees that conversation is not null here.
      if (success) {
        auto notice = UiNotification::initWithCode(UI_NOTIFY_PSP_HISTORY_CLEARED, 200);
        notice->setExData(plat::Value::dictionary({{"conversationId", conversation->conversationID()}}));
        notice->postNotification();
      }
      if (completion) completion(success);
    });
  });
}

void PublicAccountDetailViewModel::updateNoDisturb(bool noDisturb) {
  const auto conversation = accountConversation();
  // Raised before either path is chosen; each outcome below lowers it again.
  setIsSettingNoDisturb(true);
  if (!conversation) {
    // Nothing to send it to: the change fails at once, so the busy state ends.
    configIsNoDisturb();
    setIsSettingNoDisturb(false);
    setErrorMessage(imsdkErrorDescription(HTTPOperationHelper::errorWithCode(kNoConversationCode)));
    return;
  }
  const auto weak = weakSelf();
  PublicAccountPagesSDK::shared()->setMuteNotification(
      conversation, noDisturb,
      [weak, conversation] {
        const auto model = weak.lock();
        if (!model) return;
        auto notice = UiNotification::initWithCode(UI_NOTIFY_MUTE_CHANGED, 200);
        notice->setExConversation(conversation);
        notice->postNotification();
        // The flag is refreshed before the busy state ends, so an observer reacting to the end of
        // the change already finds the stored value.
        model->configIsNoDisturb();
        model->setIsSettingNoDisturb(false);
      },
      [weak](const plat::Error& error) {
        const auto model = weak.lock();
        if (!model) return;
        // Assigning the stored value again puts observers right. For example, with the flag at
        // false and true requested, a failure that leaves the conversation unmuted announces false
        // once more. The error is set last, when the busy state is already over.
        model->configIsNoDisturb();
        model->setIsSettingNoDisturb(false);
        model->setErrorMessage(imsdkErrorDescription(error));
      });
}

// Without an account isEnterprise is false, so this and the following texts fall back to the
// ordinary follow wording.
std::string PublicAccountDetailViewModel::subscribedButtonTitle() const {
  return text(isEnterprise() ? "PublicAccountDetailViewController_collection"
                             : "PublicAccountDetailViewController_attention");
}
std::string PublicAccountDetailViewModel::unsubscribedButtonTitle() const {
  return text(isEnterprise() ? "PublicAccountDetailViewController_cancel_collection"
                             : "TASMVwCtrlPeopleHome_btn_Title_CancelFocus");
}
std::string PublicAccountDetailViewModel::subscribingText() const {
  return text(isEnterprise() ? "PublicAccountDetailViewController_collecting"
                             : "PublicAccountDetailViewController_attentioning");
}
std::string PublicAccountDetailViewModel::unsubscribingText() const {
  return text(isEnterprise() ? "PublicAccountDetailViewController_cancel_collecting"
                             : "PublicAccountDetailViewController_cancel_attentioning");
}
std::string PublicAccountDetailViewModel::unsubscribingAlertText() const {
  return text(isEnterprise() ? "PublicAccountDetailViewController_collection_cancel_can_not_enjoy_service"
                             : "PublicAccountDetailViewController_attention_cancel_can_not_enjoy_service");
}

void PublicAccountDetailViewModel::accountReported(const IPublicAccountInfoPtr& info,
                                                   const plat::Error& error) {
  // The provider's reports can concern other accounts, so only a successful one for the account
  // held here passes.
  if (error || !info || !samePublicAccount(info, publicAccount_)) return;
  // The new object goes in first because configSubscribedState judges the held account. Observers
  // of publicAccount therefore still see the earlier isSubscribed during this call.
  setPublicAccount(info);
  configSubscribedState();
}

// An id report carries no account object, so the held one stays and only the followed state is
// read again.
void PublicAccountDetailViewModel::idReported(std::optional<std::uint64_t> publicId,
                                              const plat::Error& error) {
  if (error || !publicAccount_ || publicAccount_->publicId() != publicId) return;
  configSubscribedState();
}

// Subscribing and collecting share one path, since the followed state is worked out from the
// account's kind and not from which callback arrived.
void PublicAccountDetailViewModel::onPublicAccountSubscribed(const IPublicAccountInfoPtr& info,
                                                             const plat::Error& error) {
  accountReported(info, error);
}
void PublicAccountDetailViewModel::onPublicAccountCollected(const IPublicAccountInfoPtr& info,
                                                            const plat::Error& error) {
  accountReported(info, error);
}
void PublicAccountDetailViewModel::onPublicAccountUnsubscribed(std::optional<std::uint64_t> publicId,
                                                               const plat::Error& error) {
  idReported(publicId, error);
}
void PublicAccountDetailViewModel::onPublicAccountUncollected(std::optional<std::uint64_t> publicId,
                                                              const plat::Error& error) {
  idReported(publicId, error);
}
void PublicAccountDetailViewModel::onPublicAccountInfoChange(const IPublicAccountInfoPtr& info) {
  // Replaces the account object alone; the followed state, no-disturb flag and follower count are
  // not read again here.
  if (info && samePublicAccount(info, publicAccount_)) setPublicAccount(info);
}
// The reported flag is ignored: it only prompts a fresh read from the conversation. An account
// without a conversation id matches nothing.
void PublicAccountDetailViewModel::onPublicAccountConversationMuteSettingUpdate(
    const std::string& conversationId, bool) {
  const auto own = publicAccount_ ? publicAccount_->conversationId() : std::nullopt;
  if (own && *own == conversationId) configIsNoDisturb();
}
