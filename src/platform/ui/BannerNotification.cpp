/*
 * Shows a 44-point-high label across the top of a controller's view and finds it again by its tag
 * among the direct subviews, so no state is kept between calls.
 */
#include "platform/ui/BannerNotification.h"

#include "platform/dispatch/DispatchQueue.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewController.h"

namespace plat {

void BannerNotification::show(ViewController& controller, Color tint, const std::string& message,
                              Duration duration) {
  const auto view = controller.view();
  if (!view) return;
  if (auto old = current(controller)) old->removeFromSuperview();
  auto banner = std::make_shared<Label>(Rect{{0, 0}, {view->bounds().size.width, 44}});
  banner->setTag(kTag);
  banner->setText(message);
  banner->setBackgroundColor(tint);
  view->addSubview(banner);
  // The timer holds the banner weakly: one that was replaced and released is skipped, and the
  // newer banner stays for its own duration.
  std::weak_ptr<Label> weak = banner;
  DispatchQueue::main()->after(duration, [weak] {
    if (auto shown = weak.lock()) shown->removeFromSuperview();
  });
}

std::shared_ptr<Label> BannerNotification::current(ViewController& controller) {
  const auto view = controller.view();
  if (!view) return nullptr;
  for (const auto& sub : view->subviews())
    if (sub->tag() == kTag) return std::dynamic_pointer_cast<Label>(sub);
  return nullptr;
}

}  // namespace plat
