#include "web/decorators/KQPDecoratedWebController.h"

#include "platform/net/URLError.h"
#include "platform/ui/NavigationController.h"

bool KQPDecoratedWebController::isURLLoadingCacelledWithError(const plat::Error& error) const {
  return (error.domain == kWebKitErrorDomain && error.code == kWebKitErrorCannotShowURL) ||
         (error.domain == plat::kNSURLErrorDomain && error.code == plat::kURLErrorCancelled);
}

bool KQPDecoratedWebController::beingPresentedModally() const {
  if (!presentingViewController()) return false;
  // A controller at the root of a presented navigation stack counts as presented too.
  const auto navigation = navigationController();
  return !navigation || navigation->viewControllers().empty() ||
         navigation->viewControllers().front().get() == this;
}

bool KQPDecoratedWebController::isTopOfNavigation() const {
  const auto navigation = navigationController();
  return navigation && navigation->topViewController().get() == this;
}

#include "web/decorators/QYVPluginDecorator.h"
#include "web/decorators/QYVWebViewDecorator.h"

namespace {
std::shared_ptr<plat::View> barOf(const plat::ViewController& controller) {
  const auto navigation = controller.navigationController();
  return navigation ? navigation->navigationBar() : nullptr;
}
}  // namespace

std::shared_ptr<plat::View> QYVWebViewControllerBase::navigationBar() const {
  return barOf(*this);
}
std::shared_ptr<plat::View> QYVPluginWebControllerBase::navigationBar() const {
  return barOf(*this);
}
