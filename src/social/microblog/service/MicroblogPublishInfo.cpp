/*
 * Ties the members of the post, forward, draft and comment records to their field names. Each
 * record answers fields() with one table that is built on first use and shared by all its
 * instances, since it holds member pointers and no record data. The tables are separate, so a
 * member added to a record also needs an entry in the table of that record, and a draft does not
 * pick up entries from the post's table.
 */
#include "social/microblog/service/MicroblogPublishInfo.h"

#include "social/microblog/service/MicroblogModelFields.h"

using mb_field::NullableText;
using Text = std::optional<std::string>;

// Explicit instantiation emits the members of the record template for these four types in this
// file.
template struct MicroblogRecord<MicroblogPublishInfo>;
template struct MicroblogRecord<MicroblogRepostsInfo>;
// The arguments must match the base named in the struct's declaration; with MicroblogPublishInfo
// left out, this would instantiate a different, unrelated type.
template struct MicroblogRecord<MicroblogDraftInfo, MicroblogPublishInfo>;
template struct MicroblogRecord<MicroblogCommentPublishInfo>;

// The quoted names are independent of the member names: renaming videoId changes nothing in the
// data, while changing "vcr_id" does.
const ZXUFieldTable<MicroblogPublishInfo>& MicroblogPublishInfo::fields() {
  using P = MicroblogPublishInfo;
  // A function-local static is initialised once even when several threads arrive together, and the
  // returned reference stays valid after the call.
  static const auto table = ZXUFieldTable<P>("MicroblogPublishInfo")
                                .field("scope_type", &P::scopeType, NullableText{})
                                .field("scope_id", &P::scopeID, NullableText{})
                                .field("content", &P::content, NullableText{})
                                .field("image_list", &P::imageList, NullableText{})
                                .field("longtitude", &P::longtitude, NullableText{})
                                .field("latitude", &P::latitude, NullableText{})
                                .field("address", &P::address, NullableText{})
                                .field("city", &P::city, NullableText{})
                                .field("source", &P::source, NullableText{})
                                .field("category", &P::category, NullableText{})
                                .field("attach_id", &P::attachID, NullableText{})
                                .field("addition", &P::addition, NullableText{})
                                .field("vcr_id", &P::videoId, NullableText{})
                                .field("audio_id", &P::audioId, NullableText{})
                                .field("vote_id", &P::voteId, NullableText{});
  return table;
}

const ZXUFieldTable<MicroblogRepostsInfo>& MicroblogRepostsInfo::fields() {
  using R = MicroblogRepostsInfo;
  // Two members go under other names: microBlogID as "id" and clientType as "source", the key that
  // a new post fills from its own source member.
  static const auto table = ZXUFieldTable<R>("MicroblogRepostsInfo")
                                .field("id", &R::microBlogID, NullableText{})
                                .field("content", &R::content, NullableText{})
                                .field("source", &R::clientType, NullableText{})
                                .field("scope_type", &R::scopeType, NullableText{})
                                .field("scope_id", &R::scopeID, NullableText{})
                                .field("longtitude", &R::longtitude, NullableText{})
                                .field("latitude", &R::latitude, NullableText{})
                                .field("address", &R::address, NullableText{})
                                .field("city", &R::city, NullableText{});
  return table;
}

// Has entries for seven inherited texts and draftTime. City, source, category, attachID, addition,
// videoId, audioId and voteId are inherited too but have no entry here.
const ZXUFieldTable<MicroblogDraftInfo>& MicroblogDraftInfo::fields() {
  using D = MicroblogDraftInfo;
  // The texts are inherited, so &D::scopeType has the type of a pointer to a MicroblogPublishInfo
  // member. Naming Text explicitly spares the compiler from deducing the type through the base
  // class; draftTime is declared in the draft itself and needs no such help.
  static const auto table = ZXUFieldTable<D>("MicroblogDraftInfo")
                                .field<Text>("scope_type", &D::scopeType, NullableText{})
                                .field<Text>("scope_id", &D::scopeID, NullableText{})
                                .field<Text>("content", &D::content, NullableText{})
                                .field<Text>("image_list", &D::imageList, NullableText{})
                                .field<Text>("longtitude", &D::longtitude, NullableText{})
                                .field<Text>("latitude", &D::latitude, NullableText{})
                                .field<Text>("address", &D::address, NullableText{})
                                .field("draftTime", &D::draftTime, zxu_field::Number{});
  return table;
}

const ZXUFieldTable<MicroblogCommentPublishInfo>& MicroblogCommentPublishInfo::fields() {
  using C = MicroblogCommentPublishInfo;
  // The flag is a plain bool and so has no absent state: left unset it is false, whereas the three
  // texts are null.
  static const auto table = ZXUFieldTable<C>("MicroblogCommentPublishInfo")
                                .field("to_oid", &C::toObjectID, NullableText{})
                                .field("biz_type", &C::businessType, NullableText{})
                                .field("content", &C::content, NullableText{})
                                .field("cmt_to_root", &C::isCommentRootMicroBlog, zxu_field::NumberFlag{});
  return table;
}
