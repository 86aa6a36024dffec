/*
 * Casts a vote through the service and pairs the results with a voter count, taken from the
 * results for single choice and from a second request for multiple choice.
 */
#include "social/microblog/service/MicroblogVoteCast.h"

#include "social/microblog/service/MicroblogVoteProtocol.h"

std::int64_t microblogVoteTotal(const std::vector<MicroblogVoteResult>& results) {
  std::int64_t total = 0;
  for (const auto& result : results)
    total += result.num;
  return total;
}

std::optional<MicroblogVoteCast> castMicroblogVote(MicroblogVoteProtocol& service, const std::string& voteId,
                                                   const std::vector<std::string>& itemIds, bool multipleChoice,
                                                   std::uint64_t orgId, std::uint64_t vOrgId, plat::Error* error) {
  auto results = service.postVotesId(voteId, itemIds, orgId, vOrgId, error);
  if (!results) return std::nullopt;
  MicroblogVoteCast cast{std::move(*results), std::nullopt};
  if (!multipleChoice) {
    cast.voters = microblogVoteTotal(cast.results);
    return cast;
  }
  // A failed read must not look like a failed cast, so its error stays out of the caller's slot.
  plat::Error ignored;
  // Votes are matched by id; without a match voters stays none.
  if (const auto read = service.postVotesInfo({voteId}, orgId, vOrgId, &ignored))
    for (const auto& vote : *read)
      if (vote.voteInfo && vote.voteInfo->vote_id == voteId) cast.voters = vote.voteInfo->join_num;
  return cast;
}
