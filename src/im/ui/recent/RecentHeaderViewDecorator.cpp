#include "im/ui/recent/RecentHeaderViewDecorator.h"

#include "im/ui/recent/RecentViewController.h"

void RecentHeaderViewDecorator::setNavTitle(const std::string& title, bool showSpinner) {
  if (const auto page = controller()) page->setTitle(title);
  RecentDecorator::setNavTitle(title, showSpinner);
}
