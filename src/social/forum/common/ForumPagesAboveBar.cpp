#include "social/forum/common/ForumPagesAboveBar.h"

#include "platform/ui/NavigationController.h"
#include "social/forum/common/ForumBaseNavigationHeader.h"

namespace forum_bar {

bool drawsForumHeader(const plat::ViewController& page) {
  if (dynamic_cast<const ForumCommonNavigationHeaderDelegate*>(&page)) return true;
  // A page that hosts a forum page (a section's home holds its list in a drawer) shows that
  // page's header.
  for (const auto& child : page.childViewControllers())
    if (child && drawsForumHeader(*child)) return true;
  return false;
}

void showBarForPageAbove(plat::ViewController& page) {
  const auto navigation = page.navigationController();
  if (!navigation || page.isBeingDismissed() || page.isMovingFromParentViewController()) return;
  // A page hosted inside another (the section list in its drawer) stands on the stack through
  // its host.
  const plat::ViewController* onStack = &page;
  const auto& stack = navigation->viewControllers();
  const auto isOnStack = [&stack](const plat::ViewController* c) {
    for (const auto& s : stack)
      if (s.get() == c) return true;
    return false;
  };
  while (onStack && !isOnStack(onStack)) {
    const auto parent = onStack->parent();
    onStack = parent.get() == navigation.get() ? nullptr : parent.get();
  }
  if (!onStack || stack.back().get() == onStack) return;
  if (onStack->isMovingFromParentViewController()) return;
  if (!drawsForumHeader(*stack.back())) navigation->setNavigationBarHidden(false, false);
}

}  // namespace forum_bar
