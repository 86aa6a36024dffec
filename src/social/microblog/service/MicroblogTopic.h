#pragma once
// Topics, view counts, reports and post counters.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "social/microblog/service/MicroblogInfo.h"

struct MicroblogTopic : MicroblogRecord<MicroblogTopic> {
  std::string uuid;           // "id"
  std::uint64_t topicID = 0;  // "tid"
  std::uint64_t userID = 0;   // "uid"
  std::string topicName;      // "name", without the "#" marks
  double heat = 0;
  std::string createTime;     // "create_at"
  std::string lastQuoteTime;  // "last_time"

  static const ZXUFieldTable<MicroblogTopic>& fields();
};

struct MicroblogTopicList : MicroblogRecord<MicroblogTopicList> {
  std::uint64_t total = 0;
  std::uint64_t count = 0;
  std::vector<MicroblogTopic> topicList;  // "items"

  static const ZXUFieldTable<MicroblogTopicList>& fields();
};

// The view count of a post.
struct MircoblogGlanceInfo : MicroblogRecord<MircoblogGlanceInfo> {
  std::string uuid;                // "id"
  std::string microblogID;         // "mb_id"
  std::uint32_t glanceNumber = 0;  // "glance_num"

  static const ZXUFieldTable<MircoblogGlanceInfo>& fields();
};

// A report on a post.
struct MicroblogReportInfo : MicroblogRecord<MicroblogReportInfo> {
  std::uint64_t reportID = 0;  // "id"
  std::int64_t status = 0;
  std::int64_t reportType = 0;  // "type": the reason code
  std::string desc;
  std::uint64_t uid = 0;
  std::string reportTime;  // "report_time"
  std::uint32_t count = 0;
  std::string dealTime;                        // "deal_time"
  std::optional<MicroblogInfo> microblogInfo;  // "microblog_info"

  static const ZXUFieldTable<MicroblogReportInfo>& fields();
};

// The counters of one post.
struct MicroblogCounterInfo : MicroblogRecord<MicroblogCounterInfo> {
  std::string uuid;  // "id"
  std::uint32_t retweetNumber = 0;
  std::uint32_t commentNumber = 0;
  std::uint32_t praiseNumber = 0;
  std::uint32_t glanceNumber = 0;

  static const ZXUFieldTable<MicroblogCounterInfo>& fields();
};

struct MicroblogCounterList : MicroblogRecord<MicroblogCounterList> {
  std::uint64_t count = 0;
  std::vector<MicroblogCounterInfo> items;

  static const ZXUFieldTable<MicroblogCounterList>& fields();
};
