/*
 * Asks for the unread counter with a GET that names no required values, so it is never refused
 * beforehand.
 */
#include "social/forum/sdk/ForumCounterService.h"

void ForumCounterService::getUnreadCounter(forum::Success<ForumUnreadCounter> success,
                                           forum::Failure failure) {
  sendAsync(Verb::Get, {kUnreadKey, "counters/unread"}, {},
            one<ForumUnreadCounter>(std::move(success), failure), failure);
}
