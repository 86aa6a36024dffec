#pragma once
// Puts the chat settings pages built here into the IM component's screen slots (the page
// "fontsize_setting" becomes the real font size page, "setting" the reminder page; the group chat
// settings page and the group shared files page "group_share" fill theirs). The app calls it once
// at start-up; tests call it after each reset.

void installChatSettingsScreens();
