/*
 * Sends a post's praise or its cancel to the interaction service, and separately announces the new
 * state as a container event. The two functions don't call each other: send hands the outcome to
 * the caller's callbacks, and the caller decides when to trigger the event. The `praised` flag
 * chooses the direction in both.
 */
#include "social/forum/common/ForumPostPraise.h"

#include "container/KQPWendel.h"
#include "social/forum/common/ForumRowActions.h"
#include "social/interaction/CmtIrtInterActionModels.h"
#include "social/interaction/CmtIrtServiceManager.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCUser.h"

namespace forum_praise {

namespace {
constexpr const char* kForumBusiness = "FORUM";
constexpr const char* kPostObject = "OBJECT";
}  // namespace

void send(const UIForumPostInfo& post, bool praised, cmtirt::Success<CmtIrtInterAction> success,
          cmtirt::Failure failure) {
  // A post without a uuid goes out with an empty id; nothing here stops the request.
  const std::string postID = post.postInfo.uuid.value_or("");
  const auto service = CmtIrtServiceManager::currentManager()->interactionService();
  // Praising also names the post's author in objectUID, while the cancel finds its target by
  // business, object type and post id alone.
  if (praised) {
    CmtIrtPostInterAction interaction;
    interaction.interactionType = kCmtIrtPraise;
    interaction.businessType = kForumBusiness;
    interaction.objectType = kPostObject;
    interaction.objectID = postID;
    interaction.objectUID = post.postInfo.uid;
    service->praiseObject(interaction, std::move(success), std::move(failure));
  } else {
    service->cancelPraiseObject(kForumBusiness, kPostObject, postID, std::move(success), std::move(failure));
  }
}

void triggerEvent(const plat::ViewControllerPtr& page, const UIForumPostInfo& post, bool praised) {
  const auto current = UCManager::getCurrentUser();
  // With nobody signed in the event still goes out, with a uid of 0.
  const std::uint64_t uid = current && current->user() ? current->user()->uid() : 0;
  const plat::Value param =
      plat::Value::dictionary({{"uid", plat::Value(static_cast<unsigned long long>(uid))},
                               {"id", post.postInfo.uuid.value_or("")},
                               {"puid", plat::Value(static_cast<unsigned long long>(post.postInfo.uid))}});
  KQPWendel::instance()->triggerEvent(forum_row::callerOf(page), praised ? kPraiseEvent : kCancelPraiseEvent,
                                      param);
}

}  // namespace forum_praise
