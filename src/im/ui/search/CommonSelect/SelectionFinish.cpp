/*
 * Turns a tap on the finish button into one call of `finished`: two checks and the button's hold
 * stand before it, and the chosen uids are gathered ahead of the call.
 */
#include "im/ui/search/CommonSelect/SelectionFinish.h"

#include "im/ui/common/SelectedUserCollention.h"
#include "im/ui/groups/SelectUserAvatarCollectionView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"

void finishSelection(plat::ViewController& picker,
                     const std::shared_ptr<SelectUserAvatarCollectionView>& strip,
                     const std::shared_ptr<SelectedUserCollention>& collention, plat::RequestHold& finishHold,
                     const std::function<void(const std::vector<std::uint64_t>&)>& finished) {
  if (!finished) return;
  // A picker without a navigation controller passes this check.
  if (const auto navigation = picker.navigationController();
      navigation && navigation->topViewController().get() != &picker)
    return;
  const auto hold = plat::RequestHold::take(strip ? strip->btnComplete() : nullptr);
  if (!hold) return;
  std::vector<std::uint64_t> uids;
  // Keeps the order of selectAsset; a null collection still reaches the callback, as an empty
  // list.
  if (collention)
    for (const auto& info : collention->selectAsset())
      uids.push_back(info.uid);
  // Set before the call, so the callback can copy the hold and outlast the reset below.
  finishHold = hold;
  // A copy: the callback may replace the picker's own while it runs.
  const auto call = finished;
  call(uids);
  finishHold = plat::RequestHold();
}
