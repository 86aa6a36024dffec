/*
 * Ties the JSON keys of the post records to their members, one table per record. Each table is a
 * function-local static: it is built on the first call, which C++ makes safe across threads, and
 * later calls return a reference to the same object. A required() belongs to the field named just
 * before it, which in these tables is the "id". Records nest by naming another record as a field's
 * converter, so a change to the location, post or thread table also reaches the records that
 * contain one.
 */
#include "social/forum/sdk/ForumPostModels.h"

namespace {
using forum_model::number;
using forum_model::text;
}  // namespace

const ZXUFieldTable<ForumGeographyInfo>& ForumGeographyInfo::fields() {
  using M = ForumGeographyInfo;
  // No field is required here, so a location may carry any part of the four texts; coordinates are
  // kept as text, not as numbers.
  static const auto table = ZXUFieldTable<M>("ForumGeographyInfo")
                                .field("longtitude", &M::longtitude, text())
                                .field("latitude", &M::latitude, text())
                                .field("city", &M::city, text())
                                .field("address", &M::address, text());
  return table;
}

const ZXUFieldTable<ForumPostInfo>& ForumPostInfo::fields() {
  using M = ForumPostInfo;
  // Key and member names differ in places: "id" fills uuid and "thread_num" fills commentNum.
  // ObjectOrText on "forum_summary" and "geo" takes either form the server uses for them; a plain
  // Model converter would cover only the object.
  static const auto table =
      ZXUFieldTable<M>("ForumPostInfo")
          .field("id", &M::uuid, text())
          .required()
          .field("pid", &M::pid, number())
          .field("forum_summary", &M::forumSummary, forum_model::ObjectOrText<ForumSectionSummary>{})
          .field("uid", &M::uid, number())
          .field("title", &M::title, text())
          .field("created_at", &M::createdAt, text())
          .field("active_at", &M::activeAt, text())
          .field("summary", &M::summary, text())
          .field("truncated", &M::truncated)
          .field("article", &M::article, text())
          .field("content_category", &M::content_category, text())
          .field("image_list", &M::imageList, text())
          .field("attach_id", &M::attachID, text())
          .field("source", &M::source, text())
          .field("thread_num", &M::commentNum, number())
          .field("glance_num", &M::glanceNum, number())
          .field("geo", &M::geo, forum_model::ObjectOrText<ForumGeographyInfo>{})
          .field("user_city", &M::user_city, text())
          .field("addition", &M::addition, text())
          .field("flag", &M::flag, number())
          .field("status", &M::status, number());
  return table;
}

const ZXUFieldTable<ForumThreadInfo>& ForumThreadInfo::fields() {
  using M = ForumThreadInfo;
  // Unlike in a post, "geo" is read here with the plain Model converter, and "thread_id" is a
  // number of its own beside the text "id".
  static const auto table = ZXUFieldTable<M>("ForumThreadInfo")
                                .field("id", &M::uuid, text())
                                .required()
                                .field("thread_id", &M::threadId, number())
                                .field("uid", &M::uid, number())
                                .field("post_id", &M::postId, text())
                                .field("floor", &M::floor, number())
                                .field("created_at", &M::createdAt, text())
                                .field("article", &M::article, text())
                                .field("content_category", &M::content_category, text())
                                .field("image_list", &M::imageList, text())
                                .field("attach_id", &M::attachID, text())
                                .field("source", &M::source, text())
                                .field("geo", &M::geo, zxu_field::Model<ForumGeographyInfo>{})
                                .field("addition", &M::addition, text())
                                .field("status", &M::status, number());
  return table;
}

const ZXUFieldTable<ForumPostCounter>& ForumPostCounter::fields() {
  using M = ForumPostCounter;
  // "thread_num" fills threadNum here, while the post table puts the same key into commentNum;
  // code that copies counters into posts has to cross the names.
  static const auto table = ZXUFieldTable<M>("ForumPostCounter")
                                .field("id", &M::uuid, text())
                                .required()
                                .field("thread_num", &M::threadNum, number())
                                .field("glance_num", &M::glanceNum, number());
  return table;
}

const ZXUFieldTable<ForumReportInfo>& ForumReportInfo::fields() {
  using M = ForumReportInfo;
  // The "id" is a number here, not a text as in the other records with an id. The reported post
  // and thread are read through their own tables, and either member may stay empty.
  static const auto table = ZXUFieldTable<M>("ForumReportInfo")
                                .field("id", &M::rid, number())
                                .required()
                                .field("status", &M::status, number())
                                .field("post_info", &M::postInfo, zxu_field::Model<ForumPostInfo>{})
                                .field("thread_info", &M::threadInfo, zxu_field::Model<ForumThreadInfo>{})
                                .field("count", &M::count, number())
                                .field("uid", &M::uid, number())
                                .field("report_time", &M::reportTime, text())
                                .field("deal_time", &M::dealTime, text());
  return table;
}
