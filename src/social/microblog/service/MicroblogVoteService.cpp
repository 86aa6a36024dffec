/*
 * Carries out the four vote operations as blocking requests under "votes" and turns each answer
 * into records. Input is checked before anything is sent, and the request then gets a local error
 * that the reading of the answer can fill as well. When no record comes out, that error is moved
 * to the caller's slot. The list answers share one helper, while postVotes reads a single record
 * itself.
 */
#include "social/microblog/service/MicroblogVoteService.h"

#include <charconv>

#include "platform/base/Text.h"
#include "social/microblog/service/MicroblogModelFields.h"

namespace {

plat::Error blankVoteIdError() {
  return MicroblogBaseService::argumentError("a vote id is required");
}

// An option id: decimal digits only, within 64 bits.
std::optional<std::uint64_t> optionId(const std::string& text) {
  std::uint64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [at, failed] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character that is no digit, so "12a" leaves at short of end; for
  // an unsigned type "-1" does not parse, and 18446744073709551616 is out of range. "007" passes
  // as 7.
  if (text.empty() || failed != std::errc() || at != end) return std::nullopt;
  return value;
}

template <class M>
std::optional<std::vector<M>> answeredList(const plat::Value& answer, plat::Error failure,
                                           plat::Error* error) {
  // A failed request is not read as an answer; a failed reading lands in the same failure and
  // takes the same way out.
  if (!failure)
    if (auto records = mb_model::answerList<M>(answer, &failure)) return records;
  plat::setError(error, std::move(failure));
  return std::nullopt;
}

plat::Value textArray(const std::vector<std::string>& texts) {
  plat::Value array = plat::Value::array();
  for (const auto& text : texts)
    array.push_back(text);
  return array;
}

}  // namespace

std::optional<MicroblogVoteInfo> MicroblogVoteService::postVotes(const std::optional<MicroblogVoteInfo>& vote,
                                                                 std::uint64_t orgId, std::uint64_t vOrgId,
                                                                 plat::Error* error) {
  if (!vote) return std::nullopt;
  plat::Error failure;
  const plat::Value answer =
      sendSync(Verb::Post, {"", "votes", plat::Value::dictionary(), orgId, vOrgId}, vote->JSONDictionary(),
               mb_model::modelClass<MicroblogVoteInfo>(), &failure);
  if (!failure)
    if (auto created = mb_model::answerOne<MicroblogVoteInfo>(answer, &failure)) return created;
  plat::setError(error, std::move(failure));
  return std::nullopt;
}

std::optional<std::vector<MicroblogVoteResult>> MicroblogVoteService::postVotesId(
    const std::string& voteId, const std::vector<std::string>& itemIds, std::uint64_t orgId,
    std::uint64_t vOrgId, plat::Error* error) {
  // This comes before the id check, so an empty choice with a blank vote id ends without an error.
  if (itemIds.empty()) return std::nullopt;
  // An empty id would post the choice to "votes", the address that creates votes.
  if (plat::text::isBlank(voteId)) {
    plat::setError(error, blankVoteIdError());
    return std::nullopt;
  }
  plat::Value ids = plat::Value::array();
  // All ids are checked before the request goes out: with "2" and "x" nothing is cast, not even
  // the 2.
  for (const auto& text : itemIds) {
    const auto id = optionId(text);
    if (!id) {
      plat::setError(error, argumentError("an option id is no number: \"" + text + "\""));
      return std::nullopt;
    }
    ids.push_back(plat::Value(static_cast<unsigned long long>(*id)));
  }
  plat::Error failure;
  // For vote "v1" and options "2" and "5" this posts the it_ids 2 and 5, as numbers, to votes/v1.
  const plat::Value answer =
      sendSync(Verb::Post, {"", "votes/${id}", plat::Value::dictionary({{"id", voteId}}), orgId, vOrgId},
               plat::Value::dictionary({{"it_ids", std::move(ids)}}),
               mb_model::modelClass<MicroblogVoteResult>(), &failure);
  return answeredList<MicroblogVoteResult>(answer, std::move(failure), error);
}

std::optional<std::vector<MicroblogVoteInfoAndResult>> MicroblogVoteService::postVotesInfo(
    const std::vector<std::string>& voteIds, std::uint64_t orgId, std::uint64_t vOrgId, plat::Error* error) {
  if (voteIds.empty()) return std::nullopt;
  plat::Error failure;
  // A read sent as a post, with the ids in the body.
  const plat::Value answer =
      sendSync(Verb::Post, {"", "votes/infos", plat::Value::dictionary(), orgId, vOrgId},
               plat::Value::dictionary({{"object_ids", textArray(voteIds)}}),
               mb_model::modelClass<MicroblogVoteInfoAndResult>(), &failure);
  return answeredList<MicroblogVoteInfoAndResult>(answer, std::move(failure), error);
}

std::optional<std::vector<MicroblogVoteResult>> MicroblogVoteService::postVotesLatestResult(
    const std::string& voteId, std::uint64_t orgId, std::uint64_t vOrgId, plat::Error* error) {
  if (plat::text::isBlank(voteId)) {
    plat::setError(error, blankVoteIdError());
    return std::nullopt;
  }
  plat::Error failure;
  // The dictionary key has to match the placeholder in the path: vote_id here, id in postVotesId.
  const plat::Value answer = sendSync(
      Verb::Get,
      {"", "votes/latest_result/${vote_id}", plat::Value::dictionary({{"vote_id", voteId}}), orgId, vOrgId},
      {}, mb_model::modelClass<MicroblogVoteResult>(), &failure);
  return answeredList<MicroblogVoteResult>(answer, std::move(failure), error);
}
