#pragma once
// The record of an id in the agent range: which agent kind it is ("PSP" for an official
// account), whom it stands for, its cached display name and its avatar address.

#include <string>

#include "foundation/fields/ZXUFieldTable.h"

struct IMSAgentUser {
  std::string uri;
  std::string agent;
  std::string agentUser;
  std::string cacheName;

  // Empty without `uri`; otherwise built on first use from the agent avatar path and kept.
  const std::string& avatarUrl();
  void setAvatarUrl(std::string url) { avatarUrl_ = std::move(url); }

  // The JSON keys and the agentlist columns; a member of the wrong type fails the record (false,
  // nothing changed).
  static const ZXUFieldTable<IMSAgentUser>& fields();
  bool readJSON(const plat::Value& json);
  plat::Value toJSON() const;

  friend bool operator==(const IMSAgentUser&, const IMSAgentUser&) = default;

 private:
  std::string avatarUrl_;
};
