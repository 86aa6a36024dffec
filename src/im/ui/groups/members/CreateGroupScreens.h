#pragma once
// Puts the group creation page into the IM component's screen slot (the recent list's menu after
// the contact picker, and the add-friend page, open it through that slot).

void installCreateGroupScreens();
