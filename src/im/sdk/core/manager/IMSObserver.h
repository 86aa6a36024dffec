#pragma once
// What the rest of the app observes of the IM SDK: every conversation event, plus the
// connection status (1 connected and caught up, 2 connecting, 3 disconnected, 4 connected and
// still receiving offline messages) and being signed out by another device. Every operation is
// optional; called on the main queue.

#include <cstdint>

#include "im/sdk/shared/IMSConversationObserver.h"
#include "platform/base/Error.h"

class IMSObserver : public IMSConversationObserver {
 public:
  virtual void onConnectionStatusChange(std::int64_t /*status*/) {}
  virtual void onForceOffLine() {}
  // The connection failed with this error and is being tried again (IM encryption is configured
  // but the server would only go on in the clear).
  virtual void onConnectionError(const plat::Error& /*error*/) {}
};
