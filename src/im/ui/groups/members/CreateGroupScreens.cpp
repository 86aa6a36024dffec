/*
 * Stores a factory that copies the caller's choices onto a new page before handing it back, ahead
 * of the page's loading.
 */
#include "im/ui/groups/members/CreateGroupScreens.h"

#include "im/ui/component/IMScreens.h"
#include "im/ui/groups/members/CreateGroupViewController.h"

void installCreateGroupScreens() {
  IMScreens::shared().createGroupViewController = [](const std::vector<std::string>& selectMembers,
                                                     bool isNeedIntroduction,
                                                     IMCreateGroupViewController::CreateGroupBlock block) {
    auto page = CreateGroupViewController::init();
    page->isNeedIntroduction = isNeedIntroduction;
    // An empty list leaves the optional unset, which the page later sends as an empty list.
    if (!selectMembers.empty()) page->selectMembers = selectMembers;
    page->createGroupBlock = std::move(block);
    return page;
  };
}
