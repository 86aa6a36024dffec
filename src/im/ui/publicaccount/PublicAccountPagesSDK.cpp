/*
 * Keeps one replaceable shared instance behind a mutex and passes the page's requests on to the
 * SDK. The instance is made at the first request for it and dropped by a registered reset, after
 * which the next request makes a new one. Callers receive a shared_ptr, so one already handed out
 * stays valid when the slot changes.
 */
#include "im/ui/publicaccount/PublicAccountPagesSDK.h"

#include <mutex>

#include "im/sdk/contacts/IMSOfficialAccount+Operations.h"
#include "im/sdk/conversation/service/IMSConversation.h"
#include "im/sdk/core/manager/IMSManager.h"
#include "platform/base/ResetRegistry.h"
#include "platform/dispatch/DispatchQueue.h"

namespace {

std::mutex& sharedMutex() {
  static std::mutex mutex;
  return mutex;
}

std::shared_ptr<PublicAccountPagesSDK>& sharedSlot() {
  static std::shared_ptr<PublicAccountPagesSDK> sdk;
  return sdk;
}

void resetShared() {
  PublicAccountPagesSDK::setShared(nullptr);
}

}  // namespace

std::shared_ptr<PublicAccountPagesSDK> PublicAccountPagesSDK::shared() {
  // Done before the lock is taken: resetShared locks the same mutex, which is not recursive.
  plat::ResetRegistry::addOnce<&resetShared>();
  std::lock_guard lock(sharedMutex());
  if (!sharedSlot()) sharedSlot() = std::make_shared<PublicAccountPagesSDK>();
  return sharedSlot();
}

void PublicAccountPagesSDK::setShared(std::shared_ptr<PublicAccountPagesSDK> sdk) {
  // The old instance may be destroyed while the lock is held, so its destructor must not call
  // shared() or setShared().
  std::lock_guard lock(sharedMutex());
  sharedSlot() = std::move(sdk);
}

void PublicAccountPagesSDK::getFollowInfo(const IMSOfficialAccount& account,
                                          std::function<void(const plat::Value& count, bool visible)> success,
                                          Failure failure) {
  // The callbacks go on as they are; unlike the no-disturb answer, no hop to the main queue is
  // added here.
  IMSOfficialAccountOperations::getFollowInfo(account, std::move(success), std::move(failure));
}

void PublicAccountPagesSDK::setMuteNotification(const std::shared_ptr<IMSConversation>& conversation,
                                                bool mute, std::function<void()> success, Failure failure) {
  // The SDK answers on any queue; the page reads its answer on the main one.
  conversation->setMuteNotification(
      mute, [success](const plat::Value&) { plat::DispatchQueue::main()->async(success); },
      [failure](const plat::Error& error) {
        // The error is captured by copy, because the reference may be gone when the main queue
        // gets to the block.
        plat::DispatchQueue::main()->async([failure, error] { failure(error); });
      });
}

bool PublicAccountPagesSDK::updateConversationConfig(const std::shared_ptr<IMSConversation>& conversation) {
  return IMSManager::currentManager().updateConversationConfig(conversation);
}

bool PublicAccountPagesSDK::setAllMessagesRead(const std::shared_ptr<IMSConversation>& conversation) {
  // A null conversation answers false, which the caller cannot tell from a refusal by the SDK.
  return conversation && conversation->setAllMessagesRead();
}

bool PublicAccountPagesSDK::deleteAllMessages(const std::shared_ptr<IMSConversation>& conversation) {
  return conversation && conversation->deleteAllMessages();
}
