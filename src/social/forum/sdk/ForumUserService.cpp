/*
 * Hands out the signed-in user's upload session, from the copy in memory or from a GET on kPath.
 * Both asynchronous entries end in fetch, whose success block stores the decoded session in the
 * guarded member that getImageSession reads on its next call. The blocking variant takes its own
 * path through sendSync and returns the record by value.
 */
#include "social/forum/sdk/ForumUserService.h"

#include <memory>

#include "foundation/ZXULog.h"
#include "social/forum/sdk/ForumEnvironment.h"
#include "social/forum/sdk/ForumTimeCostRecord.h"

void ForumUserService::getImageSession(Session success, forum::Failure failure) {
  // A held session is answered only to the user it belongs to: the service lives for the
  // process, across sign-outs.
  if (const auto held = imageSession(); held && held->uid == currentUid() && held->uid != 0) {
    if (success) success(held);
    return;
  }
  fetch(true, std::move(success), std::move(failure));
}

void ForumUserService::reGetSession(Session success, forum::Failure failure) {
  // Passing false leaves the timing under kSessionKey alone, so a forced refresh neither starts
  // nor ends a measurement there.
  fetch(false, std::move(success), std::move(failure));
}

void ForumUserService::fetch(bool timed, Session success, forum::Failure failure) {
  const auto record = ForumTimeCostRecord::shareInstance();
  const std::string url = ForumEnvironment::currentBaseAddress() + kPath;
  if (timed) record->beginRecordTimeKey(kSessionKey);
  // The success block writes to the service, so it holds a strong reference until the answer is
  // in. shared_from_this needs the service to be owned by a shared_ptr.
  const auto self = std::static_pointer_cast<ForumUserService>(shared_from_this());
  // The timing line names the resource (or the failure's description), never the session.
  sendAsync(Verb::Get, {"", kPath}, {},
            one<ForumImageSession>(
                [self, record, url, timed, success](const ForumImageSession& session) {
                  if (timed) record->endRecordTimeKey(kSessionKey, url, kSlowThresholdMs);
                  auto kept = std::make_shared<const ForumImageSession>(session);
                  self->setImageSession(kept);
                  if (success) success(kept);
                },
                [record, timed, failure](const plat::Error& error) {
                  if (timed)
                    record->endRecordTimeKey(kSessionKey, error.localizedDescription(), kSlowThresholdMs);
                  if (failure) failure(error);
                }),
            [record, timed, failure](const plat::Error& error) {
              if (timed)
                record->endRecordTimeKey(kSessionKey, error.localizedDescription(), kSlowThresholdMs);
              if (failure) failure(error);
            });
}

std::optional<ForumImageSession> ForumUserService::getForumImageSessionSyncError(plat::Error* error) {
  const auto record = ForumTimeCostRecord::shareInstance();
  record->beginRecordTimeKey(kSessionKey);
  plat::Error failed;
  const plat::Value json = sendSync(Verb::Get, {"", kPath}, {}, recordOf<ForumImageSession>(), &failed);
  std::optional<ForumImageSession> session;
  // Decoding runs only when the request left no error, and its own error lands in the same
  // variable, so one block below reports either failure.
  if (!failed) session = forum_model::fromJSON<ForumImageSession>(json, &failed);
  if (!session) {
    ZXU_LOG_ERROR(kSessionSyncFailedLine, failed.localizedDescription());
    plat::setError(error, failed);
  }
  // An empty text marks success; a failure is recorded under its description.
  record->endRecordTimeKey(kSessionKey, session ? std::string() : failed.localizedDescription(),
                           kSlowThresholdMs);
  return session;
}
