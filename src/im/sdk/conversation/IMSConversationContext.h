#pragma once
// What the message model needs of the signed-in user's IM service: the user's id (for the
// receivers check of arriving content), the agent-record lookup of the group facade, and the
// content-service address of agent avatars. The service manager installs it at sign-in; until
// then nobody is signed in and no agent record is found.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

struct IMSAgentUser;

class IMSConversationContext {
 public:
  using AgentLookup = std::function<std::shared_ptr<IMSAgentUser>(const std::string& uri)>;
  // Turns a content-service path into an absolute resource address.
  using ResourceURL = std::function<std::string(const std::string& path)>;

  static IMSConversationContext& current();
  // Back to nobody signed in (tests start from here).
  static void resetForTesting();

  std::optional<std::uint64_t> uid;
  AgentLookup agentLookup;
  ResourceURL resourceURL;
  // Content-service name under which agent and official-account avatars are kept.
  std::string agentServiceHost = "im_agent";
};
