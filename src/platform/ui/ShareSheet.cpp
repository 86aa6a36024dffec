#include "platform/ui/ShareSheet.h"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <set>

#include "platform/base/ResetRegistry.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Shared.h"
#include "platform/ui/SystemStrings.h"

namespace plat {

namespace {
constexpr double kButtonSide = 60;
constexpr double kRowHeight = 90;
constexpr double kCancelHeight = 44;
constexpr double kNameHeight = 14;
constexpr int kPerRow = 4;
}  // namespace

ShareActivity::ShareActivity(std::string title, Image image, Image backgroundImage, ActionBlock actionBlock)
    : title_(std::move(title)),
      image_(std::move(image)),
      backgroundImage_(std::move(backgroundImage)),
      actionBlock_(std::move(actionBlock)) {}

ShareSheet::ShareSheet(const std::vector<std::shared_ptr<ShareActivity>>& activities) {
  for (const auto& activity : activities) {
    if (activity && activity->isAvailable()) activities_.push_back(activity);
  }
  setModalPresentationStyle(ModalPresentationStyle::OverFullScreen);
}

namespace {

// An action that brings no picture (the system's own: copy, open in the browser, mail) still gets
// a tile a person sees as a button: a white rounded square with one telling character of its
// name, the initial of a Latin name in it ("在 Chrome 中打开"), else its first character past
// a leading "在" ("在浏览器中打开"), so two such tiles side by side do not look alike.
std::string tileCharacter(const std::string& title) {
  for (const char c : title)
    if (std::isalpha(static_cast<unsigned char>(c)))
      return std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
  std::size_t start = title.rfind("在", 0) == 0 && title.size() > 3 ? 3 : 0;
  std::size_t end = start < title.size() ? start + 1 : start;
  while (end < title.size() && (static_cast<unsigned char>(title[end]) & 0xC0) == 0x80)
    ++end;
  return title.substr(start, end - start);
}

void drawPlainTile(Button& button, const std::string& title) {
  button.setTitle(tileCharacter(title));
  button.setTitleColor(Color::systemBlueColor());
  button.titleLabel()->setFont(Font::boldSystemFont(26));
  button.setBackgroundColor(Color::whiteColor());
  button.layer().setCornerRadius(12);
  button.layer().setBorderColor(Color::white(0.8));
  button.layer().setBorderWidth(0.5);
  button.setClipsToBounds(true);
}

}  // namespace

void ShareSheet::loadView() {
  const Rect screen = Screen::main().bounds();
  auto root = std::make_shared<View>(screen);
  root->setBackgroundColor(Color::white(0, 0.4));
  root->setAutoresizingMask(kFlexibleSize);
  const auto rows = static_cast<double>((activities_.size() + kPerRow - 1) / kPerRow);
  const double panelHeight = rows * kRowHeight + kCancelHeight + 20;
  auto panel =
      std::make_shared<View>(Rect{{0, screen.height() - panelHeight}, {screen.width(), panelHeight}});
  panel->setBackgroundColor(Color::white(0.95));
  root->addSubview(panel);
  const double cell = screen.width() / kPerRow;
  std::weak_ptr<ShareSheet> weakSelf = plat::shared(this);
  for (std::size_t i = 0; i < activities_.size(); ++i) {
    const auto& activity = activities_[i];
    const double x = static_cast<double>(i % kPerRow) * cell + (cell - kButtonSide) / 2;
    const double y = static_cast<double>(i / kPerRow) * kRowHeight + 10;
    auto button = std::make_shared<Button>(Rect{{x, y}, {kButtonSide, kButtonSide}});
    // The picture fills the square; the name stands under it, across the cell, in dark grey
    // on the light panel (a title inside the square would be cut).
    button->setAccessibilityLabel(activity->title());
    button->setImage(activity->image());
    auto name = std::make_shared<Label>(
        Rect{{static_cast<double>(i % kPerRow) * cell, y + kButtonSide + 4}, {cell, kNameHeight}});
    name->setText(activity->title());
    name->setFont(Font::systemFont(11));
    name->setTextColor(Color::white(0.2));
    name->setTextAlignment(TextAlignment::Center);
    panel->addSubview(name);
    button->setBackgroundImage(activity->backgroundImage());
    if (activity->image().isEmpty() && activity->backgroundImage().isEmpty())
      drawPlainTile(*button, activity->title());
    button->addTarget(
        [weakSelf, i](Control&) {
          if (auto self = weakSelf.lock()) self->perform(i);
        },
        kTouchUpInside);
    panel->addSubview(button);
    buttons_.push_back(button);
  }
  cancel_ = std::make_shared<Button>(
      Rect{{10, panelHeight - kCancelHeight - 10}, {screen.width() - 20, kCancelHeight}});
  cancel_->setTitle(SystemStrings::text(kCancelTitle));
  cancel_->setTitleColor(Color::systemBlueColor());
  cancel_->setBackgroundColor(Color::whiteColor());
  cancel_->addTarget(
      [weakSelf](Control&) {
        if (auto self = weakSelf.lock()) self->dismissAnimated();
      },
      kTouchUpInside);
  panel->addSubview(cancel_);
  setView(root);
}

const std::vector<std::shared_ptr<Button>>& ShareSheet::activityButtons() {
  view();
  return buttons_;
}

std::shared_ptr<Button> ShareSheet::cancelButton() {
  view();
  return cancel_;
}

void ShareSheet::showFrom(const std::shared_ptr<ViewController>& controller) {
  if (!controller) return;
  presenter_ = controller;
  controller->presentViewController(plat::shared(this), true);
}

void ShareSheet::dismissAnimated(std::function<void()> completion) {
  auto presenter = presentingViewController();
  if (!presenter) {
    if (completion) completion();
    return;
  }
  presenter->dismissViewController(true, std::move(completion));
}

void ShareSheet::perform(std::size_t index) {
  if (index >= activities_.size()) return;
  auto keep = plat::shared(this);
  const auto activity = activities_[index];
  activity->setActivitySheet(keep);
  if (activity->actionBlock()) activity->actionBlock()(*activity, *this);
}

namespace {
std::mutex composeMutex;
std::set<std::string>& availableServices() {
  static std::set<std::string> services;
  return services;
}
}  // namespace

bool ComposeViewController::isAvailableForServiceType(const std::string& serviceType) {
  std::lock_guard lock(composeMutex);
  return availableServices().count(serviceType) != 0;
}

void ComposeViewController::setAvailable(const std::string& serviceType, bool available) {
  ResetRegistry::addOnce<&ComposeViewController::reset>();
  std::lock_guard lock(composeMutex);
  if (available) {
    availableServices().insert(serviceType);
  } else {
    availableServices().erase(serviceType);
  }
}

void ComposeViewController::reset() {
  std::lock_guard lock(composeMutex);
  availableServices().clear();
}

std::shared_ptr<ComposeViewController> ComposeViewController::composeViewControllerForServiceType(
    const std::string& serviceType) {
  if (!isAvailableForServiceType(serviceType)) return nullptr;
  return std::make_shared<ComposeViewController>(serviceType);
}

bool ComposeViewController::setInitialText(std::string text) {
  text_ = std::move(text);
  return true;
}

bool ComposeViewController::addURL(std::string url) {
  if (url.empty()) return false;
  urls_.push_back(std::move(url));
  return true;
}

bool ComposeViewController::addImage(Image image) {
  if (image.isEmpty()) return false;
  images_.push_back(std::move(image));
  return true;
}

}  // namespace plat
