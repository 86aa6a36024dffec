#pragma once
// Puts the recent-chat page into the IM component's screen slot, so that the page "chat_list"
// is the real list. The app calls it once at start-up; tests call it after each reset.

void installRecentScreens();
