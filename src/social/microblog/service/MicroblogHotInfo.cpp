/*
 * Binds the JSON keys of a pinned item and its picture links to record members; reading, writing,
 * comparing and describing these records all run through the two tables.
 */
#include "social/microblog/service/MicroblogHotInfo.h"

#include "social/microblog/service/MicroblogModelFields.h"

// MicroblogRecord's member functions are defined in MicroblogModelFields.h, which the record
// header does not include, so without these instantiations users of the records would fail to
// link.
template struct MicroblogRecord<MicroblogHotInfoAd>;
template struct MicroblogRecord<MicroblogHotInfo>;

const ZXUFieldTable<MicroblogHotInfoAd>& MicroblogHotInfoAd::fields() {
  using A = MicroblogHotInfoAd;
  static const auto table =
      ZXUFieldTable<A>("MicroblogHotInfoAd").field("dentryId", &A::dentryId).field("url", &A::url);
  return table;
}

const ZXUFieldTable<MicroblogHotInfo>& MicroblogHotInfo::fields() {
  using H = MicroblogHotInfo;
  using zxu_field::nullGives;
  using zxu_field::Number;
  // required() applies to the field added just before it, here "top_id"; a new field put between
  // the two would take over the requirement.
  static const auto table =
      ZXUFieldTable<H>("MicroblogHotInfo")
          .field("top_type", &H::top_type, Number{})
          .field("top_id", &H::top_id)
          .required()
          .field("title", &H::title)
          .field("content", &H::content)
          .field("uids", &H::uids, nullGives(mb_field::NumberList{}, std::vector<std::uint64_t>{}))
          .field("urls", &H::urls,
                 nullGives(mb_field::RecordList<MicroblogHotInfoAd>{}, std::vector<MicroblogHotInfoAd>{}))
          .field("glance_num", &H::glance_num, Number{})
          .field("url", &H::url, nullGives(zxu_field::Text{}, std::string()))
          .field("addition", &H::addition)
          .field("sec_type", &H::sec_type, Number{})
          .field("images", &H::images, mb_field::TextList{})
          .field("bg_images", &H::bgImages)
          .field("click_off", &H::isClickOff, zxu_field::NumberFlag{});
  return table;
}
