/*
 * Fills the screen slot with a factory that creates a new page per call.
 */
#include "im/ui/recent/RecentScreens.h"

#include "im/ui/component/IMScreens.h"
#include "im/ui/recent/RecentViewController.h"

void installRecentScreens() {
  IMScreens::shared().recentViewController = [] { return RecentViewController::create(); };
}
