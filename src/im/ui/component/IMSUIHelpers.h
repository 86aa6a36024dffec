#pragma once
// What IM screens need to show or open for objects of the IM SDK and the user centre: a user's
// display name and the pinyin keys search matches, the group or official account behind a
// conversation, an assistant account's name, the synchronous group lookup, two text tests, the
// roaming-message page and the access object of conference sessions.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "im/sdk/contacts/IMSRestDao.h"
#include "im/sdk/contacts/model/IMSOfficialAccount.h"
#include "platform/ui/ViewController.h"

class IMSConversation;
class IMSGroupObject;
class IMSMyGroups;
class UCUser;
struct IMSAgentUser;

// UCUser(Helper): the nick name, else the organisation's "real_name", else the decimal uid.
std::string IMEGetUserDisplayName(const UCUser& user);
// The full pinyin and the pinyin initials: the user's own, else the organisation's
// "real_name_full" / "real_name_short", else empty.
std::string IMEGetNickNameFull(const UCUser& user);
std::string IMEGetNickNameShort(const UCUser& user);

// IMSMyGroups(UI): the group from the local store, answered before this returns; nothing (with an
// error line) when it is not stored. No request is made.
std::shared_ptr<IMSGroupObject> getGroupByGid(IMSMyGroups& groups, std::uint64_t gid);

// IMSConversation(UI): the conversation's group from the signed-in user's groups, and its
// official account.
std::shared_ptr<IMSGroupObject> getGroup(const IMSConversation& conversation);
std::optional<IMSOfficialAccount> getOfficialAccount(const IMSConversation& conversation);

// IMSAgentUser(IMUI): the assistant's name by the URI type of its account.
std::string displayName(const IMSAgentUser& agent);

// NSString(IMEFoundation).
struct IMEFoundation {
  // Without white space and line breaks at both ends.
  static std::string trim(std::string_view text);
  // Length 0 only: blanks are not empty.
  static bool isEmpty(std::string_view text) { return text.empty(); }
};

// QYVWebViewController(IMUI): the roaming-message page. The page address carries a token made
// from the user's MAC credentials, so it is built only over https and never logged.
class IMRoamMessagePage {
 public:
  static constexpr const char* kPageClass = "RoamMsgWebViewController";
  static constexpr int kProductionEnvironment = 8;

  // The page for the conversation; nothing when the environment's address is not https (or
  // plain loopback while the credential rule allows it).
  static plat::ViewControllerPtr imui_roamControllerWithConvId(const std::string& convId);
  // The roaming-message service of the current environment; an environment without one logs an
  // error and uses the production address.
  static std::string roamingMessageHost();
  // Base64 of mac, CR LF, id, CR LF, nonce of the MAC header the request-handler pool puts on a
  // GET of the address; empty when no header is added (no one signed in).
  static std::string UCAuthorization(const std::string& address);

  // The addresses per environment (configuration; tests point them at loopback).
  static std::map<int, std::string> defaultHosts();
  static void setHost(int environment, std::string address);
  // Back to the default addresses.
  static void resetHosts();
};

// The conference sessions of a conference: "<conference service>/api/conferences/
// ${conference_id}/cs_sessions".
class ConferenceSessionDao : public IMSRestDao {
 public:
  static constexpr const char* kTemplate = "/api/conferences/${conference_id}/cs_sessions";
  std::string className() const override { return "ConferenceSessionDao"; }
  std::string resourceURI() const override;
  // Environments 1 and 5 have their own service; every other one uses production.
  static std::string conferenceHost(int environment);
  // The service of environment 1 or 5, or (any other environment) production (configuration;
  // tests point it at loopback). An empty address puts the default back.
  static void setConferenceHost(int environment, std::string address);
};
