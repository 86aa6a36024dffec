/*
 * Fills the inherited drawer screen with the bar title and a visible empty view, once the base
 * class has loaded its own views.
 */
#include "elearning/shell/CenterViewController.h"

#include "elearning/shell/ui/EmptyView.h"
#include "elearning/shell/ui/JWBackgroundView.h"
#include "platform/ui/Color.h"

void CenterViewController::viewDidLoad() {
  CenterDrawerViewController::viewDidLoad();
  navigationView()->setTitle(std::string(kTitle), std::nullopt);
  emptyView()->setEmptyImg("course_empty", kEmptyText);
  emptyView()->setBackgroundColor(plat::Color::whiteColor());
  emptyView()->setHidden(false);
}
