#pragma once
// The popover of the activity list's area choice, headless: a clear overlay over the whole host
// view with the content below an anchor point (opening downwards). A tap on the overlay outside
// the content dismisses it; every dismissal runs the dismiss handler once.

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/View.h"

class ActivityPopover : public plat::View {
 public:
  static constexpr double kArrowHeight = 10;

  ActivityPopover();
  std::string className() const override { return "ActivityPopover"; }

  // Covers `host`, puts `content` with its top centre at `anchor` (host coordinates) below the
  // arrow, and shows.
  void showAtPoint(plat::Point anchor, const std::shared_ptr<plat::View>& content,
                   const std::shared_ptr<plat::View>& host);
  void dismiss();
  bool isShown() const { return superview() != nullptr; }
  const std::shared_ptr<plat::View>& contentView() const { return content_; }

  std::function<void()> didDismissHandler;

 private:
  std::shared_ptr<plat::View> content_;
};
