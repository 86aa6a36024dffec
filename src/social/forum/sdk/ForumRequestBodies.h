#pragma once
// The bodies the forum client sends: creating a post, a thread or a section, and searching
// sections. Each goes out with every key of its table (unset texts as null), "geo" once set.

#include <cstdint>
#include <optional>
#include <string>

#include "social/forum/sdk/ForumBaseModel.h"
#include "social/forum/sdk/ForumPostModels.h"

struct CreatePost : ForumRecord<CreatePost> {
  std::optional<std::string> forumID;  // "forum_id"
  std::optional<std::string> title;
  std::optional<std::string> article;
  std::optional<std::string> imageList;
  std::optional<std::string> content_category;
  std::optional<std::string> source;  // "iOS", set by the post service
  std::optional<ForumGeographyInfo> geo;
  std::optional<std::string> addition;

  static const ZXUFieldTable<CreatePost>& fields();
};

struct CreateThread : ForumRecord<CreateThread> {
  std::optional<std::string> postID;  // "post_id"
  std::optional<std::string> article;
  std::optional<std::string> content_category;
  std::optional<std::string> imageList;
  std::optional<std::string> source;  // "iOS", set by the thread service
  std::optional<ForumGeographyInfo> geo;
  std::optional<std::string> addition;

  static const ZXUFieldTable<CreateThread>& fields();
};

struct CreateSection : ForumRecord<CreateSection> {
  std::optional<std::string> imageID;
  std::optional<std::string> name;
  std::optional<std::string> intro;
  std::optional<std::string> tagList;  // names joined by ","
  std::optional<std::string> category;
  std::optional<std::string> addition;
  std::uint32_t check = 0;  // "chk": 1 when joining needs approval

  static const ZXUFieldTable<CreateSection>& fields();
};

struct ForumSearchInfo : ForumRecord<ForumSearchInfo> {
  std::optional<std::string> tagName;
  std::optional<std::string> name;

  static const ZXUFieldTable<ForumSearchInfo>& fields();
};

// The clients' own tag of what they created; servers read it as the creating platform.
inline constexpr const char* kForumClientSource = "iOS";
