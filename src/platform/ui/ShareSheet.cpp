/*
 * Shows a filtered list of share actions as a modal grid of buttons, and keeps the process-wide
 * set of services for which a compose screen may be made. The constructor picks the actions,
 * loadView builds one tile for each, and a tap comes back to perform with the tile's index, so
 * tiles, buttons and actions must keep the same order. The compose screen only gathers text, links
 * and images in memory.
 */
#include "platform/ui/ShareSheet.h"

#include <algorithm>
#include <mutex>
#include <set>

#include "platform/base/ResetRegistry.h"
#include "platform/base/ShareableLink.h"
#include "platform/ui/Shared.h"
#include "platform/ui/SheetGrid.h"
#include "platform/ui/SystemStrings.h"

namespace plat {

ShareActivity::ShareActivity(std::string title, Image image, Image backgroundImage, ActionBlock actionBlock)
    : title_(std::move(title)),
      image_(std::move(image)),
      backgroundImage_(std::move(backgroundImage)),
      actionBlock_(std::move(actionBlock)) {}

ShareSheet::ShareSheet(const std::vector<std::shared_ptr<ShareActivity>>& activities) {
  for (const auto& activity : activities) {
    // Null and unavailable actions are dropped once, here, and later indexes count only those
    // kept: of {A, null, B}, B becomes index 1.
    if (activity && activity->isAvailable()) activities_.push_back(activity);
  }
  setModalPresentationStyle(ModalPresentationStyle::OverFullScreen);
}

void ShareSheet::loadView() {
  // The tile closures end up in buttons this sheet owns, so a strong pointer in them would form a
  // cycle and the sheet would never be freed. plat::shared also needs an existing shared owner, so
  // this cannot run from the constructor.
  std::weak_ptr<ShareSheet> weakSelf = plat::shared(this);
  std::vector<SheetTile> tiles;
  for (std::size_t i = 0; i < activities_.size(); ++i)
    tiles.push_back(
        {activities_[i]->title(), activities_[i]->image(), activities_[i]->backgroundImage(), [weakSelf, i] {
           if (auto self = weakSelf.lock()) self->perform(i);
         }});
  auto grid = makeSheetGrid(tiles, SystemStrings::text(kCancelTitle), [weakSelf] {
    if (auto self = weakSelf.lock()) self->dismissAnimated();
  });
  buttons_ = std::move(grid.buttons);
  cancel_ = std::move(grid.cancel);
  setView(grid.root);
}

const std::vector<std::shared_ptr<Button>>& ShareSheet::activityButtons() {
  // Called for its effect: buttons_ stays empty until loadView has run.
  view();
  return buttons_;
}

std::shared_ptr<Button> ShareSheet::cancelButton() {
  view();
  return cancel_;
}

void ShareSheet::showFrom(const std::shared_ptr<ViewController>& controller) {
  if (!controller) return;
  // Held weakly, so presentingController() turns null once that controller is gone. Dismissal does
  // not use this field.
  presenter_ = controller;
  controller->presentViewController(plat::shared(this), true);
}

void ShareSheet::dismissAnimated(std::function<void()> completion) {
  auto presenter = presentingViewController();
  // With nothing to dismiss, the completion runs at once, before this method returns, so the
  // caller's next step is not lost.
  if (!presenter) {
    if (completion) completion();
    return;
  }
  presenter->dismissViewController(true, std::move(completion));
}

void ShareSheet::perform(std::size_t index) {
  if (index >= activities_.size()) return;
  // The block may dismiss the sheet and drop the last outside reference to it; this pointer and
  // the copied activity keep both alive until the block returns.
  auto keep = plat::shared(this);
  const auto activity = activities_[index];
  // Stored before the block runs, so activitySheet() already answers inside it.
  activity->setActivitySheet(keep);
  if (activity->actionBlock()) activity->actionBlock()(*activity, *this);
}

namespace {
std::mutex composeMutex;
// Callers hold composeMutex for as long as they use the returned set.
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
  // Done before locking: reset() takes the same mutex, which is not recursive.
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

// Replaces any earlier text, whereas addURL and addImage append and refuse empty input with false.
bool ComposeViewController::setInitialText(std::string text) {
  text_ = std::move(text);
  return true;
}

bool ComposeViewController::addURL(std::string url) {
  if (url.empty()) return false;
  // Posted for anyone to follow: without what signs someone in.
  urls_.push_back(shareableLink(url));
  return true;
}

bool ComposeViewController::addImage(Image image) {
  if (image.isEmpty()) return false;
  images_.push_back(std::move(image));
  return true;
}

}  // namespace plat
