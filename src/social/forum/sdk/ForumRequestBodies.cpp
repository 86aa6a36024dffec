/*
 * Builds the tables that tie each member of the four request bodies to its JSON key and to the
 * converter for its type. Each fields() function makes its table on the first call and returns the
 * same one afterwards; the services then get their JSON through JSONDictionary(). A key spelled
 * differently here changes what is sent without any compile error.
 */
#include "social/forum/sdk/ForumRequestBodies.h"

namespace {
using forum_model::number;
using forum_model::text;
}  // namespace

const ZXUFieldTable<CreatePost>& CreatePost::fields() {
  using M = CreatePost;
  // A function-local static is initialised once even when several threads call at the same time,
  // and it lives until the program ends, so returning a reference is sound.
  static const auto table = ZXUFieldTable<M>("CreatePost")
                                .field("forum_id", &M::forumID, text())
                                .field("title", &M::title, text())
                                .field("article", &M::article, text())
                                .field("image_list", &M::imageList, text())
                                .field("content_category", &M::content_category, text())
                                .field("source", &M::source, text())
                                .field("geo", &M::geo, zxu_field::Model<ForumGeographyInfo>{})
                                .field("addition", &M::addition, text());
  return table;
}

const ZXUFieldTable<CreateThread>& CreateThread::fields() {
  using M = CreateThread;
  // Close to the table of CreatePost, but it names the parent by "post_id" instead of "forum_id"
  // and has no title.
  static const auto table = ZXUFieldTable<M>("CreateThread")
                                .field("post_id", &M::postID, text())
                                .field("article", &M::article, text())
                                .field("content_category", &M::content_category, text())
                                .field("image_list", &M::imageList, text())
                                .field("source", &M::source, text())
                                .field("geo", &M::geo, zxu_field::Model<ForumGeographyInfo>{})
                                .field("addition", &M::addition, text());
  return table;
}

const ZXUFieldTable<CreateSection>& CreateSection::fields() {
  using M = CreateSection;
  // All members but check are optional texts. check is a plain number with no unset state, so
  // "chk" carries 0 when nothing was assigned.
  static const auto table = ZXUFieldTable<M>("CreateSection")
                                .field("image_id", &M::imageID, text())
                                .field("name", &M::name, text())
                                .field("intro", &M::intro, text())
                                .field("tag_list", &M::tagList, text())
                                .field("category", &M::category, text())
                                .field("addition", &M::addition, text())
                                .field("chk", &M::check, number());
  return table;
}

const ZXUFieldTable<ForumSearchInfo>& ForumSearchInfo::fields() {
  using M = ForumSearchInfo;
  static const auto table = ZXUFieldTable<M>("ForumSearchInfo")
                                .field("tag_name", &M::tagName, text())
                                .field("name", &M::name, text());
  return table;
}
