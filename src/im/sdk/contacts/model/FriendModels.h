#pragma once
// The user's friends and friend groups (the user's own tags for sorting friends), friend requests
// and the friend policies of the user's organisation.

#include <cstdint>
#include <optional>
#include <string>

namespace plat {
class Value;
}

struct IMSFriend {
  std::string uri;
  std::string convId;
  std::uint32_t friendGroupId = 0;
  std::string remarkName;
  std::string remarkNameFullSequencer;
  std::string remarkNameSimpleSequencer;

  // JSON keys "uri", "tag_id", "description", "full_sequencer", "simple_sequencer", "conv_id"; a
  // member of the wrong type fails the record.
  bool readJSON(const plat::Value& json);
  static std::optional<IMSFriend> fromJSON(const plat::Value& json);
  plat::Value toJSON() const;

  friend bool operator==(const IMSFriend&, const IMSFriend&) = default;
};

struct IMSFriendGroup {
  std::uint32_t friendGroupId = 0;
  std::string name;
  std::string nameFullSequence;
  std::string nameSimpleSequence;
  std::uint32_t friendAmount = 0;

  // JSON keys "tag_id", "title", "friend_sum", "full_sequencer", "simple_sequencer".
  bool readJSON(const plat::Value& json);
  static std::optional<IMSFriendGroup> fromJSON(const plat::Value& json);
  plat::Value toJSON() const;

  friend bool operator==(const IMSFriendGroup&, const IMSFriendGroup&) = default;
};

// A friend request, sent or received: requestUri is the other user.
struct IMSFriendRequest {
  std::uint32_t friendGroupId = 0;
  std::string requestUri;
  std::string note;

  // JSON keys "tag_id", "uri", "message".
  bool readJSON(const plat::Value& json);
  static std::optional<IMSFriendRequest> fromJSON(const plat::Value& json);
  plat::Value toJSON() const;

  friend bool operator==(const IMSFriendRequest&, const IMSFriendRequest&) = default;
};

struct IMSOrgPolicy {
  std::string policyName;
  std::string policyValue;

  // JSON keys "policy", "policy_value".
  bool readJSON(const plat::Value& json);
  static std::optional<IMSOrgPolicy> fromJSON(const plat::Value& json);
  plat::Value toJSON() const;

  friend bool operator==(const IMSOrgPolicy&, const IMSOrgPolicy&) = default;
};
