#pragma once
// The request bodies of new posts and forwards, and the composer's draft and comment forms.
// Every text is absent until set and goes out as null while absent.

#include <cstdint>
#include <optional>
#include <string>

#include "social/microblog/service/MicroblogBaseModel.h"

// The body of a new post.
struct MicroblogPublishInfo : MicroblogRecord<MicroblogPublishInfo> {
  std::optional<std::string> scopeType;  // "0" for the public square
  std::optional<std::string> scopeID;    // "0" for the public square
  std::optional<std::string> content;
  std::optional<std::string> imageList;  // "image_list": picture entry ids joined by ","
  std::optional<std::string> longtitude;
  std::optional<std::string> latitude;
  std::optional<std::string> address;
  std::optional<std::string> city;
  std::optional<std::string> source;  // client name ("iOS" when the composer gives none)
  std::optional<std::string> category;
  std::optional<std::string> attachID;  // "attach_id"
  std::optional<std::string> addition;  // the post addition, as JSON text
  std::optional<std::string> videoId;   // "vcr_id"
  std::optional<std::string> audioId;   // "audio_id"
  std::optional<std::string> voteId;    // "vote_id": the vote created beforehand

  static const ZXUFieldTable<MicroblogPublishInfo>& fields();
};

// The body of a forward.
struct MicroblogRepostsInfo : MicroblogRecord<MicroblogRepostsInfo> {
  std::optional<std::string> microBlogID;  // "id": the post forwarded
  std::optional<std::string> content;      // the forwarder's words
  std::optional<std::string> clientType;   // "source"
  std::optional<std::string> scopeType;
  std::optional<std::string> scopeID;
  std::optional<std::string> longtitude;
  std::optional<std::string> latitude;
  std::optional<std::string> address;
  std::optional<std::string> city;

  static const ZXUFieldTable<MicroblogRepostsInfo>& fields();
};

// A saved draft: a new post with its time, under a key map of its own (member names equal the
// field names where the post's differ).
struct MicroblogDraftInfo : MicroblogRecord<MicroblogDraftInfo, MicroblogPublishInfo> {
  std::uint64_t draftTime = 0;

  static const ZXUFieldTable<MicroblogDraftInfo>& fields();
};

// A comment on a post (comments are sent through the interaction service).
struct MicroblogCommentPublishInfo : MicroblogRecord<MicroblogCommentPublishInfo> {
  std::optional<std::string> toObjectID;    // "to_oid"
  std::optional<std::string> businessType;  // "biz_type"
  std::optional<std::string> content;
  bool isCommentRootMicroBlog = false;  // "cmt_to_root"

  static const ZXUFieldTable<MicroblogCommentPublishInfo>& fields();
};
