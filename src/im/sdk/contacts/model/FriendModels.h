#pragma once
// The user's friends and friend groups (the user's own tags for sorting friends).

#include <cstdint>
#include <string>

struct IMSFriend {
  std::string uri;
  std::string convId;
  std::uint32_t friendGroupId = 0;
  std::string remarkName;
  std::string remarkNameFullSequencer;
  std::string remarkNameSimpleSequencer;

  friend bool operator==(const IMSFriend&, const IMSFriend&) = default;
};

struct IMSFriendGroup {
  std::uint32_t friendGroupId = 0;
  std::string name;
  std::string nameFullSequence;
  std::string nameSimpleSequence;
  std::uint32_t friendAmount = 0;

  friend bool operator==(const IMSFriendGroup&, const IMSFriendGroup&) = default;
};
