#pragma once
// Puts the group search, find and information pages into the IM component's screen slots (the
// recent list's menu, the add-friend page and the QR-code assistant open them through those).

void installGroupSearchScreens();
