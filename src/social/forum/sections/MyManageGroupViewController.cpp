/*
 * Gives the managed list its chain of cell handlers and adjusts its layout on newer systems before
 * the base page's own setup runs.
 */
#include "social/forum/sections/MyManageGroupViewController.h"

#include <cstdlib>

#include "platform/app/Device.h"
#include "platform/ui/Shared.h"
#include "social/forum/sections/MyManageScopeEmptyCellHandler.h"
#include "social/forum/sections/MyScopeCellHandler.h"

void MyManageGroupViewController::viewDidLoad() {
  // atof reads the leading number, so "10.3.1" gives 10.3 and passes, where a text comparison
  // would sort it below "7".
  if (std::atof(plat::Device::current(&plat::DeviceFacts::systemVersion).c_str()) >= 7) {
    setAutomaticallyAdjustsScrollViewInsets(false);
    setEdgesForExtendedLayout(kRectEdgeNone);
  }
  MyGroupListPage::viewDidLoad();
}

void MyManageGroupViewController::initCellHandler() {
  const auto self = plat::shared(this);
  // Built from the tail: the row handler has no next link, and the empty-row handler gets it as
  // its own.
  auto rows = std::make_shared<MyScopeCellHandler>(self, nullptr);
  setCellHandler(std::make_shared<MyManageScopeEmptyCellHandler>(self, rows));
}
