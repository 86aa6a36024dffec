/*
 * Filters the app's activities by the items to share and runs the chosen one. The constructor
 * cleans the items once, so the question whether an activity can act and its preparation both see
 * the cleaned ones. loadView makes a tile of each offered activity; a tap leads to chooseActivity,
 * and the activity's activityDidFinish leads back to the completion handler.
 */
#include "platform/ui/ActivityViewController.h"

#include <algorithm>
#include <cctype>

#include "platform/base/ShareableLink.h"

#include "platform/ui/Shared.h"
#include "platform/ui/SheetGrid.h"
#include "platform/ui/SystemStrings.h"

namespace plat {

void Activity::activityDidFinish(bool completed) {
  lastFinish_ = completed;
  // Taken out of the member before it runs, so a handler that sets a new one does not destroy the
  // function being executed.
  if (auto finish = std::move(finish_)) finish(completed);
}

ActivityViewController::ActivityViewController(std::vector<Value> activityItems,
                                               std::vector<ActivityPtr> applicationActivities)
    : items_(std::move(activityItems)), activities_(std::move(applicationActivities)) {
  // Every activity hands the items on (another app, the pasteboard, a message): an address among
  // them goes without what signs someone in.
  for (auto& item : items_)
    if (const auto* text = item.asString(); text && isAddress(*text)) item = Value(shareableLink(*text));
  setModalPresentationStyle(ModalPresentationStyle::OverFullScreen);
}

bool ActivityViewController::isAddress(std::string_view text) {
  const auto scheme = text.find("://");
  if (scheme == std::string_view::npos || scheme == 0) return false;
  const auto schemeChar = [](unsigned char c) { return std::isalnum(c) || c == '+' || c == '-' || c == '.'; };
  return std::all_of(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(scheme), schemeChar) &&
         std::none_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}

void ActivityViewController::loadView() {
  // The controller owns the view and so the tiles' callbacks; a strong pointer in them would keep
  // both alive for good.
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
  // The offer is worked out anew, so an activity that no longer accepts the items is refused even
  // if its tile is showing. Of two with the same type the first wins.
  for (const auto& activity : availableActivities()) {
    if (activity->activityType() != activityType) continue;
    activity->prepareWithActivityItems(items_);
    // The finish handler holds copies of the completion and the type, not the sheet, so work that
    // ends after the sheet is gone still reports.
    auto completion = completion_;
    activity->setFinishHandler([completion, activityType](bool completed) {
      if (completion) completion(activityType, completed);
    });
    if (presentingViewController()) dismissViewController(true);
    // Comes after setFinishHandler because an activity may finish inside this call, as the base
    // class does.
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
