#include "social/activity/ui/ActivityPopover.h"

#include <algorithm>

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Overlays.h"

ActivityPopover::ActivityPopover() {
  setBackgroundColor(plat::Color::clearColor());
  auto tap = std::make_shared<plat::TapGestureRecognizer>([this](plat::GestureRecognizer& recognizer) {
    if (content_ && content_->frame().contains(recognizer.locationInView(this))) return;
    dismiss();
  });
  tap->setCancelsTouchesInView(false);
  addGestureRecognizer(tap);
}

void ActivityPopover::showAtPoint(plat::Point anchor, const std::shared_ptr<plat::View>& content,
                                  const std::shared_ptr<plat::View>& host) {
  if (!host || !content) return;
  if (content_ && content_ != content) content_->removeFromSuperview();
  content_ = content;
  setFrame(host->bounds());
  plat::Rect frame = content->frame();
  // Centred under the anchor, but kept inside the host: a button near the edge does not push the
  // list past it.
  constexpr double kEdgeMargin = 8;
  const double widest = host->bounds().width() - frame.width() - kEdgeMargin;
  frame.origin = {std::max(std::min(kEdgeMargin, widest), std::min(anchor.x - frame.width() / 2, widest)),
                  anchor.y + kArrowHeight};
  content->setFrame(frame);
  // A rim and a shadow part the menu from the page under it, which would otherwise run into it.
  plat::Layer& layer = content->layer();
  layer.setBorderWidth(1);
  layer.setBorderColor(plat::Color(0.78, 0.78, 0.78));
  layer.setCornerRadius(4);
  layer.setShadowColor(plat::Color::blackColor());
  layer.setShadowOpacity(0.2);
  layer.setShadowOffset({0, 2});
  layer.setShadowRadius(4);
  if (content->superview().get() != this) addSubview(content);
  plat::Overlays::present(*host, std::static_pointer_cast<plat::View>(shared_from_this()));
}

void ActivityPopover::dismiss() {
  if (!superview()) return;
  removeFromSuperview();
  if (didDismissHandler) didDismissHandler();
}
