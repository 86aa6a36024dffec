/*
 * Builds addresses by serializing a resource message into resourcedata, and reads them by parsing
 * those bytes back. The readers parse the type their caller expects and do not check resourcetype,
 * so the caller must know which resource the address holds. User ids travel as decimal text,
 * written with std::to_string and read back by parseUid.
 */
#include "im/sdk/protocol/IMAddress.h"

#include <charconv>

#include "im/sdk/protocol/Common.pb.h"
#include "im/sdk/protocol/IMSchemaMessage.h"
#include "im/sdk/protocol/Package.pb.h"

impb::Uri IMAddress::ownPoint(std::uint64_t uid, std::uint64_t pointId, const std::string& serviceType) {
  impb::UriResourceUserPoint point;
  point.set_uid(std::to_string(uid));
  point.set_pointid(pointId);
  point.set_platformtype(kClientPlatformType);
  impb::Uri uri;
  if (!serviceType.empty()) uri.set_servicetype(serviceType);
  uri.set_resourcetype(kResourceTypeUserPoint);
  uri.set_resourcedata(IMSchemaMessage::serialize(point));
  return uri;
}

impb::Uri IMAddress::conversation(const std::string& convid) {
  impb::UriResourceConversation resource;
  resource.set_convid(convid);
  impb::Uri uri;
  uri.set_servicetype(kConversationService);
  uri.set_resourcetype(kResourceTypeConversation);
  uri.set_resourcedata(IMSchemaMessage::serialize(resource));
  return uri;
}

impb::Uri IMAddress::inboxService(std::uint64_t uid) {
  impb::UriResourceUser user;
  user.set_uid(std::to_string(uid));
  impb::Uri uri;
  uri.set_servicetype(kInboxService);
  uri.set_resourcedata(IMSchemaMessage::serialize(user));
  return uri;
}

std::optional<std::string> IMAddress::conversationId(const impb::Uri& uri) {
  impb::UriResourceConversation resource;
  if (!IMSchemaMessage::parseFromData(resource, uri.resourcedata())) return std::nullopt;
  // nullopt means that the bytes did not parse; an empty conversation id is passed on as an empty
  // string.
  return resource.convid();
}

std::shared_ptr<const impb::UriResourceUserPoint> IMAddress::userPoint(const impb::Uri& uri) {
  return IMSchemaMessage::parseFromData<impb::UriResourceUserPoint>(uri.resourcedata());
}

std::optional<std::uint64_t> IMAddress::senderUid(const impb::Uri& uri) {
  auto point = userPoint(uri);
  if (!point) return std::nullopt;
  return parseUid(point->uid());
}

bool IMAddress::isOwnPoint(const impb::Uri& uri, std::uint64_t uid, std::uint64_t pointId) {
  auto point = userPoint(uri);
  // parseUid returns an optional, and an empty one never equals a number, so a malformed uid makes
  // the result false.
  return point && point->platformtype() == kClientPlatformType && point->pointid() == pointId &&
         parseUid(point->uid()) == uid;
}

std::optional<std::uint64_t> IMAddress::parseUid(const std::string& text) {
  std::uint64_t value = 0;
  const char* end = text.data() + text.size();
  // from_chars stops at the first character that does not fit: "12a" yields 12 with ptr at the
  // "a", which the end check rejects. "-1" fails because the target is unsigned, and
  // "18446744073709551616" is out of range. Leading zeros pass, so "007" gives 7.
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}
