/*
 * Connects the screens to their openers by filling factory slots in two shared registries. Three
 * slots in CommonSearchScreens make the search logic, its aggregate variant and the full search
 * page; one in IMScreens makes the contact picker. Nothing is built here: each lambda creates its
 * object when the slot is called, so installation has to come before the first opening.
 */
#include "im/ui/search/SearchScreens.h"

#include "im/ui/search/CommonSearch/IMCommonSearchViewController.h"
#include "im/ui/search/CommonSearch/LogicImp/CommonSearchScreens.h"
#include "im/ui/search/CommonSearch/LogicImp/IMCommonSearchAggregateLoginImp.h"
#include "im/ui/search/CommonSearch/LogicImp/IMCommonSearchLogicImp.h"
#include "im/ui/search/CommonSelect/IMCommonSelectViewController.h"

void installSearchScreens() {
  auto& screens = CommonSearchScreens::shared();
  // The explicit return type turns the concrete logic's pointer into the interface the slot hands
  // out.
  screens.commonSearchLogicImp =
      [](const CommonSearchScreens::Table& table, const CommonSearchScreens::Controller& controller,
         const CommonSearchScreens::Controller& source, std::int64_t options, std::int64_t recentTypeOptions,
         const std::optional<std::string>& sectionTitle,
         bool isSupportVirtualOrg) -> std::shared_ptr<IIMCommonSearchLogicImp> {
    return IMCommonSearchLogicImp::initWithTableView(table, controller, source, options, recentTypeOptions,
                                                     sectionTitle, isSupportVirtualOrg);
  };
  // The aggregate variant takes neither a section title nor the virtual-organisation flag.
  screens.commonSearchAggregateLogicImp =
      [](const CommonSearchScreens::Table& table, const CommonSearchScreens::Controller& controller,
         const CommonSearchScreens::Controller& source, std::int64_t options,
         std::int64_t recentTypeOptions) -> std::shared_ptr<IIMCommonSearchLogicImp> {
    return IMCommonSearchAggregateLoginImp::initWithTableView(table, controller, source, options,
                                                              recentTypeOptions);
  };
  screens.commonSearchViewController =
      [](const IMCommonSearchViewControllerArguments& arguments) -> plat::ViewControllerPtr {
    return IMCommonSearchViewController::initWithSearchString(arguments);
  };
  // The picker goes into the registry of the IM screens, not into the search one used above.
  IMScreens::shared().commonSelectViewController =
      [](std::int64_t options, std::int64_t userStyle,
         const std::string& titleText) -> std::shared_ptr<IMCommonSelectPage> {
    return IMCommonSelectViewController::initWithOptions(options, userStyle, titleText);
  };
}
