/*
 * Gives the forum screen factory one builder for each page name. Each builder makes a new page per
 * call and captures nothing, so pages built here share no state through it. Arguments arrive under
 * string keys, which whoever opens a page must spell exactly as they are read here.
 */
#include "social/forum/sectionsearch/ForumSectionSearchScreens.h"

#include "social/forum/common/ForumScreenFactory.h"
#include "social/forum/sectionsearch/SearchSectionResultViewController.h"
#include "social/forum/sectionsearch/SearchSectionViewController.h"
#include "social/forum/sectionsearch/SearchTagSectionResultViewController.h"
#include "social/forum/sectionsearch/SectionMemberListViewController.h"

void ForumSectionSearchScreens::registerScreens() {
  ForumScreenFactory::registerScreen("SectionMemberListViewController", [](const plat::Value& arguments) {
    // Hands the whole argument value on, so the keys of this page are read by the page class
    // itself, unlike the pages below.
    return SectionMemberListViewController::withArguments(arguments);
  });
  ForumScreenFactory::registerScreen("SearchSectionViewController", [](const plat::Value&) {
    return std::make_shared<SearchSectionViewController>();
  });
  // {"hotString", "tagName"}
  ForumScreenFactory::registerScreen("SearchSectionResultViewController", [](const plat::Value& arguments) {
    auto page = std::make_shared<SearchSectionResultViewController>();
    // Both texts are set before the page is returned, so the caller never receives a page that
    // lacks them.
    page->setHotString(arguments["hotString"].stringValue());
    page->setTagName(arguments["tagName"].stringValue());
    return page;
  });
  // {"tagName"}
  ForumScreenFactory::registerScreen("SearchTagSectionResultViewController",
                                     [](const plat::Value& arguments) {
                                       auto page = std::make_shared<SearchTagSectionResultViewController>();
                                       page->setTagName(arguments["tagName"].stringValue());
                                       return page;
                                     });
  // {"uuid", "categoryName"}
  ForumScreenFactory::registerScreen("SearchCategorySectionViewController", [](const plat::Value& arguments) {
    auto page = std::make_shared<SearchCategorySectionViewController>();
    // Only the uuid and the name are filled in; the rest of the category keeps its default values.
    ForumCategoryInfo category;
    category.uuid = arguments["uuid"].stringValue();
    category.categoryName = arguments["categoryName"].stringValue();
    page->setCategoryInfo(category);
    return page;
  });
}
