#include "container/seam/KQPUIKit.h"

#include <algorithm>
#include <mutex>

#include "platform/app/Device.h"

namespace kqpui {

namespace {

std::mutex chromeMutex;
std::weak_ptr<Window> keyWindow_;
bool statusBarHidden = false;
int statusBarOrientation = Portrait;
std::weak_ptr<ApplicationDelegate> applicationDelegate;

}  // namespace

Rect mainScreenBounds() {
  const auto facts = plat::Device::current();
  return {0, 0, facts.screenWidth, facts.screenHeight};
}

void View::addSubview(const std::shared_ptr<View>& view) {
  if (!view || view.get() == this) return;
  if (auto old = view->superview()) {
    auto& siblings = old->subviews_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), view), siblings.end());
  }
  view->superview_ = std::static_pointer_cast<View>(shared_from_this());
  subviews_.push_back(view);
}

std::shared_ptr<View> ViewController::view() {
  if (!view_) {
    view_ = std::make_shared<View>();
    view_->frame = mainScreenBounds();
    viewDidLoad();
  }
  return view_;
}

void ViewController::presentViewController(const std::shared_ptr<ViewController>& controller, bool,
                                           std::function<void()> completion) {
  if (!controller || presented_) return;
  presented_ = controller;
  controller->presenting_ = std::static_pointer_cast<ViewController>(shared_from_this());
  controller->loadViewIfNeeded();
  if (auto alert = std::dynamic_pointer_cast<AlertController>(controller)) {
    if (auto window = this->window()) window->alerts_.push_back(alert);
  }
  if (completion) completion();
}

void ViewController::dismissViewControllerAnimated(bool, std::function<void()> completion) {
  // Dismissing from the presented controller dismisses it from its presenter.
  if (!presented_) {
    if (auto presenter = presenting_.lock()) {
      presenter->dismissViewControllerAnimated(false, std::move(completion));
      return;
    }
  }
  if (auto presented = presented_) {
    if (auto alert = std::dynamic_pointer_cast<AlertController>(presented)) {
      if (auto window = this->window()) {
        auto& alerts = window->alerts_;
        alerts.erase(std::remove(alerts.begin(), alerts.end(), alert), alerts.end());
      }
    }
    presented->presenting_.reset();
    presented_.reset();
  }
  if (completion) completion();
}

std::shared_ptr<Window> ViewController::window() const {
  if (auto window = window_.lock()) return window;
  if (auto navigation = navigationController_.lock()) return navigation->window();
  if (auto presenter = presenting_.lock()) return presenter->window();
  return nullptr;
}

std::shared_ptr<ViewController> NavigationController::topViewController() const {
  return stack_.empty() ? nullptr : stack_.back();
}

void NavigationController::pushViewController(const std::shared_ptr<ViewController>& controller, bool) {
  if (!controller || std::find(stack_.begin(), stack_.end(), controller) != stack_.end()) return;
  controller->navigationController_ = std::static_pointer_cast<NavigationController>(shared_from_this());
  stack_.push_back(controller);
  controller->loadViewIfNeeded();
}

std::shared_ptr<ViewController> NavigationController::popViewControllerAnimated(bool) {
  if (stack_.size() < 2) return nullptr;
  auto popped = stack_.back();
  stack_.pop_back();
  popped->navigationController_.reset();
  return popped;
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToViewController(
    const std::shared_ptr<ViewController>& controller, bool) {
  std::vector<std::shared_ptr<ViewController>> popped;
  const auto it = std::find(stack_.begin(), stack_.end(), controller);
  if (it == stack_.end()) return popped;
  popped.assign(it + 1, stack_.end());
  stack_.erase(it + 1, stack_.end());
  for (const auto& c : popped)
    c->navigationController_.reset();
  return popped;
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToRootViewControllerAnimated(
    bool animated) {
  if (stack_.empty()) return {};
  return popToViewController(stack_.front(), animated);
}

void NavigationController::setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers,
                                              bool) {
  for (const auto& c : stack_)
    c->navigationController_.reset();
  stack_.clear();
  const auto self = std::static_pointer_cast<NavigationController>(shared_from_this());
  for (auto& c : controllers) {
    if (!c) continue;
    c->navigationController_ = self;
    stack_.push_back(c);
  }
  if (auto top = topViewController()) top->loadViewIfNeeded();
}

bool AlertController::pressButton(const std::string& buttonTitle) {
  const auto it =
      std::find_if(actions.begin(), actions.end(), [&](const Action& a) { return a.title == buttonTitle; });
  if (it == actions.end()) return false;
  const auto handler = it->handler;
  // Keep the alert alive while it dismisses itself and runs the handler.
  const auto self = std::static_pointer_cast<AlertController>(shared_from_this());
  dismissViewControllerAnimated(false);
  if (handler) handler();
  return true;
}

void Window::setRootViewController(const std::shared_ptr<ViewController>& controller) {
  if (root_) root_->window_.reset();
  root_ = controller;
  if (root_) {
    root_->window_ = std::static_pointer_cast<Window>(shared_from_this());
    root_->loadViewIfNeeded();
  }
}

void Window::makeKeyAndVisible() {
  visible_ = true;
  std::lock_guard lock(chromeMutex);
  keyWindow_ = std::static_pointer_cast<Window>(shared_from_this());
}

bool Window::isKeyWindow() const {
  std::lock_guard lock(chromeMutex);
  return keyWindow_.lock().get() == this;
}

std::shared_ptr<Window> Window::keyWindow() {
  std::lock_guard lock(chromeMutex);
  return keyWindow_.lock();
}

void Window::resetKeyWindow() {
  std::lock_guard lock(chromeMutex);
  keyWindow_.reset();
}

std::vector<std::shared_ptr<AlertController>> Window::presentedAlerts() const {
  return alerts_;
}

std::string Window::describeControllerStack() const {
  std::string out = "window: ";
  if (!root_) return out + "(no root view controller)\n";
  const auto describe = [](const ViewController& c) {
    std::string line = c.className();
    if (!c.title().empty()) line += " \"" + c.title() + "\"";
    return line;
  };
  out += describe(*root_) + "\n";
  if (auto navigation = std::dynamic_pointer_cast<NavigationController>(root_)) {
    const auto& stack = navigation->viewControllers();
    if (stack.empty()) out += "  (empty stack)\n";
    for (std::size_t i = 0; i < stack.size(); ++i)
      out += "  [" + std::to_string(i) + "] " + describe(*stack[i]) + "\n";
  }
  for (auto presented = root_->presentedViewController(); presented;
       presented = presented->presentedViewController())
    out += "  presented: " + describe(*presented) + "\n";
  return out;
}

std::vector<std::vector<TableViewCell>> TableView::visibleCells() {
  std::vector<std::vector<TableViewCell>> cells;
  const auto source = dataSource.lock();
  if (!source) return cells;
  const long sections = source->numberOfSectionsInTableView(*this);
  for (long s = 0; s < sections; ++s) {
    cells.emplace_back();
    const long rows = source->tableViewNumberOfRowsInSection(*this, s);
    for (long r = 0; r < rows; ++r)
      cells.back().push_back(source->tableViewCellForRowAtIndexPath(*this, s, r));
  }
  return cells;
}

void TableView::selectRow(long section, long row) {
  const auto source = dataSource.lock();
  if (!source || section < 0 || row < 0 || section >= source->numberOfSectionsInTableView(*this) ||
      row >= source->tableViewNumberOfRowsInSection(*this, section))
    return;
  if (auto d = delegate.lock()) d->tableViewDidSelectRowAtIndexPath(*this, section, row);
}

std::shared_ptr<ApplicationDelegate> UIApplication::delegate() {
  std::lock_guard lock(chromeMutex);
  return applicationDelegate.lock();
}

void UIApplication::setDelegate(std::weak_ptr<ApplicationDelegate> delegate) {
  std::lock_guard lock(chromeMutex);
  applicationDelegate = std::move(delegate);
}

bool StatusBar::hidden() {
  std::lock_guard lock(chromeMutex);
  return statusBarHidden;
}
void StatusBar::setHidden(bool hidden) {
  std::lock_guard lock(chromeMutex);
  statusBarHidden = hidden;
}
int StatusBar::orientation() {
  std::lock_guard lock(chromeMutex);
  return statusBarOrientation;
}
void StatusBar::setOrientation(int orientation) {
  std::lock_guard lock(chromeMutex);
  statusBarOrientation = orientation;
}
void StatusBar::reset() {
  std::lock_guard lock(chromeMutex);
  statusBarHidden = false;
  statusBarOrientation = Portrait;
}

}  // namespace kqpui
