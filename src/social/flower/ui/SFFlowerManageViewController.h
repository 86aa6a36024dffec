#pragma once
// The flower manager: the signed-in user's received flowers (newest first and ranked), sent
// flowers, and the ask and thank message settings, one tab each (0-2). A preset tab above 2
// opens tab 0.

#include <cstdint>

#include "social/flower/ui/SFUtil.h"

class SFFlowerManageViewController : public SFBaseViewController {
 public:
  static constexpr std::int64_t kTabCount = 3;

  std::string className() const override { return "SFFlowerManageViewController"; }

  std::int64_t currentSelectedIndex() const { return currentSelectedIndex_; }
  // Before the page loads: the tab it opens on (0 for a value outside 0-2).
  void setCurrentSelectedIndex(std::int64_t index) {
    currentSelectedIndex_ = index >= 0 && index < kTabCount ? index : 0;
  }

 private:
  std::int64_t currentSelectedIndex_ = 0;
};
