#pragma once
// The app target's own component: one settings page with a single sign-out row. The page is
// only obtained (getPage); opening its address with goPage shows nothing.

#include <memory>

#include "container/KQPComponentBase.h"

class KQPSetComponent : public KQPComponentBase {
 public:
  static constexpr const char* kSettingPageUrl = "cmp://com.jw.varrok.wendel.setting_component/setting";
  // A new settings page for exactly the page address (the whole text, parameters included).
  std::shared_ptr<KQPPageWrapper> getPage(const std::shared_ptr<KQPPageUri>& uri) override;
};
