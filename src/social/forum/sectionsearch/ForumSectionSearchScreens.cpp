#include "social/forum/sectionsearch/ForumSectionSearchScreens.h"

#include "social/forum/common/ForumScreenFactory.h"
#include "social/forum/sectionsearch/SectionMemberListViewController.h"

void ForumSectionSearchScreens::registerScreens() {
  ForumScreenFactory::registerScreen("SectionMemberListViewController", [](const plat::Value& arguments) {
    return SectionMemberListViewController::withArguments(arguments);
  });
}
