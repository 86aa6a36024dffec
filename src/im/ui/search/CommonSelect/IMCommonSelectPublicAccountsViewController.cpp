/*
 * Builds the view model behind the public-account list and the cell handler for its rows, with the
 * page's tap callback.
 */
#include "im/ui/search/CommonSelect/IMCommonSelectPublicAccountsViewController.h"

#include "im/ui/search/CommonSelect/Handler/IMCommonSelectPublicAccountsCellHandler.h"
#include "im/ui/search/CommonSelect/ViewModel/IMCommonSelectPublicAccountsViewModel.h"

std::shared_ptr<IMCommonSelectRowsViewModel> IMCommonSelectPublicAccountsViewController::makeViewModel()
    const {
  return std::make_shared<IMCommonSelectPublicAccountsViewModel>();
}

std::unique_ptr<JWBaseCellHandler> IMCommonSelectPublicAccountsViewController::makeCellHandler() {
  auto handler = std::make_unique<IMCommonSelectPublicAccountsCellHandler>(
      std::static_pointer_cast<plat::ViewController>(shared_from_this()), nullptr);
  // The handler gets the callback as it stands now, so set it before the handler is made.
  handler->setOnPublicAccountsCellClickBlock(onPublicAccountsCellClickBlock);
  return handler;
}
