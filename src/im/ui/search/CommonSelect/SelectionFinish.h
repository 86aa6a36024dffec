#pragma once
// The finish of a people picker (the contacts and the organisation pages): the people picked are
// handed on once for one intent.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/RequestHold.h"

class SelectedUserCollention;
class SelectUserAvatarCollectionView;
namespace plat {
class ViewController;
}

// Hands the uids of `collention` to `finished`, unless the picker is no longer its navigation's
// top (the second tap of a pair lands while the page the first led to comes in, or while the
// picker leaves) or its finish button's request is still out. `finishHold` holds that button's
// hold while `finished` runs, for a caller that keeps the button until its own answer comes.
void finishSelection(plat::ViewController& picker,
                     const std::shared_ptr<SelectUserAvatarCollectionView>& strip,
                     const std::shared_ptr<SelectedUserCollention>& collention, plat::RequestHold& finishHold,
                     const std::function<void(const std::vector<std::uint64_t>&)>& finished);
