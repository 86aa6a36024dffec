#pragma once
// What the address-book pages use of the IM SDK's friend facade, the conversations and the user
// centre, behind one narrow interface: the real one (the default) talks to IMSManager, the
// user-information cache and the signed-in user; tests put a double in its place.
//
// Friend reads answer before they return, on the caller's thread; friend writes answer on the
// main queue. Without a running IM service every friend call fails at once with the SDK's
// not-ready error, so no page waits for an answer that never comes. Calls marked "may block"
// never run on the main thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "im/sdk/contacts/model/FriendModels.h"
#include "platform/base/Error.h"

class IMSConversation;
class IMSObserver;

// What the pages show and search of a user.
struct AddressBookUser {
  std::uint64_t uid = 0;
  // IMEGetUserDisplayName, and the full and short pinyin of IMEGetNickNameFull/Short.
  std::string displayName;
  std::string nickName;
  std::string nickNameFull;
  std::string nickNameShort;
  // The organisation extra "org_user_code".
  std::string orgUserCode;
  // uce_displayName (the add-friend confirmation).
  std::string uceDisplayName;
  // The organisation of the user's node; read only when asked for.
  std::uint64_t orgId = 0;
  std::string userName;
};

class AddressBookSDK {
 public:
  using Failure = std::function<void(const plat::Error& error)>;
  using Done = std::function<void()>;
  template <class T>
  using Page = std::function<void(const std::vector<T>& page, bool more)>;

  virtual ~AddressBookSDK() = default;

  static std::shared_ptr<AddressBookSDK> shared();
  // Null puts the real one back.
  static void setShared(std::shared_ptr<AddressBookSDK> sdk);
  // The error of a call made while no IM service runs.
  static plat::Error notReadyError();

  virtual void addObserver(const std::shared_ptr<IMSObserver>& observer);
  virtual void removeObserver(const IMSObserver* observer);

  // IMSMyFriends.
  virtual void getFriendList(const Page<IMSFriend>& success, const Failure& failure);
  virtual void getFriendRequestList(std::uint32_t start, std::uint32_t size,
                                    const Page<IMSFriendRequest>& success, const Failure& failure);
  virtual void getBlackList(const Page<std::string>& success, const Failure& failure);
  virtual void approveFriendRequest(const std::string& uri, bool accept, std::uint32_t friendGroup,
                                    const Done& success, const Failure& failure);
  virtual void removeBlackList(const std::string& uri, const Done& success, const Failure& failure);
  virtual void addFriend(const IMSFriendRequest& request, const Done& success, const Failure& failure);
  virtual void getOrgPolicy(const std::function<void(const std::vector<IMSOrgPolicy>&)>& success,
                            const Failure& failure);
  // Friend groups: the list (answered before it returns) and a group's friends in the SDK's order.
  virtual void getFriendGroupList(const std::function<void(const std::vector<IMSFriendGroup>&)>& success,
                                  const Failure& failure);
  virtual void getFriendListOfGroup(std::uint32_t groupId, const Page<IMSFriend>& success,
                                    const Failure& failure);
  virtual void createFriendGroup(const std::string& name,
                                 const std::function<void(const IMSFriendGroup&)>& success,
                                 const Failure& failure);
  virtual void deleteFriendGroup(std::uint32_t groupId, const Done& success, const Failure& failure);
  // Renames the group on the friend service and in the facade's list; answers the new name.
  virtual void setFriendGroupName(const IMSFriendGroup& group, const std::string& name,
                                  const std::function<void(const std::string&)>& success,
                                  const Failure& failure);
  // Whether the uid text is a friend's, or on the blacklist (false when the lists cannot be read).
  virtual bool isMyFriend(const std::string& uri);
  virtual bool isInBlackList(const std::string& uri);

  // Conversations: by id (local), and a person's, which may have to be asked of the server: it
  // is answered on the main queue, the conversation or none with the failure; asked again for the
  // same person while the first is under way, the second ask is dropped.
  virtual std::shared_ptr<IMSConversation> getConversation(const std::string& conversationId);
  using ConversationAnswer =
      std::function<void(const std::shared_ptr<IMSConversation>& conversation, const plat::Error& error)>;
  virtual void findConversationByEntity(const std::string& uid, ConversationAnswer answer);

  // The user of the uid from the user-information cache, with the organisation when asked
  // (may block).
  virtual std::optional<AddressBookUser> userInfoSync(std::uint64_t uid, bool withOrganization,
                                                      plat::Error* error);
  // Starts a lookup that only fills the user-information cache.
  virtual void prefetchUserInfo(std::uint64_t uid);
  // One page of the signed-in user's organisation users matching the key (may block).
  virtual std::optional<std::vector<AddressBookUser>> searchOrganizationUsers(const std::string& key,
                                                                              std::int64_t size,
                                                                              std::uint64_t page,
                                                                              plat::Error* error);
  // The organisation of the signed-in user (may block); nothing without one.
  virtual std::optional<std::uint64_t> currentOrganizationId();
  // Every user of the signed-in user's organisation (may block).
  virtual std::optional<std::vector<AddressBookUser>> organizationUsers(plat::Error* error);
};
