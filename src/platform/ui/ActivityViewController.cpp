#include "platform/ui/ActivityViewController.h"

#include "platform/ui/Shared.h"
#include "platform/ui/SheetGrid.h"
#include "platform/ui/SystemStrings.h"

namespace plat {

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
  const std::weak_ptr<ActivityViewController> weakSelf = plat::shared(this);
  std::vector<SheetTile> tiles;
  for (const auto& activity : availableActivities())
    tiles.push_back({activity->activityTitle(), activity->activityImage(), Image(),
                     [weakSelf, type = activity->activityType()] {
                       if (auto self = weakSelf.lock()) self->chooseActivity(type);
                     }});
  setView(makeSheetGrid(tiles, SystemStrings::text("Cancel"), [weakSelf] {
            if (auto self = weakSelf.lock()) self->cancel();
          }).root);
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
