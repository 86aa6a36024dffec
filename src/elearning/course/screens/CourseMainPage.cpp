/*
 * Creates the screen by its class name and copies every property onto it by key; a product that is
 * no view controller gives null.
 */
#include "elearning/course/screens/CourseMainPage.h"

#include "platform/base/ClassFactory.h"
#include "platform/ui/ViewController.h"

std::shared_ptr<plat::ViewController> makeCourseMainPage(const plat::Value& properties) {
  auto page = std::dynamic_pointer_cast<plat::ViewController>(
      plat::ClassFactory::shared().create(kCourseMainViewControllerClass));
  if (!page) return nullptr;
  for (const auto& [key, value] : properties.dictionaryItems())
    page->setValueForKey(value, key);
  return page;
}
