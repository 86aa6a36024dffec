#pragma once
// The post records of the forum server: locations, posts, threads (the numbered replies under a
// post), post counters and reports.

#include <cstdint>
#include <optional>
#include <string>

#include "social/forum/sdk/ForumBaseModel.h"
#include "social/forum/sdk/ForumSectionModels.h"

// A location; "longtitude" is spelled so on both sides.
struct ForumGeographyInfo : ForumRecord<ForumGeographyInfo> {
  std::optional<std::string> longtitude;
  std::optional<std::string> latitude;
  std::optional<std::string> city;
  std::optional<std::string> address;

  static const ZXUFieldTable<ForumGeographyInfo>& fields();
};

struct ForumPostInfo : ForumRecord<ForumPostInfo> {
  // Bits of `flag`; no other bit is read.
  static constexpr std::uint32_t kFlagTop = 1;
  static constexpr std::uint32_t kFlagFine = 2;

  std::optional<std::string> uuid;  // "id"
  std::uint64_t pid = 0;
  std::optional<ForumSectionSummary> forumSummary;  // an object or a text of JSON
  std::uint64_t uid = 0;
  std::optional<std::string> title;
  std::optional<std::string> createdAt;  // ISO 8601
  std::optional<std::string> activeAt;   // ISO 8601
  std::optional<std::string> summary;
  bool truncated = false;
  std::optional<std::string> article;
  std::optional<std::string> content_category;
  std::optional<std::string> imageList;  // entries joined by ","
  std::optional<std::string> attachID;
  std::optional<std::string> source;
  std::uint32_t commentNum = 0;  // "thread_num"
  std::uint32_t glanceNum = 0;
  std::optional<ForumGeographyInfo> geo;  // an object or a text of JSON
  std::optional<std::string> user_city;
  std::optional<std::string> addition;
  std::uint32_t flag = 0;
  std::uint32_t status = 0;

  bool isTop() const { return (flag & kFlagTop) != 0; }
  bool isFine() const { return (flag & kFlagFine) != 0; }

  static const ZXUFieldTable<ForumPostInfo>& fields();
};

struct ForumThreadInfo : ForumRecord<ForumThreadInfo> {
  std::optional<std::string> uuid;  // "id"
  std::uint64_t threadId = 0;       // the cursor of the thread lists
  std::uint64_t uid = 0;
  std::optional<std::string> postId;
  std::uint32_t floor = 0;
  std::optional<std::string> createdAt;
  std::optional<std::string> article;
  std::optional<std::string> content_category;
  std::optional<std::string> imageList;
  std::optional<std::string> attachID;
  std::optional<std::string> source;
  std::optional<ForumGeographyInfo> geo;
  std::optional<std::string> addition;  // a JSON object as text; "sectionId" names the section
  std::uint32_t status = 0;

  static const ZXUFieldTable<ForumThreadInfo>& fields();
};

struct ForumPostCounter : ForumRecord<ForumPostCounter> {
  std::optional<std::string> uuid;  // "id"
  std::uint32_t threadNum = 0;
  std::uint32_t glanceNum = 0;

  static const ZXUFieldTable<ForumPostCounter>& fields();
};

// What the server answers to a report.
struct ForumReportInfo : ForumRecord<ForumReportInfo> {
  std::int64_t rid = 0;  // "id"
  std::int64_t status = 0;
  std::optional<ForumPostInfo> postInfo;
  std::optional<ForumThreadInfo> threadInfo;
  std::uint32_t count = 0;
  std::uint64_t uid = 0;
  std::optional<std::string> reportTime;
  std::optional<std::string> dealTime;

  static const ZXUFieldTable<ForumReportInfo>& fields();
};
