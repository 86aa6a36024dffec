/*
 * Maps the JSON of posts, places and pages of posts to records through field tables.
 * MicroblogRecord's operations ask a record's fields() for its table, and nested records are read
 * by tables of their own. A post has two tables from one builder, one with the forwarded root and
 * one without, which limits how deep forwards are read. Each table is built on first use and then
 * kept for the process.
 */
#include "social/microblog/service/MicroblogInfo.h"

#include "social/microblog/service/MicroblogModelFields.h"

namespace {

using zxu_field::Number;
using zxu_field::NumberFlag;

// The post's table; the forwarded root is read by the table without "root_microblog".
ZXUFieldTable<MicroblogInfo> infoTable(bool withRoot);

// Reads a forwarded root. If post A forwards B and B carries root C, fields() reads A, this table
// reads B, and C stays unread because its key is not in the table.
const ZXUFieldTable<MicroblogInfo>& rootFields() {
  static const auto table = infoTable(false);
  return table;
}

ZXUFieldTable<MicroblogInfo> infoTable(bool withRoot) {
  using P = MicroblogInfo;
  auto table = ZXUFieldTable<P>("MicroblogInfo");
  table.field("id", &P::microBlogID)
      .required()
      .field("mid", &P::microBlogMID, Number{})
      .field("scope_type", &P::scopeType)
      .field("scope_id", &P::scopeID)
      .field("uid", &P::userID, Number{})
      .field("created_at", &P::time)
      .field("content", &P::content)
      .field("truncated", &P::isTruncated, NumberFlag{})
      .field("article", &P::article)
      .field("category", &P::category)
      .field("image_list", &P::imageList)
      .field("source", &P::source)
      .field("retweet_num", &P::retweetNumber, Number{})
      .field("comment_num", &P::commentNumber, Number{})
      .field("praise_num", &P::praiseNumber, Number{})
      .field("glance_num", &P::glanceNumber, Number{})
      .field("favorited", &P::isFavorited, NumberFlag{})
      .field("praised", &P::isPraised, NumberFlag{})
      .field("geo", &P::geoInfo,
             mb_field::Embedded<MicroblogGeographyInfo, std::optional<MicroblogGeographyInfo>>{
                 &MicroblogGeographyInfo::fields})
      .field("root_status", &P::rootMicroBlogStatus, Number{});
  // Only the address of rootFields is stored, so building the full table does not build the other.
  // Writing goes another way: Embedded::write uses MicroblogInfo::fields(), so a root is written
  // by the full table.
  if (withRoot)
    table.field("root_microblog", &P::rootMicroBlog,
                mb_field::Embedded<MicroblogInfo, MicroblogBox<MicroblogInfo>>{&rootFields});
  table.field("status", &P::status, Number{})
      .field("org_id", &P::orgID)
      .field("addition", &P::addition)
      .field("flag", &P::flag, Number{})
      .field("attach_id", &P::attachID)
      .field("vcr_id", &P::videoId)
      .field("audio_id", &P::audioId)
      .field("vote_id", &P::voteId);
  return table;
}

}  // namespace

template struct MicroblogRecord<MicroblogGeographyInfo>;
template struct MicroblogRecord<MicroblogInfo>;
template struct MicroblogRecord<MicroblogDetailList>;
template struct MicroblogRecord<MicroblogHotWeiboInfo>;
template struct MicroblogRecord<MicroblogHotWeiboList>;

const ZXUFieldTable<MicroblogGeographyInfo>& MicroblogGeographyInfo::fields() {
  using G = MicroblogGeographyInfo;
  // A place that does not read by this table fails alone: Embedded clears geoInfo and the post
  // still reads.
  static const auto table = ZXUFieldTable<G>("MicroblogGeographyInfo")
                                .field("longtitude", &G::longtitude)
                                .field("latitude", &G::latitude)
                                .field("city", &G::city)
                                .field("address", &G::address);
  return table;
}

const ZXUFieldTable<MicroblogInfo>& MicroblogInfo::fields() {
  static const auto table = infoTable(true);
  return table;
}

const ZXUFieldTable<MicroblogDetailList>& MicroblogDetailList::fields() {
  using L = MicroblogDetailList;
  // RecordList accepts all or nothing: with 20 posts of which one lacks "id", "items" fails and,
  // with it, the page. keptUnder and keptVotes have no entry, so JSONDictionary() leaves them out
  // and equal() does not compare them.
  static const auto table = ZXUFieldTable<L>("MicroblogDetailList")
                                .field("count", &L::count, Number{})
                                .field("items", &L::items, mb_field::RecordList<MicroblogInfo>{})
                                .required()
                                .field("finished", &L::isFinished, NumberFlag{})
                                .field("oper_right", &L::optionRight, Number{})
                                .field("use_offical", &L::isUseOfficial, NumberFlag{});
  return table;
}

const ZXUFieldTable<MicroblogHotWeiboInfo>& MicroblogHotWeiboInfo::fields() {
  using H = MicroblogHotWeiboInfo;
  // Record is strict where Embedded is lenient: a "value" that does not read as a post fails the
  // hot post, and through RecordList the whole page.
  static const auto table = ZXUFieldTable<H>("MicroblogHotWeiboInfo")
                                .field("score", &H::score, mb_field::Real{})
                                .field("value", &H::microblogInfo, mb_field::Record<MicroblogInfo>{})
                                .required();
  return table;
}

const ZXUFieldTable<MicroblogHotWeiboList>& MicroblogHotWeiboList::fields() {
  using L = MicroblogHotWeiboList;
  static const auto table = ZXUFieldTable<L>("MicroblogHotWeiboList")
                                .field("count", &L::count, Number{})
                                .field("items", &L::items, mb_field::RecordList<MicroblogHotWeiboInfo>{})
                                .required()
                                .field("finished", &L::isFinished, NumberFlag{})
                                .field("oper_right", &L::optionRight, Number{})
                                .field("use_offical", &L::isUseOfficial, NumberFlag{});
  return table;
}
