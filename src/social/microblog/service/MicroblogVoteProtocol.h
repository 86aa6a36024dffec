#pragma once
// The vote operations, all synchronous (callers run them on global queues, never on the main
// thread): each answers its result, or none with the error in the slot when one is given.
// Each has a scoped form and a plain form that passes orgId 0 and vOrgId 0.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Error.h"
#include "social/microblog/service/MicroblogVoteInfo.h"

class MicroblogVoteProtocol {
 public:
  virtual ~MicroblogVoteProtocol() = default;

  // Creates a vote before the post that carries it; the answer holds its id. No vote: none,
  // nothing sent, no error.
  virtual std::optional<MicroblogVoteInfo> postVotes(const std::optional<MicroblogVoteInfo>& vote,
                                                     std::uint64_t orgId, std::uint64_t vOrgId,
                                                     plat::Error* error) = 0;
  std::optional<MicroblogVoteInfo> postVotes(const std::optional<MicroblogVoteInfo>& vote,
                                             plat::Error* error = nullptr) {
    return postVotes(vote, 0, 0, error);
  }

  // Casts the current user's choice: the option ids are decimal texts, sent as numbers. No
  // options: none, nothing sent, no error. A blank vote id or an option id that is no decimal
  // number fails with an argument error and sends nothing. Answers the results of all options.
  virtual std::optional<std::vector<MicroblogVoteResult>> postVotesId(const std::string& voteId,
                                                                      const std::vector<std::string>& itemIds,
                                                                      std::uint64_t orgId,
                                                                      std::uint64_t vOrgId,
                                                                      plat::Error* error) = 0;
  std::optional<std::vector<MicroblogVoteResult>> postVotesId(const std::string& voteId,
                                                              const std::vector<std::string>& itemIds,
                                                              plat::Error* error = nullptr) {
    return postVotesId(voteId, itemIds, 0, 0, error);
  }

  // The votes with the current user's results, one per id. No ids: none, nothing sent.
  virtual std::optional<std::vector<MicroblogVoteInfoAndResult>> postVotesInfo(
      const std::vector<std::string>& voteIds, std::uint64_t orgId, std::uint64_t vOrgId,
      plat::Error* error) = 0;
  std::optional<std::vector<MicroblogVoteInfoAndResult>> postVotesInfo(
      const std::vector<std::string>& voteIds, plat::Error* error = nullptr) {
    return postVotesInfo(voteIds, 0, 0, error);
  }

  // The latest results of a vote's options (one result answered alone is a list of one). A
  // blank vote id fails with an argument error and sends nothing.
  virtual std::optional<std::vector<MicroblogVoteResult>> postVotesLatestResult(const std::string& voteId,
                                                                                std::uint64_t orgId,
                                                                                std::uint64_t vOrgId,
                                                                                plat::Error* error) = 0;
  std::optional<std::vector<MicroblogVoteResult>> postVotesLatestResult(const std::string& voteId,
                                                                        plat::Error* error = nullptr) {
    return postVotesLatestResult(voteId, 0, 0, error);
  }
};
