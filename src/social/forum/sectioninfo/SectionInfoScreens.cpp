/*
 * Lets the forum screen factory build this module's pages by name, each from a bag of named
 * arguments.
 */
#include "social/forum/sectioninfo/SectionInfoScreens.h"

#include "social/forum/common/ForumScreenFactory.h"
#include "social/forum/sectioninfo/ChangeIntroViewController.h"
#include "social/forum/sectioninfo/ChangeTagsViewController.h"
#include "social/forum/sectioninfo/SectionInfoViewController.h"

void SectionInfoScreens::registerScreens() {
  ForumScreenFactory::registerScreen(SectionInfoViewController::kClassName, [](const plat::Value& arguments) {
    // The given name serves as the title until the load replaces it with the section's own name.
    auto page = std::make_shared<SectionInfoViewController>(arguments["teamId"].stringValue(),
                                                            arguments["sectionName"].stringValue());
    page->setIsBeforeNavHidden(arguments["isBeforeNavHidden"].boolValue());
    return page;
  });
  // An editor built here gets the introduction text but no section record, unlike one opened from
  // the information cell, which receives both.
  ForumScreenFactory::registerScreen("ChangeIntroViewController", [](const plat::Value& arguments) {
    auto page = std::make_shared<ChangeIntroViewController>();
    page->setIntro(arguments["intro"].stringValue());
    return page;
  });
  ForumScreenFactory::registerScreen("ChangeTagsViewController", [](const plat::Value&) {
    return std::make_shared<ChangeTagsViewController>();
  });
}
