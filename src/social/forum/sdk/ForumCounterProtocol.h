#pragma once
// What the forum client offers on the signed-in user's unread counter: how many threads replied
// to the user's posts since the user last looked. Every call asks the server; the blocks run on
// the main queue, exactly one per call.

#include "social/forum/sdk/ForumBaseService.h"
#include "social/forum/sdk/ForumUserModels.h"

class ForumCounterProtocol {
 public:
  virtual ~ForumCounterProtocol() = default;

  virtual void getUnreadCounter(forum::Success<ForumUnreadCounter> success, forum::Failure failure) = 0;
};
