#pragma once
// What the cell handlers of the forum's post, thread and comment rows do alike: a person's home
// page through the container's "onClickAvatar" event with the page as caller, the title-less
// alert of a forbidden action, the confirmations of a thread's or a comment's deletion, the
// timing of a thread deletion and the answer that says a comment is gone already. What each
// handler does after a confirmation (its page, its notices, its texts) stays with the handler.
// Main thread only.

#include <string>

#include "platform/base/Error.h"
#include "platform/base/Value.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ViewController.h"

namespace forum_row {

inline constexpr const char* kCallerPageKey = "KEY_CMP_SRC_CONTROLLER";
inline constexpr const char* kAvatarEvent = "onClickAvatar";
inline constexpr const char* kCommentNotFound = "INTERACTION/COMMENT_NOT_FOUND";
inline constexpr const char* kDeleteThreadTiming = "论坛UI-删除跟帖";
// The button of a delete confirmation that confirms.
inline constexpr long kConfirmIndex = 1;

// A container event's caller: the page under kCallerPageKey, or nothing once the page has gone.
plat::Value callerOf(const plat::ViewControllerPtr& page);
// Opens that person's home page from the page; nothing for an empty id.
void openUserHome(const plat::ViewControllerPtr& page, const std::string& uid);

// The alert of an action the section forbids: no title, the message of that key, one button.
void alertForbidden(const char* messageKey, const std::string& buttonTitle);
// The confirmation of deleting a thread or a comment (cancel, then "yes" at kConfirmIndex); the
// alert carries `tag` and answers `delegate`, which it holds weakly.
void confirmThreadDelete(long tag, const std::shared_ptr<plat::AlertViewDelegate>& delegate);
void confirmCommentDelete(long tag, const std::shared_ptr<plat::AlertViewDelegate>& delegate);

// Whether a failed comment deletion says the comment was gone already.
bool isCommentGone(const plat::Error& error);
void beginDeleteThreadTiming();
void endDeleteThreadTiming();

}  // namespace forum_row
