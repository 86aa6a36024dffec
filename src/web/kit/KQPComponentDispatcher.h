#pragma once
// Carries a page's events into the app. Page content is outside content: its events go
// through the container's door for outside events, which refuses what pages may not raise.

#include "web/kit/KQPBridge.h"

class KQPComponentDispatcher : public KQPBaseDispatcher {
 public:
  bool triggerEvent(const std::string& eventName, const plat::Value& param) override;
};
