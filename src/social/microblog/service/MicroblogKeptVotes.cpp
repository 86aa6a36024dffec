/*
 * Stores a page's vote results as one JSON row, an object with a "votes" array, in the current
 * cache store and reads them back whole. keep writes a new list; update reads the row, swaps one
 * result and writes it again. Both hold one process-wide mutex around their work and share
 * keepLocked for the write, while read takes no lock.
 */
#include "social/microblog/service/MicroblogKeptVotes.h"

#include <mutex>

#include "datalayer/db/VXRCacheProxyDb.h"
#include "social/microblog/service/MBPublicBlogDao.h"

namespace {

std::string voteIdOf(const MicroblogVoteInfoAndResult& vote) {
  return vote.voteInfo ? vote.voteInfo->vote_id.value_or("") : std::string();
}

std::mutex& writing() {
  static std::mutex mutex;
  return mutex;
}

}  // namespace

// The prefix keeps this row apart from a row stored under the plain request address.
std::string MicroblogKeptVotes::recordKey(const std::string& keptUnder) {
  return "microblog-votes:" + keptUnder;
}

std::optional<std::vector<MicroblogVoteInfoAndResult>> MicroblogKeptVotes::read(
    const std::string& keptUnder) {
  if (keptUnder.empty()) return std::nullopt;
  const auto store = VXRCacheProxyDb::currentCacheDb();
  const std::string key = recordKey(keptUnder);
  // A row under the key that another kind of record wrote is not ours to read.
  if (store->detailCacheField("api_name", key).value_or("") != kApiName) return std::nullopt;
  const auto text = store->detailCacheForRequest(key);
  if (!text) return std::nullopt;
  const plat::Value json = plat::Value::fromJSON(*text);
  if (!json.isDictionary() || !json["votes"].isArray()) return std::nullopt;
  std::vector<MicroblogVoteInfoAndResult> votes;
  for (const auto& item : json["votes"].arrayItems()) {
    auto vote = item.isDictionary() ? MicroblogVoteInfoAndResult::fromJSONDictionary(item) : std::nullopt;
    // One bad element voids the record, so a caller gets the full list or none.
    if (!vote || voteIdOf(*vote).empty()) return std::nullopt;
    votes.push_back(std::move(*vote));
  }
  return votes;
}

bool MicroblogKeptVotes::keep(const std::string& keptUnder, const std::string& askedBy,
                              const std::vector<MicroblogVoteInfoAndResult>& votes) {
  std::lock_guard lock(writing());
  return keepLocked(keptUnder, askedBy, votes);
}

// The caller must already hold writing(). std::mutex is not recursive, so update calls this and
// not keep, which would lock it twice.
bool MicroblogKeptVotes::keepLocked(const std::string& keptUnder, const std::string& askedBy,
                                    const std::vector<MicroblogVoteInfoAndResult>& votes) {
  if (keptUnder.empty() || askedBy != VXRCacheProxyDb::memberSeqString()) return false;
  plat::Value list = plat::Value::array();
  // If no vote has an id, an empty list is still written, and read then returns an empty vector,
  // not nullopt.
  for (const auto& vote : votes)
    if (!voteIdOf(vote).empty()) list.push_back(vote.JSONDictionary());
  const plat::Value record = plat::Value::dictionary({{"votes", std::move(list)}});
  return VXRCacheProxyDb::currentCacheDb()->updateDetailCache(
      recordKey(keptUnder), VXRApi(MBPublicBlogDao::kNamespace, kApiName), 0, record.toJSON(),
      static_cast<std::uint64_t>(MBPublicBlogDao::kExpire), 0);
}

bool MicroblogKeptVotes::update(const std::string& keptUnder, const std::string& askedBy,
                                const MicroblogVoteInfoAndResult& vote) {
  const std::string id = voteIdOf(vote);
  if (id.empty()) return false;
  // A read of the record and its write again: a page's read answering beside a vote cast must
  // not put back what the other just replaced.
  std::lock_guard lock(writing());
  auto votes = read(keptUnder);
  if (!votes) return false;
  bool found = false;
  // With votes "7" and "9" kept, a new result for "9" replaces the second in place; one for "12"
  // leaves found false and nothing is written.
  for (auto& kept : *votes)
    if (voteIdOf(kept) == id) kept = vote, found = true;
  return found && keepLocked(keptUnder, askedBy, *votes);
}
