/*
 * Sorts connection-level core messages by notify type and passes each on to the dispatcher as one
 * call, keeping no state of its own. When there is no dispatcher the event is dropped.
 */
#include "im/sdk/core/manager/SystemCoreMessageHandle.h"

#include "im/sdk/core/chain/IMCoreMessageKeys.h"
#include "im/sdk/core/chain/IMSocketClientBase.h"

void SystemCoreMessageHandle::onCoreMessageArrived(const IMCoreMessagePtr& coreMessage) {
  if (!coreMessage) return;
  if (coreMessage->notifyType == IMCoreNotifyKickedOffline)
    onForceOffLine();
  else if (coreMessage->notifyType == IMCoreNotifyConnectionStatusChange)
    onConnectionStatusChange(*coreMessage);
  else if (coreMessage->notifyType == IMCoreNotifyConnectionError)
    onConnectionError(*coreMessage);
}

// Rebuilds the error from the three separate content fields: domain, code and description.
void SystemCoreMessageHandle::onConnectionError(const IMCoreMessage& coreMessage) {
  const auto& c = coreMessage.content;
  const auto error = plat::Error::withDescription(c[kCN_CONNECTION_ERROR_DOMAIN].stringValue(),
                                                  c[kCN_CONNECTION_ERROR_CODE].integerValue(),
                                                  c[kCN_CONNECTION_ERROR_DESCRIPTION].stringValue());
  if (auto target = dispatcher()) target->postConnectionError(error);
}

void SystemCoreMessageHandle::onConnectionStatusChange(const IMCoreMessage& coreMessage) {
  std::int64_t status = coreMessage.content[kCN_CSC_STATUS].integerValue();
  // Observers must not take the connection for fully usable yet: the plain connected status is
  // posted by IMSynchroInboxManager when its catch-up ends. Other status values pass through
  // unchanged.
  if (status == IMSocketClientBase::kStatusConnected) status = kStatusConnectedCatchingUp;
  if (auto target = dispatcher()) target->postConnectionStatusChange(status);
}

void SystemCoreMessageHandle::onForceOffLine() {
  if (auto target = dispatcher()) target->postForceOffLine();
}
