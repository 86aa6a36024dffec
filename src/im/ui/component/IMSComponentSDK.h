#pragma once
// What the IM component, its pages and bridges use of the IM SDK and the user centre, behind one
// narrow interface: the real one (the default) talks to IMSManager, the user's group facade, the
// application menu, the file transfers and the user-information cache; tests put a double in
// its place. Lookups may be called from any thread; the rest on the main thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/base/Error.h"

class IMSConversation;
class IMSGroupObject;
class IMSMessage;
class IMSObserver;

class IMSComponentSDK {
 public:
  struct Folders {
    std::string picture;
    std::string file;
    std::string audio;
  };

  virtual ~IMSComponentSDK() = default;

  static std::shared_ptr<IMSComponentSDK> shared();
  // Null puts the real one back.
  static void setShared(std::shared_ptr<IMSComponentSDK> sdk);

  // The IM client of the signed-in user.
  virtual void setIMManager(std::uint64_t uid);
  virtual bool startIM();
  virtual bool stopIM();
  virtual void addObserver(const std::shared_ptr<IMSObserver>& observer);
  virtual void setSyncUnreadTotalToServer();
  virtual void setAPNSToken(const std::string& token);
  // The picture, file and audio folders of the IM user's sandbox; empty texts before any user.
  virtual Folders sandboxFolders() const;
  // Refreshes the application menu; errors are ignored.
  virtual void updateAppMenu();
  // Selects the user's file-transfer records.
  virtual void setFileTransferUser(std::uint64_t uid);

  // Conversations.
  virtual std::shared_ptr<IMSConversation> getConversation(const std::string& conversationId);
  // Can block on the group service: not on the main thread when it can be helped.
  virtual std::shared_ptr<IMSConversation> getConversationByEntity(const std::string& uid);
  virtual std::shared_ptr<IMSConversation> getConversationByGroup(const std::string& groupId);
  virtual void sendMessage(const std::shared_ptr<IMSConversation>& conversation,
                           const std::shared_ptr<IMSMessage>& message);

  // Groups: the stored group (nothing when not stored), and the dismissal, answered on the main
  // queue.
  virtual std::shared_ptr<IMSGroupObject> getGroupByGid(std::uint64_t gid);
  virtual void dismissGroup(std::uint64_t gid, std::function<void()> success,
                            std::function<void(const plat::Error&)> failure);

  // The user's display name from the user-information cache (empty when not found); answered at
  // once from memory or later on the main queue.
  virtual void userDisplayName(std::uint64_t uid, std::function<void(const std::string& name)> complete);

  // The signed-in user's organisation synchronisation.
  virtual bool isOrganizationFirstIncrementFinished();
  virtual void triggerOrganizationSynchronize();
};
