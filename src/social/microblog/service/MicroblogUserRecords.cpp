/*
 * Maps the JSON keys of user counters, follow rows, relations, unread counters and upload sessions
 * to record members. Each fields() hands out one table, built on first use and shared by all later
 * calls. Two records need more than a plain table: the relation goes through its own field
 * converter, and the upload session replaces the general description so that its credential stays
 * out of the text.
 */
#include "social/microblog/service/MicroblogUserRecords.h"

#include "social/microblog/service/MicroblogModelFields.h"

namespace {

using zxu_field::Number;
using zxu_field::NumberFlag;

// The relation codes the server sends; a whole number outside them, a null or no member is no
// relation (0), and a member that is no whole number (a text, a flag) is an answer of another
// shape, never "no relation".
struct RelationCode {
  // Returns null when the member was read, otherwise a text naming what was expected. A 2 gives 2,
  // a 7 gives 0, and the text "2" is refused with out left as it was.
  const char* read(const plat::Value& member, std::uint64_t& out) const {
    if (!member.isInteger()) return "a relation code";
    out = 0;
    // The lower bound must be tested before the cast: -1 turned unsigned would become a huge code.
    // Out was set to 0 first, so a code out of range cannot leave an older value behind.
    if (member.integerValue() >= 0 && member.integerValue() <= 3)
      out = static_cast<std::uint64_t>(member.integerValue());
    return nullptr;
  }
  void readNull(std::uint64_t& out) const { out = 0; }
  // Writes the value unchecked: a 9 set in code is written as 9, yet reads back as 0.
  plat::Value write(std::uint64_t value) const { return plat::Value(static_cast<unsigned long long>(value)); }
};

}  // namespace

template struct MicroblogRecord<MicroblogUserCounterInfo>;
template struct MicroblogRecord<MicroblogFriendshipUserInfo>;
template struct MicroblogRecord<MicroblogIdol>;
template struct MicroblogRecord<MicroblogRelation>;
template struct MicroblogRecord<MicroblogUnreadMsgInfo>;

// This specialization has to come before the explicit instantiation below, which then emits the
// remaining members and leaves this one alone. A session for uid 42 with path "/a" prints as
// MicroblogImageSession {uid = 42; session = <masked>; path = "/a"}, so a log still shows whether
// a session was present.
template <>
std::string MicroblogRecord<MicroblogImageSession>::description() const {
  const auto& self = static_cast<const MicroblogImageSession&>(*this);
  return "MicroblogImageSession {uid = " + std::to_string(self.uid) + "; session = <" +
         (self.session.empty() ? "empty" : "masked") + ">; path = \"" + self.path + "\"}";
}
template struct MicroblogRecord<MicroblogImageSession>;

const ZXUFieldTable<MicroblogUserCounterInfo>& MicroblogUserCounterInfo::fields() {
  using U = MicroblogUserCounterInfo;
  // Keys are matched as text, so "idos_num" and "followe_me" must stay spelled this way. The
  // friendship rows below use "idols_num" and "followed_me" for similar values.
  static const auto table = ZXUFieldTable<U>("MicroblogUserCounterInfo")
                                .field("uid", &U::uuid, Number{})
                                .required()
                                .field("microblogs_num", &U::publishedNum, Number{})
                                .field("idos_num", &U::followedNum, Number{})
                                .field("fans_num", &U::fansNum, Number{})
                                .field("favorites", &U::favoriteNum, Number{})
                                .field("followed", &U::isFollowed, NumberFlag{})
                                .field("followe_me", &U::isFolloweMe, NumberFlag{});
  return table;
}

const ZXUFieldTable<MicroblogFriendshipUserInfo>& MicroblogFriendshipUserInfo::fields() {
  using F = MicroblogFriendshipUserInfo;
  // "fid" is demanded because the next page is asked for with it; a row without one would break
  // the paging.
  static const auto table = ZXUFieldTable<F>("MicroblogFriendshipUserInfo")
                                .field("fid", &F::friendID, Number{})
                                .required()
                                .field("uid", &F::userID, Number{})
                                .field("timestamp", &F::time)
                                .field("idols_num", &F::idolsNumber, Number{})
                                .field("fans_num", &F::fansNumber, Number{})
                                .field("followed", &F::isFollowed, NumberFlag{})
                                .field("followed_me", &F::isFollowedMe, NumberFlag{});
  return table;
}

const ZXUFieldTable<MicroblogIdol>& MicroblogIdol::fields() {
  using I = MicroblogIdol;
  // The followed user is the required part here, not "fid" as in the rows above.
  static const auto table = ZXUFieldTable<I>("MicroblogIdol")
                                .field("fid", &I::friendID, Number{})
                                .field("fans_uid", &I::fansUID, Number{})
                                .field("idol_uid", &I::idolUID, Number{})
                                .required()
                                .field("timestamp", &I::time);
  return table;
}

const ZXUFieldTable<MicroblogRelation>& MicroblogRelation::fields() {
  using R = MicroblogRelation;
  // Left without required(), because a missing relation is a valid answer; demanding it would turn
  // "no relation" into a failure.
  static const auto table =
      ZXUFieldTable<R>("MicroblogRelation").field("relation", &R::microblogRelationType, RelationCode{});
  return table;
}

const ZXUFieldTable<MicroblogUnreadMsgInfo>& MicroblogUnreadMsgInfo::fields() {
  using U = MicroblogUnreadMsgInfo;
  // Nothing is required, not even "uid", so do not rely on uuid being filled.
  static const auto table = ZXUFieldTable<U>("MicroblogUnreadMsgInfo")
                                .field("uid", &U::uuid, Number{})
                                .field("microblog_mention_num", &U::mentionMeNumber, Number{})
                                .field("comment_num", &U::commentNumber, Number{})
                                .field("comment_mention_num", &U::commentMontionMeNumber, Number{})
                                .field("fans_num", &U::fansNumber, Number{})
                                .field("praise_num", &U::praiseNumber, Number{});
  return table;
}

const ZXUFieldTable<MicroblogImageSession>& MicroblogImageSession::fields() {
  using S = MicroblogImageSession;
  // Only the session is demanded. An answer without "path" still reads, so code that builds upload
  // targets has to allow for an empty path.
  static const auto table = ZXUFieldTable<S>("MicroblogImageSession")
                                .field("uid", &S::uid, Number{})
                                .field("session", &S::session)
                                .required()
                                .field("path", &S::path);
  return table;
}
