#pragma once
// Where the SDK's handles send core messages: the core manager. Every call returns at once; the
// work and the callbacks run on the service queue "im.service.queue".

#include <functional>

#include "im/sdk/core/chain/IMCoreMessage.h"
#include "platform/base/Error.h"

using IMCoreSuccessBlock = std::function<void(const IMCoreMessagePtr& coreMessage)>;
using IMCoreFailureBlock = std::function<void(const plat::Error& error)>;

class IMCoreSender {
 public:
  virtual ~IMCoreSender() = default;

  virtual void sendCoreMessage(const IMCoreMessagePtr& coreMessage) = 0;
  // Success gets the same core message with the results in its content; failure the error.
  // At most one of them runs, once.
  virtual void sendCoreMessage(const IMCoreMessagePtr& coreMessage, IMCoreSuccessBlock success,
                               IMCoreFailureBlock failure) = 0;
  // Stops a held request from being sent again; nothing is reported for the cancellation.
  virtual void cancelSendCoreMessage(const IMCoreMessagePtr& coreMessage) = 0;
};
