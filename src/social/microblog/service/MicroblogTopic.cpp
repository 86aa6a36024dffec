/*
 * Maps the JSON keys of topics, view counts, reports and post counters to record members. Each
 * fields() builds its table in a local static on the first call and returns the same table from
 * then on, which the language makes thread-safe. The MicroblogRecord base works from these tables,
 * so a key or member changes here and in the struct together. In a chain, required() belongs to
 * the field written just before it, so inserting a field between the two moves the demand.
 */
#include "social/microblog/service/MicroblogTopic.h"

#include "social/microblog/service/MicroblogModelFields.h"

using zxu_field::Number;

// Explicit instantiation emits the base's members for these records in this unit, where the field
// helpers are included. A new record needs its own line, or other units that use it may fail to
// link.
template struct MicroblogRecord<MicroblogTopic>;
template struct MicroblogRecord<MicroblogTopicList>;
template struct MicroblogRecord<MircoblogGlanceInfo>;
template struct MicroblogRecord<MicroblogReportInfo>;
template struct MicroblogRecord<MicroblogCounterInfo>;
template struct MicroblogRecord<MicroblogCounterList>;

// The text "id" and the number "tid" are separate identities, and only "id" is demanded: a topic
// with just a "tid" is refused.
const ZXUFieldTable<MicroblogTopic>& MicroblogTopic::fields() {
  using T = MicroblogTopic;
  static const auto table = ZXUFieldTable<T>("MicroblogTopic")
                                .field("id", &T::uuid)
                                .required()
                                .field("tid", &T::topicID, Number{})
                                .field("uid", &T::userID, Number{})
                                .field("name", &T::topicName)
                                .field("heat", &T::heat, mb_field::Real{})
                                .field("create_at", &T::createTime)
                                .field("last_time", &T::lastQuoteTime);
  return table;
}

const ZXUFieldTable<MicroblogTopicList>& MicroblogTopicList::fields() {
  using L = MicroblogTopicList;
  // The demand is on "items": an answer with a total of 40 but no "items" is refused instead of
  // passing for an empty page.
  static const auto table = ZXUFieldTable<L>("MicroblogTopicList")
                                .field("total", &L::total, Number{})
                                .field("count", &L::count, Number{})
                                .field("items", &L::topicList, mb_field::RecordList<MicroblogTopic>{})
                                .required();
  return table;
}

const ZXUFieldTable<MircoblogGlanceInfo>& MircoblogGlanceInfo::fields() {
  using G = MircoblogGlanceInfo;
  // The post's id is the required key here, not the record's own "id", since a count without its
  // post could not be placed.
  static const auto table = ZXUFieldTable<G>("MircoblogGlanceInfo")
                                .field("id", &G::uuid)
                                .field("mb_id", &G::microblogID)
                                .required()
                                .field("glance_num", &G::glanceNumber, Number{});
  return table;
}

const ZXUFieldTable<MicroblogReportInfo>& MicroblogReportInfo::fields() {
  using R = MicroblogReportInfo;
  // The reported post is a nested record in an optional member, so check it before use. Both times
  // stay text, as sent.
  static const auto table =
      ZXUFieldTable<R>("MicroblogReportInfo")
          .field("id", &R::reportID, Number{})
          .required()
          .field("status", &R::status, Number{})
          .field("type", &R::reportType, Number{})
          .field("desc", &R::desc)
          .field("uid", &R::uid, Number{})
          .field("report_time", &R::reportTime)
          .field("count", &R::count, Number{})
          .field("deal_time", &R::dealTime)
          .field("microblog_info", &R::microblogInfo, mb_field::Record<MicroblogInfo>{});
  return table;
}

const ZXUFieldTable<MicroblogCounterInfo>& MicroblogCounterInfo::fields() {
  using C = MicroblogCounterInfo;
  // Here "id" names the post itself, while the view count record above uses "mb_id" for that.
  static const auto table = ZXUFieldTable<C>("MicroblogCounterInfo")
                                .field("id", &C::uuid)
                                .required()
                                .field("retweet_num", &C::retweetNumber, Number{})
                                .field("comment_num", &C::commentNumber, Number{})
                                .field("praise_num", &C::praiseNumber, Number{})
                                .field("glance_num", &C::glanceNumber, Number{});
  return table;
}

const ZXUFieldTable<MicroblogCounterList>& MicroblogCounterList::fields() {
  using L = MicroblogCounterList;
  // Unlike the topic list, this one has no total, only the count.
  static const auto table = ZXUFieldTable<L>("MicroblogCounterList")
                                .field("count", &L::count, Number{})
                                .field("items", &L::items, mb_field::RecordList<MicroblogCounterInfo>{})
                                .required();
  return table;
}
