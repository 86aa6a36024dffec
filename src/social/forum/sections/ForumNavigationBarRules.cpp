/*
 * Hides the system navigation bar when a page appears and brings it back when the page goes,
 * keeping no state of its own. A page outside a navigation controller is left alone. Both
 * functions need the same two flags, so the page must keep them unchanged between the calls.
 */
#include "social/forum/sections/ForumNavigationBarRules.h"

#include "platform/ui/NavigationController.h"

namespace forum_nav {

void hideBarOnAppear(plat::ViewController& page, bool isBeforeNavHidden, bool isNextNavHidden) {
  const auto navigation = page.navigationController();
  if (!navigation) return;
  const bool both = isBeforeNavHidden && isNextNavHidden;
  if (navigation->viewControllers().size() <= 1) {
    if (both) return;
    navigation->setNavigationBarHidden(true, !isBeforeNavHidden);
  } else {
    navigation->setNavigationBarHidden(true, !both);
  }
}

void restoreBarOnDisappear(plat::ViewController& page, bool isBeforeNavHidden, bool isNextNavHidden) {
  const auto navigation = page.navigationController();
  if (!navigation) return;
  // The page is going for good here; in the other branch it stays on the stack, covered by
  // another.
  if (page.isBeingDismissed() || page.isMovingFromParentViewController()) {
    if (!isBeforeNavHidden) navigation->setNavigationBarHidden(false, true);
  } else if (navigation->viewControllers().size() >= 2 && !isNextNavHidden) {
    navigation->setNavigationBarHidden(false, false);
  }
}

}  // namespace forum_nav
