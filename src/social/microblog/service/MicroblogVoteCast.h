#pragma once
// A vote cast as the vote page and a post's card cast it, and what it leaves in a post's vote.
// The cast answers the results only; the voters are what the service counts: a single-choice vote
// has one voter a vote, and for a multiple-choice one the vote is read again after the cast. A
// vote whose voters could not be read counts the caster as one voter more.
//
//   auto cast = castMicroblogVote(*service, "v1", {"2"}, false, org, vOrg, &error);  // off main
//   if (cast) post.voteInfoAndResult->takeCast(cast->results, cast->voters);

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Error.h"
#include "social/microblog/service/MicroblogVoteInfo.h"

class MicroblogVoteProtocol;

struct MicroblogVoteCast {
  std::vector<MicroblogVoteResult> results;
  std::optional<std::int64_t> voters;  // as the service counts them; none when unread
};

// Casts the choice (blocking, off the main thread). None with the cast's error when it failed; a
// failed read of the voters after a cast that went through leaves them unknown.
std::optional<MicroblogVoteCast> castMicroblogVote(MicroblogVoteProtocol& service, const std::string& voteId,
                                                   const std::vector<std::string>& itemIds, bool multipleChoice,
                                                   std::uint64_t orgId, std::uint64_t vOrgId, plat::Error* error);

// The votes the results add up to.
std::int64_t microblogVoteTotal(const std::vector<MicroblogVoteResult>& results);
