#pragma once
// Turns the core's connection-level core messages into dispatcher calls: a status change
// (notify type 0) becomes postConnectionStatusChange, where the core's "connected" (1) is
// reported as 4, connected but still catching up; being kicked offline (notify type 5) becomes
// postForceOffLine. Every other type is ignored.

#include <cstdint>

#include "im/sdk/core/manager/IMCoreMessageHandle.h"

class SystemCoreMessageHandle : public IMCoreMessageHandle {
 public:
  // The status observers see while the inbox catch-up after a sign-in still runs.
  static constexpr std::int64_t kStatusConnectedCatchingUp = 4;

  using IMCoreMessageHandle::IMCoreMessageHandle;

  void onCoreMessageArrived(const IMCoreMessagePtr& coreMessage) override;
  void onConnectionStatusChange(const IMCoreMessage& coreMessage);
  void onForceOffLine();
  // Notify type 17 becomes postConnectionError.
  void onConnectionError(const IMCoreMessage& coreMessage);
};
