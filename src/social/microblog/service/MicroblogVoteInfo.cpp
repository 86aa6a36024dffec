/*
 * Maps the vote records to and from their JSON names through one field table a record, and folds
 * the outcome of a cast into a post's vote. The tables nest: a vote with results holds a vote
 * record, and that one holds a list of option records. takeCast works on the records in memory and
 * touches no table.
 */
#include "social/microblog/service/MicroblogVoteInfo.h"

#include "social/microblog/service/MicroblogModelFields.h"

using mb_field::NullableText;
using zxu_field::Number;

// Explicit instantiations compile the members of each record's base here; the language allows one
// such definition a type in the whole program.
template struct MicroblogRecord<MicroblogVoteItem>;
template struct MicroblogRecord<MicroblogVoteInfo>;
template struct MicroblogRecord<MicroblogVoteResult>;
template struct MicroblogRecord<MicroblogVoteInfoAndResult>;

const ZXUFieldTable<MicroblogVoteItem>& MicroblogVoteItem::fields() {
  using I = MicroblogVoteItem;
  // The table is a function-local static: built on the first call, with concurrent first calls
  // waiting, then shared. required() comes right after the field it marks, so keep the two
  // together when adding fields.
  static const auto table =
      ZXUFieldTable<I>("MicroblogVoteItem")
          .field("it_id", &I::item_Id, Number{})
          .required()
          .field("dentry_id", &I::dentry_id, zxu_field::nullGives(NullableText{}, std::string()))
          .field("item_text", &I::item_text, NullableText{});
  return table;
}

const ZXUFieldTable<MicroblogVoteInfo>& MicroblogVoteInfo::fields() {
  using V = MicroblogVoteInfo;
  static const auto table = ZXUFieldTable<V>("MicroblogVoteInfo")
                                .field("id", &V::vote_id, NullableText{})
                                .required()
                                .field("title", &V::title, NullableText{})
                                .field("content", &V::content, NullableText{})
                                .field("uid", &V::uid, Number{})
                                .field("created_at", &V::created_at, Number{})
                                .field("dead_line", &V::dead_line, Number{})
                                .field("join_num", &V::join_num, Number{})
                                .field("votes", &V::vote_count, Number{})
                                .field("vote_type", &V::vote_type, Number{})
                                .field("item_type", &V::item_type, Number{})
                                .field("vote_items", &V::items, mb_field::RecordList<MicroblogVoteItem>{})
                                .field("status", &V::status, Number{});
  return table;
}

const ZXUFieldTable<MicroblogVoteResult>& MicroblogVoteResult::fields() {
  using R = MicroblogVoteResult;
  static const auto table = ZXUFieldTable<R>("MicroblogVoteResult")
                                .field("it_id", &R::item_Id, Number{})
                                .required()
                                .field("num", &R::num, Number{})
                                .field("voted", &R::voted, zxu_field::NumberFlag{});
  return table;
}

const ZXUFieldTable<MicroblogVoteInfoAndResult>& MicroblogVoteInfoAndResult::fields() {
  using R = MicroblogVoteInfoAndResult;
  static const auto table =
      ZXUFieldTable<R>("MicroblogVoteInfoAndResult")
          .field("vote_info", &R::voteInfo, mb_field::Record<MicroblogVoteInfo>{})
          .required()
          .field("vote_res", &R::voteResults, mb_field::RecordList<MicroblogVoteResult>{});
  return table;
}

void MicroblogVoteInfoAndResult::takeCast(const std::vector<MicroblogVoteResult>& results,
                                          std::optional<std::int64_t> voters) {
  voteResults = results;
  // The results are replaced as a whole, even when there is no vote to update.
  if (!voteInfo) return;
  std::int64_t total = 0;
  for (const auto& result : results)
    total += result.num;
  voteInfo->vote_count = total;
  // Presence decides, not the value: voters of 0 is stored as 0. With none, a join_num of 5
  // becomes 6, while results of 3 and 4 set vote_count to 7.
  voteInfo->join_num = voters ? *voters : voteInfo->join_num + 1;
}
