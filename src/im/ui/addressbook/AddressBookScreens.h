#pragma once
// Puts the address-book pages into the IM component's screen slots, so that the pages "contact"
// and "cloud_contact" are the real pages. The app calls it once at start-up; tests call it after
// each reset.

void installAddressBookScreens();
