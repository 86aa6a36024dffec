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
  // Content-service download address of an entry id; without it received attachments have none.
  std::function<std::string(const std::string& dentryId)> downloadURL;
  // The signed-in user's IM folder; attachments live in its "pic", "pic/thumb", "audio" and
  // "file" folders. Empty while nobody is signed in.
  std::string userFolder;

  std::string pictureFolder() const { return userFolder + "/pic"; }
  std::string thumbnailFolder() const { return userFolder + "/pic/thumb"; }
  std::string audioFolder() const { return userFolder + "/audio"; }
  std::string fileFolder() const { return userFolder + "/file"; }
};
