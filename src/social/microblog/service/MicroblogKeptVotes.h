#pragma once
// The vote results the cards of a timeline's first page last showed, kept beside that page's
// cached answer: in the same cache store, per signed-in member, under the address of the same
// request (the page's "keptUnder"), as long as the page is kept. After a restart without a network
// the cards of the cached page show the results they showed, or their vote box, not nothing.
//
// Each vote read the person saw replaces the record; a read that failed leaves it. A write that
// fails leaves what was there. The calls read and write the store: never on the main thread.

#include <optional>
#include <string>
#include <vector>

#include "social/microblog/service/MicroblogVoteInfo.h"

class MicroblogKeptVotes {
 public:
  static constexpr const char* kApiName = "PublicBlogVotes";

  // The results kept for the page; none when there are none, or the record is damaged or is not
  // this kind of record.
  static std::optional<std::vector<MicroblogVoteInfoAndResult>> read(const std::string& keptUnder);
  // Who asks: the signed-in member whose page it is (VXRCacheProxyDb::memberSeqString() when the
  // read or the vote was asked). A write whose member is no longer the signed-in one (an answer
  // that comes after a sign-out or another sign-in) writes nothing and answers false: the store
  // keeps rows under the member signed in as it writes.
  // Replaces the page's record with `votes` (those without a vote id are left out); false when it
  // could not be written.
  static bool keep(const std::string& keptUnder, const std::string& askedBy,
                   const std::vector<MicroblogVoteInfoAndResult>& votes);
  // Replaces the kept result of the same vote, when the page's record holds one (a vote cast).
  static bool update(const std::string& keptUnder, const std::string& askedBy,
                     const MicroblogVoteInfoAndResult& vote);
  // The store's key of the page's record.
  static std::string recordKey(const std::string& keptUnder);

 private:
  static bool keepLocked(const std::string& keptUnder, const std::string& askedBy,
                         const std::vector<MicroblogVoteInfoAndResult>& votes);
};
