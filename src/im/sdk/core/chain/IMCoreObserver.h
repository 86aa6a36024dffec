#pragma once
// A core observer: hears every core message the connection core posts (a message arrived, a
// batch, a read notice, kicked offline, the connection status) on the user's queue
// "im.user.queue", and filters by notify type.

#include "im/sdk/core/chain/IMCoreMessage.h"

class IMCoreObserver {
 public:
  virtual ~IMCoreObserver() = default;
  virtual void onCoreMessageArrived(const IMCoreMessagePtr& coreMessage) = 0;
};
