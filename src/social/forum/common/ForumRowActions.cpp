/*
 * Gives the row handlers their shared alerts, container event and deletion timing as free
 * functions without state of their own. The two delete confirmations differ in their text keys
 * alone and go through one helper; the user's answer comes back through the delegate, told apart
 * by the tag. Timing is a begin and end pair that the handler places around its request.
 */
#include "social/forum/common/ForumRowActions.h"

#include <vector>

#include "container/KQPWendel.h"
#include "rest/NSError+VXRHelper.h"
#include "social/forum/common/ForumComponentHelper.h"
#include "social/forum/sdk/ForumTimeCostRecord.h"

namespace forum_row {

namespace {

constexpr std::uint64_t kWriteThreshold = 1000;

std::string text(const char* key) {
  return ForumComponentHelper::localizedString(key);
}

void confirmDelete(const char* titleKey, const char* tipKey, long tag,
                   const std::shared_ptr<plat::AlertViewDelegate>& delegate) {
  auto alert = std::make_shared<plat::AlertView>(text(titleKey), text(tipKey), text("ForumCommon.Cancel"),
                                                 std::vector<std::string>{text("ForumCommon_YES")});
  // Tag and delegate are set before show(), so the alert is complete by the time it can be
  // answered.
  alert->setTag(tag);
  alert->setDelegate(delegate);
  alert->show();
}

}  // namespace

plat::Value callerOf(const plat::ViewControllerPtr& page) {
  // Without a page the result is still a dictionary, just an empty one, so the event gets the same
  // kind of caller either way.
  plat::Value caller = plat::Value::dictionary();
  if (page) caller.set(kCallerPageKey, plat::Value(page));
  return caller;
}

void openUserHome(const plat::ViewControllerPtr& page, const std::string& uid) {
  if (uid.empty()) return;
  KQPWendel::instance()->triggerEvent(callerOf(page), kAvatarEvent, plat::Value::dictionary({{"uid", uid}}));
}

void alertForbidden(const char* messageKey, const std::string& buttonTitle) {
  // No delegate is set: pressing the button has no follow-up here.
  std::make_shared<plat::AlertView>(std::string(), text(messageKey), buttonTitle)->show();
}

void confirmThreadDelete(long tag, const std::shared_ptr<plat::AlertViewDelegate>& delegate) {
  confirmDelete("ForumCommon.DeleteThreadTitle", "ForumCommon.DeleteThreadTip", tag, delegate);
}

void confirmCommentDelete(long tag, const std::shared_ptr<plat::AlertViewDelegate>& delegate) {
  confirmDelete("ForumCommon.DeleteCommentTitle", "ForumCommon.DeleteCommentTip", tag, delegate);
}

// Both tests must hold, so a matching code counts only in an error that vxr_isVQJError accepts.
bool isCommentGone(const plat::Error& error) {
  return vxr_isVQJError(error) && vxr_errorCode(error) == std::string(kCommentNotFound);
}

void beginDeleteThreadTiming() {
  ForumTimeCostRecord::shareInstance()->beginRecordTimeKey(kDeleteThreadTiming);
}

// Must use the same key as beginDeleteThreadTiming, since the key is what pairs the two calls.
void endDeleteThreadTiming() {
  ForumTimeCostRecord::shareInstance()->endRecordTimeKey(kDeleteThreadTiming, "", kWriteThreshold);
}

}  // namespace forum_row
