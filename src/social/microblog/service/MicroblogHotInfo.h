#pragma once
// The pinned items of the square.

#include <cstdint>
#include <string>
#include <vector>

#include "social/microblog/service/MicroblogBaseModel.h"

// A picture link of a pinned item.
struct MicroblogHotInfoAd : MicroblogRecord<MicroblogHotInfoAd> {
  std::string dentryId;  // picture entry id
  std::string url;

  static const ZXUFieldTable<MicroblogHotInfoAd>& fields();
};

// One pinned item. Null "uids", "urls" and "url" read as empty.
struct MicroblogHotInfo : MicroblogRecord<MicroblogHotInfo> {
  std::int64_t top_type = 0;  // 1: an entry into the hot-post list of period sec_type
  std::string top_id;
  std::string title;
  std::string content;
  std::vector<std::uint64_t> uids;
  std::vector<MicroblogHotInfoAd> urls;
  std::int64_t glance_num = 0;
  std::string url;  // opened on tap: a web address or a cmp:// page
  std::string addition;
  std::int64_t sec_type = 0;
  std::vector<std::string> images;  // picture entry ids
  std::string bgImages;             // "bg_images"
  bool isClickOff = false;          // "click_off": removed once tapped

  static const ZXUFieldTable<MicroblogHotInfo>& fields();
};
