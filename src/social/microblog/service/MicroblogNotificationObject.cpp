/*
 * Each maker here starts from a fresh shared object and fills only what its arguments name. Those
 * that take a post id together with something else go through the one-argument initWithMID, so the
 * id is stored in one place.
 */
#include "social/microblog/service/MicroblogNotificationObject.h"

using Ptr = MicroblogNotificationObject::Ptr;

Ptr MicroblogNotificationObject::initWithMID(std::string microblogID) {
  auto object = std::make_shared<MicroblogNotificationObject>();
  object->microblogID = std::move(microblogID);
  return object;
}

// Leaves microblogID empty and does not copy it from the post; use the two-argument form where
// observers match by id.
Ptr MicroblogNotificationObject::initWithMicroblog(MicroblogInfo microblogInfo) {
  auto object = std::make_shared<MicroblogNotificationObject>();
  object->microblogInfo = std::move(microblogInfo);
  return object;
}

Ptr MicroblogNotificationObject::initWithMID(std::string microblogID,
                                             std::shared_ptr<CmtIrtComment> commentInfo) {
  // commentNumber is still 0 after this, so whoever posts kAddNewComment sets the count on the
  // returned object.
  auto object = initWithMID(std::move(microblogID));
  object->commentInfo = std::move(commentInfo);
  return object;
}

// Both arguments are plain strings, so swapping them compiles: the post comes first, the comment
// second.
Ptr MicroblogNotificationObject::initWithMIDAndCid(std::string microblogID, std::string commentID) {
  auto object = initWithMID(std::move(microblogID));
  object->commentID = std::move(commentID);
  return object;
}

Ptr MicroblogNotificationObject::initWithMID(std::string microblogID, MicroblogInfo microblogInfo) {
  auto object = initWithMID(std::move(microblogID));
  object->microblogInfo = std::move(microblogInfo);
  return object;
}

Ptr MicroblogNotificationObject::initWithVoteID(std::string voteID,
                                                std::vector<MicroblogVoteResult> voteResults) {
  // A vote is known by voteID alone, so microblogID stays empty and voterCount stays unset until
  // the caller fills it.
  auto object = std::make_shared<MicroblogNotificationObject>();
  object->voteID = std::move(voteID);
  object->voteResults = std::move(voteResults);
  return object;
}

Ptr MicroblogNotificationObject::initWithMID(std::string microblogID,
                                             std::shared_ptr<MicroblogFavorite> microblogFavorite) {
  auto object = initWithMID(std::move(microblogID));
  object->microblogFavorite = std::move(microblogFavorite);
  return object;
}
