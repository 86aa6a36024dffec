#pragma once
// The user's friends and friend groups (the user's own tags for sorting friends), friend requests
// and the friend policies of the user's organisation.

#include <cstdint>
#include <optional>
#include <string>

#include "foundation/fields/ZXUFieldTable.h"

struct IMSFriend {
  std::string uri;
  std::string convId;
  std::uint32_t friendGroupId = 0;
  std::string remarkName;
  std::string remarkNameFullSequencer;
  std::string remarkNameSimpleSequencer;

  // The JSON keys and the friendlist columns. A member of the wrong type fails the record (false,
  // the model unchanged).
  static const ZXUFieldTable<IMSFriend>& fields();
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

  // The JSON keys and the friendgrouplist columns.
  static const ZXUFieldTable<IMSFriendGroup>& fields();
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

  static const ZXUFieldTable<IMSFriendRequest>& fields();
  bool readJSON(const plat::Value& json);
  static std::optional<IMSFriendRequest> fromJSON(const plat::Value& json);
  plat::Value toJSON() const;

  friend bool operator==(const IMSFriendRequest&, const IMSFriendRequest&) = default;
};

struct IMSOrgPolicy {
  std::string policyName;
  std::string policyValue;

  static const ZXUFieldTable<IMSOrgPolicy>& fields();
  bool readJSON(const plat::Value& json);
  static std::optional<IMSOrgPolicy> fromJSON(const plat::Value& json);
  plat::Value toJSON() const;

  friend bool operator==(const IMSOrgPolicy&, const IMSOrgPolicy&) = default;
};
