/*
 * Implements the vote protocol on top of the base service, which supplies the sending. Callers
 * reach it either with a scope or through the plain forms inherited from the protocol, and both
 * end in the four overrides here.
 */
#pragma once
// The vote service (MicroblogVoteProtocol). It records no time cost and logs nothing.

#include "social/microblog/service/MicroblogBaseService.h"
#include "social/microblog/service/MicroblogVoteProtocol.h"

// The using lines are needed because an override hides the other overloads of its name. Without
// them postVotes(vote, &error) on this class would not compile; with them it forwards to the
// scoped form with 0 and 0.
class MicroblogVoteService : public MicroblogBaseService, public MicroblogVoteProtocol {
 public:
  using MicroblogVoteProtocol::postVotes;
  using MicroblogVoteProtocol::postVotesId;
  using MicroblogVoteProtocol::postVotesInfo;
  using MicroblogVoteProtocol::postVotesLatestResult;

  std::optional<MicroblogVoteInfo> postVotes(const std::optional<MicroblogVoteInfo>& vote,
                                             std::uint64_t orgId, std::uint64_t vOrgId,
                                             plat::Error* error) override;
  std::optional<std::vector<MicroblogVoteResult>> postVotesId(const std::string& voteId,
                                                              const std::vector<std::string>& itemIds,
                                                              std::uint64_t orgId, std::uint64_t vOrgId,
                                                              plat::Error* error) override;
  std::optional<std::vector<MicroblogVoteInfoAndResult>> postVotesInfo(
      const std::vector<std::string>& voteIds, std::uint64_t orgId, std::uint64_t vOrgId,
      plat::Error* error) override;
  std::optional<std::vector<MicroblogVoteResult>> postVotesLatestResult(const std::string& voteId,
                                                                        std::uint64_t orgId,
                                                                        std::uint64_t vOrgId,
                                                                        plat::Error* error) override;
};
