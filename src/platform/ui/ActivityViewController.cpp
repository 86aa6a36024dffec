#include "platform/ui/ActivityViewController.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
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

void Activity::activityDidFinish(bool completed) {
  lastFinish_ = completed;
  if (auto finish = std::move(finish_)) finish(completed);
}

ActivityViewController::ActivityViewController(std::vector<Value> activityItems,
                                               std::vector<ActivityPtr> applicationActivities)
    : items_(std::move(activityItems)), activities_(std::move(applicationActivities)) {
  setModalPresentationStyle(ModalPresentationStyle::OverFullScreen);
}

void ActivityViewController::loadView() {
  const Rect screen = Screen::main().bounds();
  auto root = std::make_shared<View>(screen);
  root->setBackgroundColor(Color::white(0, 0.4));
  root->setAutoresizingMask(kFlexibleSize);
  const std::weak_ptr<ActivityViewController> weakSelf = plat::shared(this);
  // The veil above the panel: a tap there cancels, as a tap beside a sheet does.
  auto veil = std::make_shared<Button>(screen);
  veil->setAutoresizingMask(kFlexibleSize);
  veil->addTarget(
      [weakSelf](Control&) {
        if (auto self = weakSelf.lock()) self->cancel();
      },
      kTouchUpInside);
  root->addSubview(veil);
  const auto offered = availableActivities();
  const auto rows = static_cast<double>((offered.size() + kPerRow - 1) / kPerRow);
  const double panelHeight = rows * kRowHeight + kCancelHeight + 20;
  auto panel =
      std::make_shared<View>(Rect{{0, screen.height() - panelHeight}, {screen.width(), panelHeight}});
  panel->setBackgroundColor(Color::white(0.95));
  panel->setAutoresizingMask(kFlexibleWidth | kFlexibleTopMargin);
  root->addSubview(panel);
  const double cell = screen.width() / kPerRow;
  for (std::size_t i = 0; i < offered.size(); ++i) {
    const auto& activity = offered[i];
    const double column = static_cast<double>(i % kPerRow) * cell;
    const double y = static_cast<double>(i / kPerRow) * kRowHeight + 10;
    auto button =
        std::make_shared<Button>(Rect{{column + (cell - kButtonSide) / 2, y}, {kButtonSide, kButtonSide}});
    button->setAccessibilityLabel(activity->activityTitle());
    button->setImage(activity->activityImage());
    const std::string type = activity->activityType();
    button->addTarget(
        [weakSelf, type](Control&) {
          if (auto self = weakSelf.lock()) self->chooseActivity(type);
        },
        kTouchUpInside);
    panel->addSubview(button);
    auto name = std::make_shared<Label>(Rect{{column, y + kButtonSide + 4}, {cell, kNameHeight}});
    name->setText(activity->activityTitle());
    name->setFont(Font::systemFont(11));
    name->setTextColor(Color::white(0.2));
    name->setTextAlignment(TextAlignment::Center);
    panel->addSubview(name);
  }
  auto cancelButton = std::make_shared<Button>(
      Rect{{10, panelHeight - kCancelHeight - 10}, {screen.width() - 20, kCancelHeight}});
  cancelButton->setTitle(SystemStrings::text("Cancel"));
  cancelButton->setTitleColor(Color::systemBlueColor());
  cancelButton->setBackgroundColor(Color::whiteColor());
  cancelButton->addTarget(
      [weakSelf](Control&) {
        if (auto self = weakSelf.lock()) self->cancel();
      },
      kTouchUpInside);
  panel->addSubview(cancelButton);
  setView(root);
}

std::vector<ActivityPtr> ActivityViewController::availableActivities() {
  std::vector<ActivityPtr> offered;
  for (const auto& activity : activities_)
    if (activity && activity->canPerformWithActivityItems(items_)) offered.push_back(activity);
  return offered;
}

bool ActivityViewController::chooseActivity(const std::string& activityType) {
  for (const auto& activity : availableActivities()) {
    if (activity->activityType() != activityType) continue;
    activity->prepareWithActivityItems(items_);
    auto completion = completion_;
    activity->setFinishHandler([completion, activityType](bool completed) {
      if (completion) completion(activityType, completed);
    });
    if (presentingViewController()) dismissViewController(true);
    activity->performActivity();
    return true;
  }
  return false;
}

void ActivityViewController::cancel() {
  if (presentingViewController()) dismissViewController(true);
  if (completion_) completion_("", false);
}

}  // namespace plat
