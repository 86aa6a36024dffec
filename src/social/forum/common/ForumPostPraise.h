#pragma once
// What a post's praise button does wherever it stands (the post detail page, a timeline row):
// the praise request of the post, or its cancel, on the interaction service; and the container
// event that tells the rest of the app the post's praise state. Which request is in flight and
// how a failure is shown again stays with the row. Main thread only.

#include "platform/ui/ViewController.h"
#include "social/forum/common/UIForumPostInfo.h"
#include "social/interaction/CmtIrtInterActionProtocol.h"

namespace forum_praise {

inline constexpr const char* kPraiseEvent = "forum_praise_post";
inline constexpr const char* kCancelPraiseEvent = "forum_cancelPraise_post";

// "PRAISE" on the forum's post object when `praised`, else the cancel of it; the service answers
// on the main queue.
void send(const UIForumPostInfo& post, bool praised, cmtirt::Success<CmtIrtInterAction> success,
          cmtirt::Failure failure);
// kPraiseEvent or kCancelPraiseEvent with the signed-in user, the post and its author, from the
// page (an empty caller once the page has gone: the receivers need only the parameters).
void triggerEvent(const plat::ViewControllerPtr& page, const UIForumPostInfo& post, bool praised);

}  // namespace forum_praise
