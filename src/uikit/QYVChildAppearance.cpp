/*
 * Sends a child the begin and end of an unanimated appearance change, as a matched pair, when its
 * container is already on show.
 */
#include "uikit/QYVChildAppearance.h"

#include "platform/ui/ViewController.h"

namespace qyv_child {

using Appearance = plat::ViewController::Appearance;

void appeared(const plat::ViewController& container, plat::ViewController& child) {
  // Any state other than these two is skipped, so a change already under way is not begun twice.
  if (container.appearance() != Appearance::Appeared || child.appearance() != Appearance::Disappeared) return;
  child.beginAppearanceTransition(true, false);
  child.endAppearanceTransition();
}

void disappeared(const plat::ViewController& container, plat::ViewController& child) {
  if (container.appearance() != Appearance::Appeared || child.appearance() != Appearance::Appeared) return;
  child.beginAppearanceTransition(false, false);
  child.endAppearanceTransition();
}

}  // namespace qyv_child
