#pragma once
// The system navigation bar for the pages pushed over a forum page. Only the forum's pages that
// draw the forum's own header (with its back button) do without the bar; every other page pushed
// over a forum page has nothing but the bar to leave by, so it gets the bar even where the forum
// page below hid it.

#include "platform/ui/ViewController.h"

namespace forum_bar {

// Whether the page draws the forum's own header in place of the system bar, itself or through a
// forum page it hosts.
bool drawsForumHeader(const plat::ViewController& page);

// For a forum page told it disappears: when that is because a page was pushed over it (it, or the
// page hosting it, stays on the stack below the top) and the pushed page does not draw the
// forum's header, the bar is shown at once. A page leaving the stack is left to its own rules.
void showBarForPageAbove(plat::ViewController& page);

}  // namespace forum_bar
