#pragma once
// Puts the my-groups page into the IM component's screen slot (the recent list, the address books
// and their menus open it through that slot).

void installMyGroupsScreens();
