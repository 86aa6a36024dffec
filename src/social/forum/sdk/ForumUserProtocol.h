#pragma once
// What the forum client offers on the signed-in user's upload session: the session id and
// folder path with which the app uploads pictures to the content service. The session is a
// credential: nothing here writes it to a log.
//
// getImageSession answers the session it holds, at once and on the caller's thread, when that
// session belongs to the signed-in user; otherwise it asks the server and keeps the answer.
// reGetSession always asks and keeps the answer. The synchronous fetch neither reads nor
// changes the held session; it blocks and never runs on the main queue. A failure leaves the
// held session as it was. Blocks of a request run on the main queue.

#include <memory>
#include <optional>

#include "social/forum/sdk/ForumBaseService.h"
#include "social/forum/sdk/ForumUserModels.h"

class ForumUserProtocol {
 public:
  using Session = forum::Success<std::shared_ptr<const ForumImageSession>>;

  virtual ~ForumUserProtocol() = default;

  virtual void getImageSession(Session success, forum::Failure failure) = 0;
  virtual std::optional<ForumImageSession> getForumImageSessionSyncError(plat::Error* error) = 0;
  virtual void reGetSession(Session success, forum::Failure failure) = 0;
};
