#include "elearning/shell/core/OwnStudyLink.h"

#include "container/KQPWendel.h"
#include "platform/base/TextFormat.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"

namespace {

// The screen a page pushed "over" the given one goes on: the screen itself when it stands on a
// navigation stack, else the top screen of the stack it holds (a presenter is often the window's
// tab container).
plat::ViewControllerPtr screenWithNavigation(const plat::ViewControllerPtr& screen) {
  if (!screen || screen->navigationController()) return screen;
  if (const auto nav = std::dynamic_pointer_cast<plat::NavigationController>(screen))
    return nav->topViewController();
  if (const auto tabs = std::dynamic_pointer_cast<plat::TabBarController>(screen))
    return screenWithNavigation(tabs->selectedViewController());
  return screen;
}

}  // namespace

std::string OwnStudyLink::markup(std::string_view around, std::string_view words) {
  return plat::formatText(around,
                          {std::string("<a href=\"") + kAddress + "\">" + std::string(words) + "</a>"});
}

bool OwnStudyLink::open(const std::string& url, const plat::ViewControllerPtr& from) {
  if (url != kAddress) return false;
  if (!from) return true;
  plat::ViewControllerPtr source = from;
  if (!from->navigationController()) {
    const auto presenter = from->presentingViewController();
    if (!presenter) return true;
    from->dismissViewController(false);
    source = screenWithNavigation(presenter);
  }
  const auto nav = source ? source->navigationController() : nullptr;
  if (!nav) return true;
  KQPWendel::instance()->goPage(plat::Value::dictionary({{"KEY_CMP_SRC_CONTROLLER", plat::Value(source)}}),
                                kAddress);
  const auto home = nav->topViewController();
  if (home && home != source && home->respondsToSelector(kShowOwnStudy))
    home->performSelector(kShowOwnStudy, plat::Value(), plat::Value());
  return true;
}
