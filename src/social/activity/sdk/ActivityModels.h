#pragma once
// The records of the activity service, each read from and written to the service's JSON by its
// field table.
//
// Rules of the service kept here:
// - dates are texts in "yyyy-MM-dd'T'HH:mm:ss.SSSzzzz"; a text that does not match leaves the
//   date empty (it fails nothing). The pattern is read with a fixed POSIX locale and the
//   Gregorian calendar, whatever the device's calendar; the device zone applies to what the
//   text does not state;
// - integers and flags come as JSON numbers or as numeric text (flags also as true/false);
// - user ids come as numbers or decimal text and are written back as decimal text;
// - a member's sign status "0".."3" is a number.
// `Activity::jsonParam` and `ActivityMember::user` are set by the screens, never from JSON.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/fields/ZXUFieldTable.h"
#include "platform/base/DateFormatter.h"
#include "platform/base/Error.h"
#include "platform/base/Value.h"

class UCUser;
class ZXUHTTPRequestOperation;

namespace activity_json {

constexpr const char* kDatePattern = "yyyy-MM-dd'T'HH:mm:ss.SSSzzzz";

// A new formatter of the wire pattern (POSIX locale, Gregorian calendar, device zone).
plat::DateFormatter dateFormatter();

// Date text of the wire pattern; any other text or kind leaves the date empty.
struct Date {
  const char* read(const plat::Value& member, std::optional<plat::Date>& out) const;
  plat::Value write(const std::optional<plat::Date>& value) const;
};
// A number, or text holding one; written back as a number.
struct Integer {
  // A number must fit the field as it is: one past its range fails the record, never clamped
  // or cut.
  template <class T>
  const char* read(const plat::Value& member, T& out) const {
    if (member.isNumber()) return zxu_field::Number{.booleansToo = true}.read(member, out);
    long long value = 0;
    if (const char* wrong = readWide(member, value)) return wrong;
    if (!std::in_range<T>(value)) return "a smaller number";
    out = static_cast<T>(value);
    return nullptr;
  }
  template <class T>
  plat::Value write(T value) const {
    return plat::Value(static_cast<long long>(value));
  }
  static const char* readWide(const plat::Value& member, long long& out);
};
// true/false, a number or numeric text (non-zero is true).
struct Flag {
  const char* read(const plat::Value& member, bool& out) const;
  plat::Value write(bool value) const { return value; }
};
// A number or decimal text; other text or kinds leave the id 0, a number past its range (a
// negative one, one past 64 bits) fails the record. Written back as decimal text.
struct UserId {
  const char* read(const plat::Value& member, std::uint64_t& out) const;
  plat::Value write(std::uint64_t value) const { return std::to_string(value); }
};

}  // namespace activity_json

struct Activity {
  std::int64_t activityId = 0;
  std::string name;
  std::string activityDescription;
  std::optional<plat::Date> beginDate;
  std::optional<plat::Date> endDate;
  std::string creator;
  std::int64_t activityStatus = 0;
  std::int64_t applyStatus = 0;
  std::int64_t requireApprove = 0;
  std::string lastUpdater;
  std::optional<plat::Date> createdAt;
  std::optional<plat::Date> updatedAt;
  std::int64_t typeId = 0;
  std::string activityType;
  std::optional<plat::Date> applyBeginDate;
  std::optional<plat::Date> applyEndDate;
  std::int64_t applyLimit = 0;
  std::int64_t joinLimit = 0;  // below 1: no limit
  std::optional<plat::Date> publishAt;
  std::optional<plat::Date> signInAt;
  std::optional<plat::Date> signOutAt;
  std::int64_t area0Id = 0;
  std::string area0Name;
  std::int64_t area1Id = 0;
  std::string area1Name;
  std::int64_t area2Id = 0;
  std::string area2Name;
  std::int64_t area3Id = 0;
  std::string area3Name;
  std::string geoName;
  std::string geoLongitude;
  std::string geoLatitude;
  std::string poster;
  std::int64_t modelId = 0;
  plat::Value modelFields;
  std::int64_t glanceNum = 0;
  std::int64_t appNum = 0;
  std::int64_t joinNum = 0;
  std::string html;
  bool showPoster = false;
  bool showImages = false;
  bool showComment = false;
  bool showUsers = false;
  bool showMap = false;
  std::int64_t userRole = 0;
  bool showApplyForm = false;
  bool showApplyFormInfo = false;
  std::string applyFormHtml;
  // The application form as the user filled it in; sent as "model_fields" by apply and edit.
  std::optional<plat::Value> jsonParam;
  bool enableSign = false;
  bool showSignIn = false;
  bool showSignOut = false;
  bool flag = false;  // recommended

  static const ZXUFieldTable<Activity>& fields();

  // The activity's own requests, through ActivityManager::activityRestDaoManager; handlers are
  // optional and run on the main queue (ActivityRequests.cpp).
  using OperationSuccess = std::function<void(const std::shared_ptr<ZXUHTTPRequestOperation>& operation,
                                              const plat::Value& answer)>;
  using OperationFailure = std::function<void(const std::shared_ptr<ZXUHTTPRequestOperation>& operation,
                                              const plat::Error& error)>;
  // {"activity_id", "uid" (signed in), "model_fields" (jsonParam, only when there is one)}.
  plat::Value applicationBody() const;
  // Apply: POST "/applications".
  void signAsySuccess(OperationSuccess success, OperationFailure failure) const;
  // Withdraw: DELETE "/applications/activity/<id>/user/<uid>".
  void unSignAsySuccess(OperationSuccess success, OperationFailure failure) const;
  // Change the form: PUT "/applications" with the apply body; the handlers get only the answer
  // or the error.
  void modifyApplyFormSuccess(std::function<void(const plat::Value& answer)> success,
                              std::function<void(const plat::Error& error)> failure) const;
  // POST "/signs": type 1 signs in, 2 signs out; warning 1 ignores the distance warning.
  void checkInAndOut(std::int64_t type, double latitude, double longitude, std::int64_t warning,
                     OperationSuccess success, OperationFailure failure) const;
};

struct ActivityMember {
  std::string ID;
  std::int64_t activityID = 0;
  std::uint64_t uid = 0;
  std::int64_t role = 0;
  std::int64_t applyID = 0;
  std::int64_t signStatus = 0;
  std::optional<plat::Date> appliedAt;
  std::optional<plat::Date> approvedAt;
  std::optional<plat::Date> signInAt;
  std::optional<plat::Date> signOutAt;
  std::shared_ptr<UCUser> user;

  static const ZXUFieldTable<ActivityMember>& fields();
};

struct Area {
  std::string ID;
  std::int64_t areaID = 0;
  std::string name;
  std::int64_t level = 0;
  std::int64_t parentID = 0;

  static const ZXUFieldTable<Area>& fields();
};

struct ActivityImage {
  std::string imgageId;
  std::uint64_t uid = 0;
  std::int64_t activityId = 0;
  std::string createdTime;  // the JSON text as it came

  static const ZXUFieldTable<ActivityImage>& fields();
};

// The upload session is a credential: it is never logged.
struct ActivitySession {
  std::uint64_t uid = 0;
  std::string session;
  std::string path;

  static const ZXUFieldTable<ActivitySession>& fields();
};

struct Apply {
  std::int64_t applyId = 0;
  std::int64_t activityId = 0;
  std::int64_t uid = 0;
  std::int64_t status = 0;
  std::optional<plat::Date> appliedAt;
  std::optional<plat::Date> approvedAt;
  std::int64_t modelId = 0;
  plat::Value modelFields;

  static const ZXUFieldTable<Apply>& fields();
};

struct ActivityType {
  std::int64_t typeId = 0;
  std::string typeName;
  std::optional<plat::Date> createdAt;
  std::optional<plat::Date> updatedAt;

  static const ZXUFieldTable<ActivityType>& fields();
};

struct ActivityImageList {
  std::int64_t total = 0;
  std::vector<ActivityImage> imgList;

  static const ZXUFieldTable<ActivityImageList>& fields();
};
