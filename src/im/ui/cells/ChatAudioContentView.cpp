/*
 * Keeps the play position as whole percent and, at each redraw, paints either the finished picture
 * or the play symbol with an arc for that percent.
 */
#include "im/ui/cells/ChatAudioContentView.h"

#include <cmath>

#include "im/ui/shell/IMBundleManager.h"
#include "platform/ui/GraphicsContext.h"

void ChatAudioContentView::updatePlayerPercent(double fraction) {
  // Cutting keeps 0.995 at 99, so the finished picture waits for a full 1.0.
  setPercent(static_cast<long>(std::trunc(fraction * 100)));
}

void ChatAudioContentView::setPercent(long percent) {
  percent_ = percent;
  setNeedsDisplay();
}

void ChatAudioContentView::drawRect(const plat::Rect& /*rect*/) {
  auto& context = plat::GraphicsContext::current();
  const plat::Size size = frame().size;
  if (percent_ >= 100) {
    context.drawImage(IMBundleManager::imageNamed("chat_bg_normal.png"),
                      {{5, 5}, {size.width - 10, size.height - 10}});
    return;
  }
  const plat::Rect ring{{2, 2}, {size.width - 4, size.height - 4}};
  context.drawImage(IMBundleManager::imageNamed("play.png"), ring);
  context.drawImage(IMBundleManager::imageNamed("play_inside.png"), ring);
  context.beginPath();
  context.setLineWidth(3);
  context.setStrokeColor(plat::Color{0.43529411764705883, 0.803921568627451, 0.9686274509803922, 1.0});
  const plat::Point centre{ring.origin.x + ring.size.width / 2, ring.origin.y + ring.size.height / 2};
  // The angle starts at the top, -1.57, and a full turn is 6.28: 25 percent ends at 0, 50 at 1.57.
  context.arc(centre, ring.size.width * 0.5 - 2, -1.57, static_cast<double>(percent_) * 6.28 / 100 - 1.57,
              true);
  context.strokePath();
}
