/*
 * Ties the page's class name to a function that builds a new page per request and passes on
 * whether the navigation bar was hidden before, which the page uses when it leaves.
 */
#include "social/forum/sectioncreate/SectionCreateScreens.h"

#include "social/forum/common/ForumScreenFactory.h"
#include "social/forum/sectioncreate/SectionCreateViewController.h"

void SectionCreateScreens::registerScreens() {
  ForumScreenFactory::registerScreen(SectionCreateViewController::kClassName,
                                     [](const plat::Value& arguments) {
                                       auto page = std::make_shared<SectionCreateViewController>();
                                       page->setIsBeforeNavHidden(arguments["isBeforeNavHidden"].boolValue());
                                       return page;
                                     });
}
