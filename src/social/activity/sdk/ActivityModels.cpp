/*
 * Maps the activity service's JSON members to the model structs and back. Each model has one
 * static field table that pairs a wire name with a struct member and, where the plain reading is
 * not enough, a converter. The converters in activity_json take care of values that arrive in
 * several forms, such as numbers sent as text. A converter's read returns nullptr when the member
 * is accepted, or a text naming what was expected, which ends up in the invalid-answer error. Some
 * converters never refuse: they leave an unreadable value empty or zero instead.
 */
#include "social/activity/sdk/ActivityModels.h"

#include <charconv>

#include "platform/base/Text.h"

namespace {

// A decimal integer filling the whole text (blanks around it allowed).
bool parseInteger(const std::string& text, long long& out) {
  // Blanks are trimmed first because from_chars does not skip them. It takes a leading minus but
  // no plus sign.
  const std::string trimmed = plat::text::trimWhitespaceAndNewlines(text);
  if (trimmed.empty()) return false;
  const char* end = trimmed.data() + trimmed.size();
  const auto [at, error] = std::from_chars(trimmed.data(), end, out);
  // Both tests are needed: "12a" parses without an error but stops before the end, and a value
  // past 64 bits stops with an error. After a false result out may already hold the leading digits
  // (12 for "12a"), so callers must not use it.
  return error == std::errc() && at == end;
}

}  // namespace

// Builds a new formatter for each call, so readers on different threads share no formatter state.
// Reading and writing both use it and therefore agree on kDatePattern.
plat::DateFormatter activity_json::dateFormatter() {
  plat::DateFormatter formatter(kDatePattern);
  // A wire format: the digits and the calendar must not follow the device's locale.
  formatter.setLocaleIdentifier("en_US_POSIX@calendar=gregorian");
  return formatter;
}

// Never refuses the member: a date that is not a text, or a text that does not fit the pattern,
// leaves the field empty and the rest of the record is still read. Any earlier value in out is
// overwritten.
const char* activity_json::Date::read(const plat::Value& member, std::optional<plat::Date>& out) const {
  const std::string* text = member.asString();
  out = text ? dateFormatter().dateFromString(*text) : std::nullopt;
  return nullptr;
}

// The reverse of read: an empty date is written as a default Value and not as an empty text.
plat::Value activity_json::Date::write(const std::optional<plat::Date>& value) const {
  return value ? plat::Value(dateFormatter().stringFromDate(*value)) : plat::Value();
}

// Takes a number or a text holding one, so 5, "5" and " 5 " all give 5, while "5x" and "" are
// refused. Unlike a bad date, a bad integer is an error that the caller of the table gets to see.
const char* activity_json::Integer::readWide(const plat::Value& member, long long& out) {
  if (const std::string* text = member.asString()) {
    if (parseInteger(*text, out)) return nullptr;
    return "a number or numeric text";
  }
  if (!member.isNumber()) return "a number or numeric text";
  out = member.integerValue();
  return nullptr;
}

// Accepts true and false as well as everything readWide accepts, where anything but zero is true:
// 1, "1" and "-1" give true, 0 and "0" give false. A text such as "true" is refused, since it is
// not numeric.
const char* activity_json::Flag::read(const plat::Value& member, bool& out) const {
  long long value = 0;
  if (member.isBool()) {
    out = member.boolValue();
    return nullptr;
  }
  if (const char* wrong = Integer::readWide(member, value)) return wrong;
  out = value != 0;
  return nullptr;
}

// Text that is no positive integer gives 0, the value signedInUid also uses for no user, and is
// not an error: "42" gives 42, while "-3" and "abc" give 0. A member that is neither text nor
// number leaves out unchanged.
const char* activity_json::UserId::read(const plat::Value& member, std::uint64_t& out) const {
  if (const std::string* text = member.asString()) {
    long long value = 0;
    out = parseInteger(*text, value) && value > 0 ? static_cast<std::uint64_t>(value) : 0;
    return nullptr;
  }
  // A number is the id as it is; a negative one or one past 64 bits is none.
  if (member.isNumber() && !member.isBool()) return zxu_field::Number{}.read(member, out);
  return nullptr;
}

// The table is built once, on the first call, and the same reference is returned from then on. A
// new member of Activity is not read from answers until it has a line here.
const ZXUFieldTable<Activity>& Activity::fields() {
  using A = Activity;
  using activity_json::Date;
  using activity_json::Flag;
  using activity_json::Integer;
  // required() stands directly after the field it marks, so a line inserted between the two would
  // move the mark to another field. Here only activity_id is required. Several members have other
  // names than on the wire: "status" fills activityStatus, "type_name" activityType, "apply_num"
  // appNum and "icon" flag. The coordinates accept text or number, as they may come in either
  // form.
  static const auto table = ZXUFieldTable<A>("Activity")
                                .field("activity_id", &A::activityId, Integer{})
                                .required()
                                .field("name", &A::name)
                                .field("description", &A::activityDescription)
                                .field("begin_date", &A::beginDate, Date{})
                                .field("end_date", &A::endDate, Date{})
                                .field("creator", &A::creator)
                                .field("status", &A::activityStatus, Integer{})
                                .field("apply_status", &A::applyStatus, Integer{})
                                .field("require_approve", &A::requireApprove, Integer{})
                                .field("last_updater", &A::lastUpdater)
                                .field("created_at", &A::createdAt, Date{})
                                .field("updated_at", &A::updatedAt, Date{})
                                .field("type_id", &A::typeId, Integer{})
                                .field("type_name", &A::activityType)
                                .field("apply_begin_date", &A::applyBeginDate, Date{})
                                .field("apply_end_date", &A::applyEndDate, Date{})
                                .field("apply_limit", &A::applyLimit, Integer{})
                                .field("join_limit", &A::joinLimit, Integer{})
                                .field("publish_at", &A::publishAt, Date{})
                                .field("sign_in_at", &A::signInAt, Date{})
                                .field("sign_out_at", &A::signOutAt, Date{})
                                .field("area0_id", &A::area0Id, Integer{})
                                .field("area0_name", &A::area0Name)
                                .field("area1_id", &A::area1Id, Integer{})
                                .field("area1_name", &A::area1Name)
                                .field("area2_id", &A::area2Id, Integer{})
                                .field("area2_name", &A::area2Name)
                                .field("area3_id", &A::area3Id, Integer{})
                                .field("area3_name", &A::area3Name)
                                .field("geo_name", &A::geoName)
                                .field("geo_lng", &A::geoLongitude, zxu_field::TextOrNumber{})
                                .field("geo_lat", &A::geoLatitude, zxu_field::TextOrNumber{})
                                .field("poster", &A::poster)
                                .field("model_id", &A::modelId, Integer{})
                                .field("model_fields", &A::modelFields, zxu_field::Dictionary{})
                                .field("glance_num", &A::glanceNum, Integer{})
                                .field("apply_num", &A::appNum, Integer{})
                                .field("join_num", &A::joinNum, Integer{})
                                .field("html", &A::html)
                                .field("show_poster", &A::showPoster, Flag{})
                                .field("show_images", &A::showImages, Flag{})
                                .field("show_comment", &A::showComment, Flag{})
                                .field("show_users", &A::showUsers, Flag{})
                                .field("show_map", &A::showMap, Flag{})
                                .field("user_role", &A::userRole, Integer{})
                                .field("show_apply_form", &A::showApplyForm, Flag{})
                                .field("show_apply_form_info", &A::showApplyFormInfo, Flag{})
                                .field("apply_form_html", &A::applyFormHtml)
                                .field("enable_sign", &A::enableSign, Flag{})
                                .field("show_sign_in", &A::showSignIn, Flag{})
                                .field("show_sign_out", &A::showSignOut, Flag{})
                                .field("icon", &A::flag, Flag{});
  return table;
}

// Only uid is required. It is read with UserId, so a uid that is there but unreadable as text
// becomes 0 and does not reject the member. The sign-up state arrives as "status" and is stored in
// signStatus.
const ZXUFieldTable<ActivityMember>& ActivityMember::fields() {
  using M = ActivityMember;
  using activity_json::Date;
  using activity_json::Integer;
  static const auto table = ZXUFieldTable<M>("ActivityMember")
                                .field("id", &M::ID, zxu_field::IntegerText{})
                                .field("activity_id", &M::activityID, Integer{})
                                .field("uid", &M::uid, activity_json::UserId{})
                                .required()
                                .field("role", &M::role, Integer{})
                                .field("apply_id", &M::applyID, Integer{})
                                .field("status", &M::signStatus, Integer{})
                                .field("applied_at", &M::appliedAt, Date{})
                                .field("approved_at", &M::approvedAt, Date{})
                                .field("sign_in_at", &M::signInAt, Date{})
                                .field("sign_out_at", &M::signOutAt, Date{});
  return table;
}

const ZXUFieldTable<Area>& Area::fields() {
  using activity_json::Integer;
  // A record has two ids: "id" is read through IntegerText, while "area_id" is an integer and the
  // one that must be there. "parent_id" is the member the area requests of ActivityManager filter
  // on.
  static const auto table = ZXUFieldTable<Area>("Area")
                                .field("id", &Area::ID, zxu_field::IntegerText{})
                                .field("area_id", &Area::areaID, Integer{})
                                .required()
                                .field("area_name", &Area::name)
                                .field("level", &Area::level, Integer{})
                                .field("parent_id", &Area::parentID, Integer{});
  return table;
}

const ZXUFieldTable<ActivityImage>& ActivityImage::fields() {
  using I = ActivityImage;
  // The creation time goes through AnyText and not Date, so it is not parsed against kDatePattern
  // as the dates of the other models are. The image id is the required field;
  // addActivityImageWithImageId reads this table with read, and hands over the record even when
  // fields stay empty.
  static const auto table = ZXUFieldTable<I>("ActivityImage")
                                .field("image_id", &I::imgageId, zxu_field::IntegerText{})
                                .required()
                                .field("uid", &I::uid, activity_json::UserId{})
                                .field("activity_id", &I::activityId, activity_json::Integer{})
                                .field("created_at", &I::createdTime, zxu_field::AnyText{});
  return table;
}

const ZXUFieldTable<ActivitySession>& ActivitySession::fields() {
  using S = ActivitySession;
  // The session text is the one field that has to be there; an answer without it fails the shape
  // check and reaches the failure handler of getActivityImageSessionWithSuccess.
  static const auto table = ZXUFieldTable<S>("ActivitySession")
                                .field("uid", &S::uid, activity_json::UserId{})
                                .field("session", &S::session)
                                .required()
                                .field("path", &S::path);
  return table;
}

// No field is required, so an object with none of these members still maps. The uid is read with
// Integer here and not with UserId: a text that is not numeric is an error instead of 0.
const ZXUFieldTable<Apply>& Apply::fields() {
  using A = Apply;
  using activity_json::Date;
  using activity_json::Integer;
  static const auto table = ZXUFieldTable<A>("Apply")
                                .field("apply_id", &A::applyId, Integer{})
                                .field("activity_id", &A::activityId, Integer{})
                                .field("uid", &A::uid, Integer{})
                                .field("status", &A::status, Integer{})
                                .field("applied_at", &A::appliedAt, Date{})
                                .field("approved_at", &A::approvedAt, Date{})
                                .field("model_id", &A::modelId, Integer{})
                                .field("model_fields", &A::modelFields, zxu_field::Dictionary{});
  return table;
}

const ZXUFieldTable<ActivityType>& ActivityType::fields() {
  using T = ActivityType;
  using activity_json::Date;
  // Only type_id has to be there. Both dates stay empty if they cannot be read.
  static const auto table = ZXUFieldTable<T>("ActivityType")
                                .field("type_id", &T::typeId, activity_json::Integer{})
                                .required()
                                .field("type_name", &T::typeName)
                                .field("created_at", &T::createdAt, Date{})
                                .field("updated_at", &T::updatedAt, Date{});
  return table;
}

const ZXUFieldTable<ActivityImageList>& ActivityImageList::fields() {
  using L = ActivityImageList;
  // "items" is required and its rows are read with ActivityImage's own table. "count" is stored in
  // total as the server sent it and is not compared with the number of rows, so the two may
  // differ.
  static const auto table = ZXUFieldTable<L>("ActivityImageList")
                                .field("count", &L::total, activity_json::Integer{})
                                .field("items", &L::imgList, zxu_field::ModelList<ActivityImage>{})
                                .required();
  return table;
}
