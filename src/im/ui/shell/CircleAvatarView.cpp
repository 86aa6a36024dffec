/*
 * Records the uid before loading, so shownUid() already answers it meanwhile.
 */
#include "im/ui/shell/CircleAvatarView.h"

#include "im/ui/shell/IMBundleManager.h"

void CircleAvatarView::setImageWithUid(std::uint64_t uid) {
  uid_ = uid;
  setAvatarWithUid(uid, IMBundleManager::imageNamed(kDefaultAvatar));
}
