#include "im/ui/addressbook/AddressBookScreens.h"

#include "im/ui/addressbook/AddressBookForCloudViewController.h"
#include "im/ui/addressbook/AddressBookViewController.h"
#include "im/ui/addressbook/IMOrgViewController.h"
#include "im/ui/addressbook/IMVirtualOrgPickerViewController.h"
#include "im/ui/component/IMScreens.h"

void installAddressBookScreens() {
  IMScreens::shared().addressBookViewController = [] { return AddressBookViewController::create(); };
  IMScreens::shared().addressBookForCloudViewController = [] {
    return AddressBookForCloudViewController::create();
  };
  IMScreens::shared().orgViewController = [] { return IMOrgViewController::create(); };
  IMScreens::shared().virtualOrgViewController = []() -> std::shared_ptr<IMVirtualOrgViewController> {
    return IMVirtualOrgPickerViewController::create();
  };
}
