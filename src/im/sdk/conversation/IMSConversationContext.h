#pragma once
// What the message model needs of the signed-in user's IM service: the user's id (for the
// receivers check of arriving content), the agent-record lookup of the group facade, the
// content-service address of agent avatars, what attachments need to know of a conversation
// (group or not, and its group id), the smiley catalogue and the user's folders. The service
// manager installs it at sign-in; until then nobody is signed in, no agent record or smiley is
// found and no conversation counts as a group.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

struct IMSAgentUser;

// What an attachment needs to know of its conversation.
struct IMSConversationFacts {
  std::int64_t entityGroupType = 0;  // 1: a group conversation
  std::string groupId;               // of the conversation's entity group
};

class IMSConversationContext {
 public:
  using ConversationLookup =
      std::function<std::optional<IMSConversationFacts>(const std::string& conversationId)>;
  // The file of a built-in smiley by its id (the code without brackets); nothing for an id the
  // catalogue does not know.
  using SmileyLookup = std::function<std::optional<std::string>(const std::string& smileyId)>;

  // The agent record of an id, or none when there is none; pending when it could not be had
  // without waiting for the server (the main thread never waits) and is being asked meanwhile.
  struct AgentAnswer {
    AgentAnswer(std::shared_ptr<IMSAgentUser> found = nullptr) : agent(std::move(found)) {}
    static AgentAnswer asked() {
      AgentAnswer answer;
      answer.pending = true;
      return answer;
    }
    std::shared_ptr<IMSAgentUser> agent;
    bool pending = false;
  };
  using AgentLookup = std::function<AgentAnswer(const std::string& uri)>;
  // Turns a content-service path into an absolute resource address.
  using ResourceURL = std::function<std::string(const std::string& path)>;

  static IMSConversationContext& current();
  // The app's smiley catalogue, kept across sign-ins: each sign-in's context takes it.
  static void setSmileyCatalogue(SmileyLookup lookup);
  static SmileyLookup smileyCatalogue();
  // Back to nobody signed in and no catalogue (tests start from here).
  static void resetForTesting();
  // At sign-out: back to nobody signed in, unless someone other than `installer` (the signed-out
  // user's conversation layer) has installed newer values since.
  static void clearInstalledBy(const void* installer);

  // Whoever installed the current values; nullptr while nobody is signed in.
  const void* installer = nullptr;

  std::optional<std::uint64_t> uid;
  AgentLookup agentLookup;
  ResourceURL resourceURL;
  // Content-service name under which agent and official-account avatars are kept.
  std::string agentServiceHost = "im_agent";
  // Attachments of a message whose conversation is not found take the conversation session.
  ConversationLookup conversationLookup;
  SmileyLookup smileyLookup;
  // The signed-in user's IM folder; attachments live in its "pic", "pic/thumb", "audio" and
  // "file" folders. Empty while nobody is signed in.
  std::string userFolder;
  // The user's folder in the temporary directory, where downloaded voice lands before it is
  // turned into WAV.
  std::string temporaryFolder;

  std::string pictureFolder() const { return userFolder + "/pic"; }
  std::string thumbnailFolder() const { return userFolder + "/pic/thumb"; }
  std::string audioFolder() const { return userFolder + "/audio"; }
  std::string fileFolder() const { return userFolder + "/file"; }
};
