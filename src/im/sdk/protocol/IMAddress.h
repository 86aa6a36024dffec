#pragma once
// The address forms the client sends, and what it reads from the addresses it receives. A Uri
// carries its resource (a user, one login point of a user, a conversation) serialized in
// resourceData; which resource a received address holds follows from the message it came in.
//
// Include "im/sdk/protocol/Package.pb.h" and "im/sdk/protocol/Common.pb.h" to use the results.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace impb {
class Uri;
class UriResourceUserPoint;
}  // namespace impb

class IMAddress {
 public:
  static constexpr const char* kConversationService = "disp";
  static constexpr const char* kInboxService = "sync";
  static constexpr const char* kPushService = "apns";
  // The conversation id of the read-cursor batch, which addresses no single conversation.
  static constexpr const char* kAnyConversation = "atwill";
  // The platform type of this client's own login points.
  static constexpr std::uint32_t kClientPlatformType = 2;
  static constexpr std::uint32_t kResourceTypeUserPoint = 1;
  static constexpr std::uint32_t kResourceTypeConversation = 4;

  // The current login's point (platform type 2; pointId 0 before the first sign-in), at the given
  // service ("" for none): the sender of most requests, the push service's target ("apns") and
  // the read-cursor batch's sender ("disp").
  static impb::Uri ownPoint(std::uint64_t uid, std::uint64_t pointId, const std::string& serviceType = "");
  // A conversation at the conversation service.
  static impb::Uri conversation(const std::string& convid);
  // The signed-in user's inbox service; it carries no resourceType.
  static impb::Uri inboxService(std::uint64_t uid);

  // The conversation id of an address that holds a UriResourceConversation.
  static std::optional<std::string> conversationId(const impb::Uri& uri);
  // The login point of an address that holds a UriResourceUserPoint.
  static std::shared_ptr<const impb::UriResourceUserPoint> userPoint(const impb::Uri& uri);
  // The sender's numeric id of a sending point; nullopt when its uid is no unsigned decimal.
  static std::optional<std::uint64_t> senderUid(const impb::Uri& uri);
  // Whether a sending point is the current login itself (its uid, its point id, platform type 2).
  static bool isOwnPoint(const impb::Uri& uri, std::uint64_t uid, std::uint64_t pointId);

  // The unsigned decimal text of a user id; nullopt for anything else (signs, blanks, overflow).
  static std::optional<std::uint64_t> parseUid(const std::string& text);
};
