/*
 * Builds the handler chain from tail to head, because a link takes its successor when constructed:
 * MyAllScopeEmptyCellHandler comes first, MyScopeCellHandler behind it.
 */
#include "social/forum/sections/MyAllGroupViewController.h"

#include "platform/ui/Shared.h"
#include "social/forum/sections/MyAllScopeEmptyCellHandler.h"
#include "social/forum/sections/MyScopeCellHandler.h"

void MyAllGroupViewController::initCellHandler() {
  const auto self = plat::shared(this);
  auto rows = std::make_shared<MyScopeCellHandler>(self, nullptr);
  setCellHandler(std::make_shared<MyAllScopeEmptyCellHandler>(self, rows));
}
