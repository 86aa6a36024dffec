#pragma once
// The vote records: a vote with its options (the create-vote body and answer), the result of
// one option, and a vote with the current user's results.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "social/microblog/service/MicroblogBaseModel.h"

namespace plat {
class Image;
}

// One option. A null "dentry_id" reads as an empty text.
struct MicroblogVoteItem : MicroblogRecord<MicroblogVoteItem> {
  std::uint64_t item_Id = 0;             // "it_id"
  std::optional<std::string> dentry_id;  // the picture of a picture option
  std::optional<std::string> item_text;
  // The picture picked for an option of a vote being written, until it is uploaded. Not part of
  // the record: never in JSON, not compared; copies share the one image.
  std::shared_ptr<const plat::Image> image;

  static const ZXUFieldTable<MicroblogVoteItem>& fields();
};

struct MicroblogVoteInfo : MicroblogRecord<MicroblogVoteInfo> {
  // dead_line of a vote that never closes.
  static constexpr std::uint64_t kNoDeadLine = 9223372036854775807ULL;

  std::optional<std::string> vote_id;  // "id", assigned by the server (null in the create body)
  std::optional<std::string> title;
  std::optional<std::string> content;
  std::uint64_t uid = 0;
  std::uint64_t created_at = 0;
  std::uint64_t dead_line = 0;  // milliseconds since 1970, or kNoDeadLine
  std::int64_t join_num = 0;
  std::int64_t vote_count = 0;           // "votes"
  std::int64_t vote_type = 0;            // 0 single choice, 1 multiple choice
  std::int64_t item_type = 0;            // 0 text options, 1 picture options
  std::vector<MicroblogVoteItem> items;  // "vote_items", in order
  std::int64_t status = 0;

  static const ZXUFieldTable<MicroblogVoteInfo>& fields();
};

// The result of one option.
struct MicroblogVoteResult : MicroblogRecord<MicroblogVoteResult> {
  std::uint64_t item_Id = 0;  // "it_id"
  std::int64_t num = 0;       // votes for the option
  bool voted = false;         // the current user chose it

  static const ZXUFieldTable<MicroblogVoteResult>& fields();
};

struct MicroblogVoteInfoAndResult : MicroblogRecord<MicroblogVoteInfoAndResult> {
  std::optional<MicroblogVoteInfo> voteInfo;     // "vote_info"
  std::vector<MicroblogVoteResult> voteResults;  // "vote_res"

  // Takes a cast the service answered: its results, the votes they add up to and the voters
  // when they are known; else the caster is one voter more than were counted.
  void takeCast(const std::vector<MicroblogVoteResult>& results, std::optional<std::int64_t> voters);

  static const ZXUFieldTable<MicroblogVoteInfoAndResult>& fields();
};
