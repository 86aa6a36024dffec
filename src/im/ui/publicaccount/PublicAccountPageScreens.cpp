/*
 * Registers makers rather than pages: each block creates a new controller when it runs, so nothing
 * is built at installation. Two pages go to the class factory under their class names, and two go
 * into the slots of IMScreens.
 */
#include "im/ui/publicaccount/PublicAccountPageScreens.h"

#include "im/ui/common/PublicAccountDetailPage.h"
#include "im/ui/component/IMScreens.h"
#include "im/ui/publicaccount/PublicAccountAddViewController.h"
#include "im/ui/publicaccount/PublicAccountDetailViewController.h"
#include "im/ui/publicaccount/PublicAccountListViewController.h"
#include "platform/base/ClassFactory.h"

void installPublicAccountPageScreens() {
  auto& factory = plat::ClassFactory::shared();
  factory.registerClass(PublicAccountDetailPage::kClassName, [] {
    return std::static_pointer_cast<plat::Object>(PublicAccountDetailViewController::create());
  });
  factory.registerClass(PublicAccountAddViewController::kClassName, [] {
    return std::static_pointer_cast<plat::Object>(PublicAccountAddViewController::create());
  });
  IMScreens::shared().publicAccountListViewController = []() -> plat::ViewControllerPtr {
    return PublicAccountListViewController::create();
  };
  IMScreens::shared().publicAccountAddViewController = []() -> plat::ViewControllerPtr {
    auto page = PublicAccountAddViewController::create();
    // Set only on this route; a discovery page made through the class factory does not get it
    // here.
    page->setHidesBottomBarWhenPushed(true);
    return page;
  };
}
