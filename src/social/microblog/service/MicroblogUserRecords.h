#pragma once
// The records of users and follow relations: user counters, following and fans rows, follow
// relations, the relation with another user, unread counters and the upload session.

#include <cstdint>
#include <string>

#include "social/microblog/service/MicroblogBaseModel.h"

struct MicroblogUserCounterInfo : MicroblogRecord<MicroblogUserCounterInfo> {
  std::uint64_t uuid = 0;          // "uid"
  std::uint32_t publishedNum = 0;  // "microblogs_num"
  std::uint32_t followedNum = 0;   // "idos_num"
  std::uint32_t fansNum = 0;       // "fans_num"
  std::uint32_t favoriteNum = 0;   // "favorites"
  bool isFollowed = false;         // "followed": the current user follows this user
  bool isFolloweMe = false;        // "followe_me": this user follows the current user

  static const ZXUFieldTable<MicroblogUserCounterInfo>& fields();
};

// One row of a following or fans list.
struct MicroblogFriendshipUserInfo : MicroblogRecord<MicroblogFriendshipUserInfo> {
  std::uint64_t friendID = 0;  // "fid": the next page's "max_fid"
  std::uint64_t userID = 0;    // "uid"
  std::string time;            // "timestamp"
  std::uint32_t idolsNumber = 0;
  std::uint32_t fansNumber = 0;
  bool isFollowed = false;
  bool isFollowedMe = false;

  static const ZXUFieldTable<MicroblogFriendshipUserInfo>& fields();
};

// One follow relation.
struct MicroblogIdol : MicroblogRecord<MicroblogIdol> {
  std::uint64_t friendID = 0;  // "fid"
  std::uint64_t fansUID = 0;   // "fans_uid": the follower
  std::uint64_t idolUID = 0;   // "idol_uid": the followed user
  std::string time;            // "timestamp"

  static const ZXUFieldTable<MicroblogIdol>& fields();
};

// The relation with another user: "relation" 0, 1, 2 or 3; any other value reads as 0.
struct MicroblogRelation : MicroblogRecord<MicroblogRelation> {
  std::uint64_t microblogRelationType = 0;

  static const ZXUFieldTable<MicroblogRelation>& fields();
};

struct MicroblogUnreadMsgInfo : MicroblogRecord<MicroblogUnreadMsgInfo> {
  std::uint64_t uuid = 0;                    // "uid"
  std::uint32_t mentionMeNumber = 0;         // "microblog_mention_num"
  std::uint32_t commentNumber = 0;           // "comment_num"
  std::uint32_t commentMontionMeNumber = 0;  // "comment_mention_num"
  std::uint32_t fansNumber = 0;              // "fans_num"
  std::uint32_t praiseNumber = 0;            // "praise_num"

  static const ZXUFieldTable<MicroblogUnreadMsgInfo>& fields();
};

// An upload session of the content service. The session is a credential: never log it (the
// description shows it masked).
struct MicroblogImageSession : MicroblogRecord<MicroblogImageSession> {
  std::uint64_t uid = 0;
  std::string session;
  std::string path;  // the content-service folder the uploads go into

  static const ZXUFieldTable<MicroblogImageSession>& fields();
};

// The description leaves the session out.
template <>
std::string MicroblogRecord<MicroblogImageSession>::description() const;
