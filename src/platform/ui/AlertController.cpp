/*
 * Holds an alert's actions and text fields and turns a press into a dismissal followed by the
 * action's handler. Fields can come before or after the view loads: addTextField attaches to a
 * loaded view at once, and viewDidLoad picks up the rest. On appearing, the alert has the
 * presenter's window put away a keyboard that belongs to something outside it.
 */
#include "platform/ui/AlertController.h"

#include "platform/ui/Window.h"

namespace plat {

AlertController::AlertController(std::string title, std::string message, Style style)
    : message_(std::move(message)), style_(style) {
  setTitle(std::move(title));
  setModalPresentationStyle(ModalPresentationStyle::OverFullScreen);
}

void AlertController::addAction(AlertAction action) {
  actions_.push_back(std::move(action));
}

void AlertController::setActionEnabled(std::size_t index, bool enabled) {
  if (index < actions_.size()) actions_[index].enabled = enabled;
}

void AlertController::addTextField(const std::function<void(TextField&)>& configure) {
  if (style_ != Style::Alert) return;
  auto field = std::make_shared<TextField>(Rect{{0, 0}, {240, 24}});
  if (configure) configure(*field);
  fields_.push_back(field);
  if (isViewLoaded()) view()->addSubview(field);
}

void AlertController::viewDidLoad() {
  ViewController::viewDidLoad();
  for (const auto& field : fields_)
    if (!field->superview()) view()->addSubview(field);
}

void AlertController::viewWillAppear(bool animated) {
  ViewController::viewWillAppear(animated);
  const auto presenter = presentingViewController();
  // With no presenter, or one whose view is not loaded or not in a window, the keyboard is left
  // alone.
  Window* window = presenter && presenter->isViewLoaded() ? presenter->view()->window() : nullptr;
  if (!window) return;
  const View* own = view().get();
  // True spares a responder: the alert's own view or anything below it.
  window->putKeyboardAwayOutside([own](const Responder& responder) {
    const auto* view = dynamic_cast<const View*>(&responder);
    return view && view->isDescendantOf(own);
  });
}

bool AlertController::pressAction(std::size_t index) {
  if (index >= actions_.size() || !actions_[index].enabled) return false;
  // Dismissing may drop the last other reference to the alert, so one is held here. The action is
  // copied because its handler may change actions_ while it runs.
  auto keep = weak_from_this().lock();
  const AlertAction action = actions_[index];
  dismissViewController(false);
  if (action.handler) action.handler(action);
  return true;
}

bool AlertController::pressAction(const std::string& title) {
  for (std::size_t i = 0; i < actions_.size(); ++i) {
    // The first match decides: if it is disabled the result is false, even when a later action has
    // the same title.
    if (actions_[i].title == title) return pressAction(i);
  }
  return false;
}

std::string AlertController::description() const {
  // Title "T", message "M" and two actions give: Alert "T" "M" [OK, Cancel]. An empty message is
  // left out, an empty title still shows its quotes.
  std::string d = style_ == Style::Alert ? "Alert" : "ActionSheet";
  d += " \"" + title() + "\"";
  if (!message_.empty()) d += " \"" + message_ + "\"";
  d += " [";
  for (std::size_t i = 0; i < actions_.size(); ++i)
    d += (i ? ", " : "") + actions_[i].title;
  return d + "]";
}

}  // namespace plat
