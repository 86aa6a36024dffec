#include "im/ui/groups/search/GroupSearchScreens.h"

#include "im/ui/component/IMScreens.h"
#include "im/ui/groups/GroupListItem.h"
#include "im/ui/groups/detail/GroupDetailInfoViewController.h"
#include "im/ui/groups/search/FindGroupViewController.h"
#include "im/ui/groups/search/GroupSearchViewController.h"

void installGroupSearchScreens() {
  auto& screens = IMScreens::shared();
  screens.groupSearchViewController = [] { return std::make_shared<GroupSearchViewController>(); };
  screens.findGroupViewController = [] { return std::make_shared<FindGroupViewController>(); };
  // A found group that does not read as one opens nothing.
  screens.groupDetailInfoViewController = [](const plat::Value& item) -> plat::ViewControllerPtr {
    const auto found = GroupListItem::fromJSON(item);
    if (!found) return nullptr;
    return GroupDetailInfoViewController::initWithGroupListItem(*found);
  };
}
