/*
 * Stores a factory, so no page is built until the slot is called.
 */
#include "im/ui/groups/lists/MyGroupsScreens.h"

#include "im/ui/component/IMScreens.h"
#include "im/ui/groups/lists/IMMyGroupListViewController.h"

void installMyGroupsScreens() {
  IMScreens::shared().myGroupListViewController = [] { return IMMyGroupListViewController::create(); };
}
