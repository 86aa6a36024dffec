#pragma once
// Puts the address-book pages into the IM component's screen slots (the pages "contact" and
// "cloud_contact", the friends page, the organisation tree) and the organisation tree into the
// contact picker's slot. The app calls it once at start-up; tests call it after each reset.

void installAddressBookScreens();
