/*
 * Keeps one process-wide list of layers, each with the host it was laid on, and answers from it
 * whether a view is still presented. The list is checked against the live view tree, so taking a
 * layer off its host needs no call here. The controller versions wrap the same adding and removing
 * in appearance calls.
 */
#include "platform/ui/Overlays.h"

#include <algorithm>
#include <vector>

#include "platform/ui/ViewController.h"

namespace plat {

namespace {

struct Presented {
  std::weak_ptr<View> layer;
  // Only compared with a superview's address and never dereferenced, so the entry may outlive the
  // host.
  const View* host;
};

std::vector<Presented>& presented() {
  static std::vector<Presented> layers;
  return layers;
}

}  // namespace

void Overlays::present(View& host, const ViewPtr& layer) {
  if (!layer) return;
  auto& layers = presented();
  // A layer gone, or presented again elsewhere, is noted once, where it lies now.
  std::erase_if(layers, [&](const Presented& p) {
    const auto shown = p.layer.lock();
    return !shown || shown == layer;
  });
  host.addSubview(layer);
  layers.push_back({layer, &host});
}

bool Overlays::isPresented(const View& view) {
  const auto& layers = presented();
  return std::any_of(layers.begin(), layers.end(), [&](const Presented& p) {
    const auto shown = p.layer.lock();
    return shown.get() == &view && view.superviewPtr() == p.host;
  });
}

void Overlays::presentController(View& host, const std::shared_ptr<ViewController>& controller) {
  if (!controller) return;
  const auto layer = controller->view();
  // Already on this host: returning here keeps the controller from hearing a second appearance.
  if (isPresented(*layer) && layer->superviewPtr() == &host) return;
  layer->setFrame(host.bounds());
  controller->beginAppearanceTransition(true, false);
  present(host, layer);
  controller->endAppearanceTransition();
}

void Overlays::withdraw(ViewController& controller) {
  if (!controller.isViewLoaded() || !controller.view()->superview()) return;
  controller.beginAppearanceTransition(false, false);
  controller.view()->removeFromSuperview();
  controller.endAppearanceTransition();
}

}  // namespace plat
