/*
 * Supplies the group picker's view model and row handler to the shared list page, which calls both
 * factories while its view loads.
 */
#include "im/ui/search/CommonSelect/IMCommonSelectGroupViewController.h"

#include "im/ui/search/CommonSelect/Handler/IMCommonSelectGroupCellHandler.h"
#include "im/ui/search/CommonSelect/ViewModel/IMCommonSelectGroupViewModel.h"

std::shared_ptr<IMCommonSelectRowsViewModel> IMCommonSelectGroupViewController::makeViewModel() const {
  return std::make_shared<IMCommonSelectGroupViewModel>();
}

std::unique_ptr<JWBaseCellHandler> IMCommonSelectGroupViewController::makeCellHandler() {
  auto handler = std::make_unique<IMCommonSelectGroupCellHandler>(
      std::static_pointer_cast<plat::ViewController>(shared_from_this()), nullptr);
  // The callback is copied here, so the page's owner must assign it before the view loads.
  handler->setOnGroupCellClickBlock(onGroupCellClickBlock);
  return handler;
}
