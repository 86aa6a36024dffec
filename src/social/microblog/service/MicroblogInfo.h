#pragma once
// The post records of the microblog service: one post, its place of writing, a page of posts
// and the hot-post pages.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "social/microblog/service/MicroblogBaseModel.h"
#include "social/microblog/service/MicroblogVoteInfo.h"

// A place.
struct MicroblogGeographyInfo : MicroblogRecord<MicroblogGeographyInfo> {
  std::string longtitude;
  std::string latitude;
  std::string city;
  std::string address;

  static const ZXUFieldTable<MicroblogGeographyInfo>& fields();
};

// One post (an answer only; never sent as a body).
//
// "geo" and "root_microblog" may come as an object or as a text holding one; either that does
// not parse or read is dropped and the post still reads. The forwarded root is read one level
// deep: its own "root_microblog" is left empty (nothing shows a root's root), its "geo" is read.
struct MicroblogInfo : MicroblogRecord<MicroblogInfo> {
  std::string microBlogID;         // "id"
  std::uint64_t microBlogMID = 0;  // "mid": the max id of the next older page
  std::string scopeType;           // "0" the public square, "2" a circle
  std::string scopeID;
  std::uint64_t userID = 0;  // "uid": the author
  std::string time;          // "created_at", ISO 8601
  std::string content;       // at most 190 characters of a long post
  bool isTruncated = false;  // "truncated": content is a cut of article
  std::string article;
  std::string category;   // "text", then "audio"/"video" per attachment, then "vote"
  std::string imageList;  // "image_list": picture entry ids joined by ","
  std::string source;
  std::uint32_t retweetNumber = 0;
  std::uint32_t commentNumber = 0;
  std::uint32_t praiseNumber = 0;
  std::uint32_t glanceNumber = 0;
  bool isFavorited = false;
  bool isPraised = false;
  std::optional<MicroblogGeographyInfo> geoInfo;  // "geo"
  std::uint64_t rootMicroBlogStatus = 0;          // 0 not a forward, 1 root below, 2 and 3 root gone
  MicroblogBox<MicroblogInfo> rootMicroBlog;      // "root_microblog"
  std::uint64_t status = 0;                       // 2: deleted
  std::string orgID;
  std::string addition;  // a JSON object as text: the post's extras
  std::uint32_t flag = 0;
  std::string attachID;
  std::string videoId;  // "vcr_id"
  std::string audioId;
  std::string voteId;

  static const ZXUFieldTable<MicroblogInfo>& fields();
};

// One page of posts: timelines, the forwards of a post, posts by ids.
struct MicroblogDetailList : MicroblogRecord<MicroblogDetailList> {
  std::uint64_t count = 0;  // the total, when the request asked for it
  std::vector<MicroblogInfo> items;
  bool isFinished = false;       // "finished": the last page
  std::int64_t optionRight = 0;  // "oper_right": the posting right in the page's scope
  bool isUseOfficial = false;    // "use_offical"
  // Not the server's: set on a page read through the timeline cache. The address of the request
  // that page is kept under (the vote results its cards showed are kept there too, see
  // MicroblogKeptVotes), and the results kept there when the page came.
  std::string keptUnder;
  std::vector<MicroblogVoteInfoAndResult> keptVotes;

  static const ZXUFieldTable<MicroblogDetailList>& fields();
};

// One hot post.
struct MicroblogHotWeiboInfo : MicroblogRecord<MicroblogHotWeiboInfo> {
  float score = 0;
  std::optional<MicroblogInfo> microblogInfo;  // "value"

  static const ZXUFieldTable<MicroblogHotWeiboInfo>& fields();
};

// A page of hot posts: the members of MicroblogDetailList, with hot posts as items.
struct MicroblogHotWeiboList : MicroblogRecord<MicroblogHotWeiboList> {
  std::uint64_t count = 0;
  std::vector<MicroblogHotWeiboInfo> items;
  bool isFinished = false;
  std::int64_t optionRight = 0;
  bool isUseOfficial = false;

  static const ZXUFieldTable<MicroblogHotWeiboList>& fields();
};
