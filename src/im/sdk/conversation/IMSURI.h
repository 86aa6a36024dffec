#pragma once
// The address of a party that can send or receive IM messages: a decimal 64-bit id carried as
// text, classified on demand into the kind of party it is.

#include <cstdint>
#include <memory>
#include <string>

#include "im/sdk/conversation/IMSAgentUser.h"

// Values of IMSURI::uriType.
enum IMSURIType : std::int64_t {
  IMSURITypeUnknown = 0,
  IMSURITypePerson = 1,
  IMSURITypeGroupAgent = 2,
  IMSURITypeSystem = 3,
  IMSURITypeSystem2 = 4,
  IMSURITypeOfficialAccount = 5,
  IMSURITypeOtherAgent = 6,
  IMSURITypeUnknownAgent = 7,
  IMSURITypeFileAssistant = 8,
};

class IMSURI {
 public:
  IMSURI() = default;
  // No classification happens here.
  explicit IMSURI(std::string uid) : uriString_(std::move(uid)) {}
  static std::shared_ptr<IMSURI> initWithStringUid(std::string uid) {
    return std::make_shared<IMSURI>(std::move(uid));
  }

  const std::string& uriString() const { return uriString_; }
  void setUriString(std::string text) { uriString_ = std::move(text); }
  std::int64_t uriType() const { return uriType_; }
  void setUriType(std::int64_t type) { uriType_ = type; }
  const std::shared_ptr<IMSAgentUser>& agentUser() const { return agentUser_; }
  void setAgentUser(std::shared_ptr<IMSAgentUser> user) { agentUser_ = std::move(user); }

  // Whether the id's type comes from an agent record (an agent-range id, not a fixed one).
  static bool isLookedUpAgent(const std::string& text);
  // Classifies while the stored type is 0.
  std::int64_t getURIType();
  // Whether the id is one the servers send from, the one rule for letting a notice take effect:
  // a fixed system id (types 2, 3, 4, 8), an official account (5) or another agent with a
  // record (6). The id is classified while no type is stored, so an agent-range id without a
  // stored type counts once its record is found; a person, an unclassified id and an
  // agent-range id without a record (7) never do.
  bool isServerSender();
  // Whether the id is one of the IM system's own fixed ids (types 2, 3 and 4): the only senders
  // whose friend, group and avatar notices change what the user keeps. Official accounts, other
  // agents and the file assistant speak from the servers too, but not for the system.
  bool isSystemSender();
  // The agent record, classifying the id on the way; an agent-range id the lookup does not know
  // is asked again on the next call. A lookup that could not answer without the server (on the
  // main thread) leaves the id unclassified, to be classified at a later call once it is known.
  std::shared_ptr<IMSAgentUser> getAgentUser();

 private:
  std::string uriString_;
  std::int64_t uriType_ = IMSURITypeUnknown;
  std::shared_ptr<IMSAgentUser> agentUser_;
};
