/*
 * Takes one page out of its navigation stack wherever it stands: a pop when it is on top,
 * otherwise a new stack without it.
 */
#include "uikit/QYVCloseViewController.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "platform/ui/NavigationController.h"

void qyv_closeViewControllerIfOnStack(plat::ViewController& receiver, bool animated) {
  const auto navigation = receiver.navigationController();
  if (!navigation) return;
  const auto& stack = navigation->viewControllers();
  const auto isReceiver = [&](const plat::ViewControllerPtr& page) { return page.get() == &receiver; };
  const auto found = std::find_if(stack.begin(), stack.end(), isReceiver);
  // Not found means the page has already left; the first place is the root, which must stay.
  if (found == stack.end() || found == stack.begin()) return;
  if (isReceiver(stack.back())) {
    navigation->popViewController(animated);
    return;
  }
  // The stack is only read by reference, so the remaining pages go into a new list: A, B, C with B
  // as receiver becomes A, C. This change is never animated, whatever the caller asked, since the
  // page on show stays the same.
  std::vector<plat::ViewControllerPtr> rest;
  std::copy_if(stack.begin(), stack.end(), std::back_inserter(rest),
               [&](const plat::ViewControllerPtr& page) { return !isReceiver(page); });
  navigation->setViewControllers(std::move(rest), false);
}
