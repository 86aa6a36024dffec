/*
 * Builds navigation bar items from dictionaries and routes their taps to a selector on a target or
 * on the screen itself. The header call shows the bar and then hands each entry to the matching
 * setter; the setters replace items while the add functions append to them. Every item goes
 * through one factory, whose tap handler also supplies the default back behaviour. A separate
 * helper keeps a scroll view's content clear of the bar.
 */
#include "im/ui/shell/UIViewControllerCore.h"

#include <algorithm>

#include "im/ui/shell/IMBundleManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"

namespace {

// The left item uses this name when it has no action, and the tap handler compares against it to
// decide on the built-in pop, so both must use the same text.
constexpr const char* kBackAction = "core_leftButtonClick:";

std::string textOf(const plat::Value& value) {
  return value.isString() ? *value.asString() : std::string();
}

plat::BarButtonItemPtr itemFrom(plat::ViewController& controller, const plat::Value& item) {
  return createItemWithImageName(controller, textOf(item["foreground_image"]),
                                 textOf(item["foreground_highlighted_image"]), item["target"],
                                 textOf(item["action"]));
}

}  // namespace

void core_initialNavigationHeader(plat::ViewController& controller, const plat::Value& dictionary) {
  // The bar is shown even when the dictionary is null; only the title and items are then left
  // alone.
  if (auto navigation = controller.navigationController()) navigation->setNavigationBarHidden(false);
  if (dictionary.isNull()) return;
  core_setTitleWithText(controller, dictionary["title_item"]);
  // A missing left_item still installs the standard back button, whereas a missing title or right
  // item changes nothing.
  core_setLeftBarButtonItem(controller, dictionary["left_item"]);
  core_setRightBarButtonItem(controller, dictionary["right_item"]);
}

void core_setTitleWithText(plat::ViewController& controller, const plat::Value& dictionary) {
  if (dictionary.isNull()) return;
  // A dictionary without a string "text" sets an empty title; only a null one keeps the current
  // title.
  controller.navigationItem().setTitle(textOf(dictionary["text"]));
}

void core_setLeftBarButtonItem(plat::ViewController& controller, const plat::Value& dictionary) {
  std::string normal = "general_top_icon_back_normal.png";
  std::string highlighted = "general_top_icon_back_pressed.png";
  std::string action;
  plat::Value target;
  // A given dictionary replaces the default images completely. If it names no image the button
  // gets none, while a missing action still falls back to the back action below.
  if (!dictionary.isNull()) {
    normal = textOf(dictionary["foreground_image"]);
    highlighted = textOf(dictionary["foreground_highlighted_image"]);
    action = textOf(dictionary["action"]);
    target = dictionary["target"];
  }
  if (action.empty()) action = kBackAction;
  controller.navigationItem().setLeftBarButtonItems(
      {createItemWithImageName(controller, normal, highlighted, target, action)});
}

void core_setRightBarButtonItem(plat::ViewController& controller, const plat::Value& dictionary) {
  if (dictionary.isNull()) return;
  controller.navigationItem().setRightBarButtonItems({itemFrom(controller, dictionary)});
}

void core_addLeftBarButtonItem(plat::ViewController& controller, const plat::Value& dictionary) {
  if (dictionary.isNull()) return;
  // The current items are copied, extended and set again, so the new one comes last and the
  // existing ones stay.
  auto items = controller.navigationItem().leftBarButtonItems();
  items.push_back(itemFrom(controller, dictionary));
  controller.navigationItem().setLeftBarButtonItems(std::move(items));
}

void core_addRightBarButtonItem(plat::ViewController& controller, const plat::Value& dictionary) {
  if (dictionary.isNull()) return;
  auto items = controller.navigationItem().rightBarButtonItems();
  items.push_back(itemFrom(controller, dictionary));
  controller.navigationItem().setRightBarButtonItems(std::move(items));
}

void core_leftButtonClick(plat::ViewController& controller) {
  if (auto navigation = controller.navigationController()) navigation->popViewController(true);
}

plat::BarButtonItemPtr createItemWithImageName(plat::ViewController& controller, const std::string& normal,
                                               const std::string& highlighted, const plat::Value& target,
                                               const std::string& selectorName) {
  auto button = std::make_shared<plat::Button>(plat::Rect{{0, 0}, {30, 30}});
  if (!normal.empty()) button->setBackgroundImage(IMBundleManager::imageNamed(normal), plat::kStateNormal);
  if (!highlighted.empty())
    button->setBackgroundImage(IMBundleManager::imageNamed(highlighted), plat::kStateHighlighted);
  if (!selectorName.empty()) {
    // The handler lives in a button that the screen's own navigation item holds, so strong
    // references here could keep the screen or target alive in a cycle.
    std::weak_ptr<plat::Object> weakController = controller.shared_from_this();
    std::weak_ptr<plat::Object> weakTarget = target.asObject();
    // Remembers whether a target was given at all. Once a given target has been destroyed, the tap
    // does nothing instead of being sent to the controller.
    const bool hasTarget = target.isObject();
    button->addTarget(
        [weakController, weakTarget, hasTarget, selectorName](plat::Control& sender) {
          auto receiver = hasTarget ? weakTarget.lock() : weakController.lock();
          if (!receiver) return;
          bool answered = false;
          receiver->performSelector(selectorName, plat::Value(sender.shared_from_this()), plat::Value(),
                                    &answered);
          // The receiver gets the selector first, so a screen that answers it handles back itself.
          // The pop runs only if nobody answered, the name is the back action and the receiver is
          // a view controller; other unanswered names are ignored.
          if (!answered && selectorName == kBackAction)
            if (auto screen = std::dynamic_pointer_cast<plat::ViewController>(receiver))
              core_leftButtonClick(*screen);
        },
        plat::kTouchUpInside);
  }
  return std::make_shared<plat::BarButtonItem>(button);
}

void core_insetBelowNavigationBar(plat::ViewController& controller, plat::ScrollView& list) {
  double top = 0;
  const auto navigation = controller.navigationController();
  if (navigation && !navigation->isNavigationBarHidden()) {
    const auto bar = navigation->navigationBar();
    // The bar's bounds are converted into the root view's coordinates, as the two need not share
    // an origin. A bar that ends above the view gives 0, never a negative inset.
    top = std::max(0.0, bar->convertRectTo(bar->bounds(), controller.view().get()).maxY());
  }
  auto inset = list.contentInset();
  // Layout passes repeat, so an unchanged inset returns early and leaves the scroll position
  // alone.
  if (inset.top == top) return;
  // This must be read before the inset changes. With inset 0 and offset 0 the list is at its top,
  // so a new inset of 88 moves the offset to -88; a list scrolled to 200 stays there. The half
  // point absorbs rounding.
  const bool atTop = list.contentOffset().y <= -inset.top + 0.5;
  inset.top = top;
  list.setContentInset(inset);
  if (atTop) list.setContentOffset({list.contentOffset().x, -top});
}
