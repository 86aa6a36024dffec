#pragma once
// The forum list pages' shared handling of the system navigation bar, from the two flags a page
// keeps: whether the bar was hidden when the page was built (`isBeforeNavHidden`) and whether
// the page it pushes next hides the bar itself (`isNextNavHidden`).
//
// Appearing: with one page on the stack the bar is hidden with animation unless the bar was
// hidden before (then without), and left alone when both flags are set; with more pages it is
// hidden without animation when both flags are set, else with animation. Disappearing: a page
// leaving its parent shows the bar again (animated) unless it was hidden before; otherwise, with
// two or more pages on the stack and a next page that does not hide it, the bar is shown
// without animation.

#include "platform/ui/ViewController.h"

namespace forum_nav {

void hideBarOnAppear(plat::ViewController& page, bool isBeforeNavHidden, bool isNextNavHidden);
void restoreBarOnDisappear(plat::ViewController& page, bool isBeforeNavHidden, bool isNextNavHidden);

}  // namespace forum_nav
