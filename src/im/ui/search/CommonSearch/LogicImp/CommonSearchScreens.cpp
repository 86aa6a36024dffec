/*
 * Fills the slots with default makers and keeps one process-wide set for callers to read or
 * overwrite. The first shared() call builds that set from defaults(), and the registered reset
 * later assigns fresh defaults into the same object, so references to it stay valid.
 */
#include "im/ui/search/CommonSearch/LogicImp/CommonSearchScreens.h"

#include "im/ui/component/IMScreens.h"
#include "platform/base/ResetRegistry.h"

namespace {

void resetShared() {
  CommonSearchScreens::shared() = CommonSearchScreens::defaults();
}

}  // namespace

CommonSearchScreens CommonSearchScreens::defaults() {
  CommonSearchScreens screens;
  // Only the plain values reach the placeholder; the source page and the blocks are left out. The
  // two search implementation slots stay empty.
  screens.commonSearchViewController = [](const IMCommonSearchViewControllerArguments& arguments) {
    plat::Value values =
        plat::Value::dictionary({{"searchString", arguments.searchString},
                                 {"options", static_cast<long long>(arguments.options)},
                                 {"recentTypeOptions", static_cast<long long>(arguments.recentTypeOptions)},
                                 {"isMultiSelected", arguments.isMultiSelected}});
    if (arguments.titleText) values.set("titleText", *arguments.titleText);
    return std::make_shared<IMPlaceholderViewController>("IMCommonSearchViewController", std::move(values));
  };
  screens.orgViewController = [] { return std::make_shared<IMOrgTreePage>(); };
  return screens;
}

CommonSearchScreens& CommonSearchScreens::shared() {
  static CommonSearchScreens screens = defaults();
  plat::ResetRegistry::addOnce<&resetShared>();
  return screens;
}
