/*
 * Fills the page slots of two shared registries with factories, so the code that opens a page
 * needs only the slot and not the page's class. No page is built here; a lambda calls its class's
 * create() when its slot is invoked.
 */
#include "im/ui/addressbook/AddressBookScreens.h"

#include "im/ui/addressbook/AddressBookForCloudViewController.h"
#include "im/ui/addressbook/AddressBookViewController.h"
#include "im/ui/addressbook/FriendViewController.h"
#include "im/ui/addressbook/IMOrgViewController.h"
#include "im/ui/addressbook/IMVirtualOrgPickerViewController.h"
#include "im/ui/component/IMScreens.h"
#include "im/ui/search/CommonSearch/LogicImp/CommonSearchScreens.h"

// Plain assignments: a second call replaces each factory with an equal one instead of adding
// another, and slots cleared in between are filled again.
void installAddressBookScreens() {
  IMScreens::shared().addressBookViewController = [] { return AddressBookViewController::create(); };
  IMScreens::shared().addressBookForCloudViewController = [] {
    return AddressBookForCloudViewController::create();
  };
  IMScreens::shared().friendViewController = [] { return FriendViewController::create(); };
  IMScreens::shared().orgViewController = [] { return IMOrgViewController::create(); };
  // The contact picker's organisation page is the same tree, driven by the picker.
  CommonSearchScreens::shared().orgViewController = []() -> std::shared_ptr<IMOrgTreePage> {
    return IMOrgViewController::create();
  };
  IMScreens::shared().virtualOrgViewController = []() -> std::shared_ptr<IMVirtualOrgViewController> {
    return IMVirtualOrgPickerViewController::create();
  };
}
