#pragma once
// A virtual organisation: several real organisations under one name, served by the
// virtual-organisation service. The current manager takes over the user centre's sign-in, token
// validation, SMS codes, password reset, user lookups and the choice of the current node, and
// every request to a service host (the user centre's and the virtual-organisation service's)
// carries the header "vorg" with its name; requests to other hosts never do.
//
// The organisation's id is looked up by name on first use, once even when many threads ask at
// once; a failed lookup is tried again by the next call, and the call that needed it fails with
// the lookup's error instead of going out with id 0. Synchronous operations block for their
// request and are for threads other than the main one.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "net/ZXUHTTPRequestHandlePool.h"
#include "platform/base/Error.h"
#include "platform/base/Value.h"
#include "usercenter/sdk/UCManagerProtocol.h"
#include "usercenter/sdk/UCOrgNodeAbility.h"

class UCOrgNode;
class UCOrganization;
class UCUser;

class VORGManager : public UCManagerProtocol,
                    public UCCurrentUserAbility,
                    public UCOrgNodeAbility,
                    public ZXUHTTPRequestHandleDelegate,
                    public std::enable_shared_from_this<VORGManager> {
 public:
  static constexpr const char* kHeaderName = "vorg";
  static constexpr const char* kUserIDKey = "user_id";
  static constexpr const char* kUserNameKey = "user_name";
  static constexpr const char* kVOrgIDKey = "v_org_id";
  static constexpr const char* kOrgIDKey = "org_id";
  static constexpr const char* kNodeIDKey = "node_id";
  static constexpr const char* kNodeNameKey = "node_name";
  static constexpr const char* kRealmKey = "realm";

  // A new manager, registered with the shared request-handler pool.
  static std::shared_ptr<VORGManager> initWithName(const std::string& name, std::uint64_t currentUid = 0);
  ~VORGManager() override;

  static std::shared_ptr<VORGManager> currentManager();
  // A manager switches the organisation increment off; nothing only clears the current manager.
  static void setCurrentManager(std::shared_ptr<VORGManager> manager);

  const std::string& name() const { return name_; }
  std::uint64_t currentUid() const;
  void setCurrentUid(std::uint64_t uid);

  // The id, looked up on first use; 0 (with the error) while it cannot be found.
  std::uint64_t vorganizationId(plat::Error* error = nullptr);

  // ---- taken over from the user centre
  std::uint64_t injectMethodAvailable() const override { return ~std::uint64_t{0}; }
  void login(const std::string& loginName, const std::string& password,
             const std::optional<std::string>& orgName, JSONSuccess success, Failure failure) override;
  void loginWithUsername(const std::optional<std::string>& userName,
                         const std::optional<std::string>& password,
                         const std::optional<std::string>& orgName, const std::optional<std::string>& IMEI,
                         const std::optional<std::string>& deviceType,
                         const std::optional<std::string>& deviceDescription, JSONSuccess success,
                         Failure failure);
  plat::Value validateToken(const std::string& accessToken, plat::Error* error) override;
  // The current user's token.
  bool validateToken(plat::Error* error = nullptr);
  std::shared_ptr<UCUser> getUserById(std::uint64_t uid, const std::string& realm,
                                      plat::Error* error) override;
  std::shared_ptr<UCUser> getUserByID(std::uint64_t uid, const std::string& realm, bool usingCache,
                                      plat::Error* error) override;
  bool sendSMSCodeToUser(const std::string& mobile, std::int64_t operationType,
                         const std::optional<std::string>& orgName, plat::Error* error) override;
  bool resetPassword(const std::string& newPassword, const std::string& mobile, const std::string& smsCode,
                     const std::optional<std::string>& orgName, plat::Error* error) override;
  std::shared_ptr<UCUser> setCurrentNode(std::uint64_t nodeId, std::uint64_t orgId,
                                         plat::Error* error) override;

  // ---- the organisation queries it takes over (cached reads of the service; a size below 1
  // asks for every row). A search without a key fails with the argument error.
  using OrganizationList = std::vector<std::shared_ptr<UCOrganization>>;
  using NodeList = std::vector<std::shared_ptr<UCOrgNode>>;
  using UserList = std::vector<std::shared_ptr<UCUser>>;
  std::optional<OrganizationList> getSubOrganizations(std::uint64_t orgId, std::int64_t size,
                                                      std::int64_t pageNum, plat::Error* error) override;
  std::optional<OrganizationList> getSubOrganizations(std::uint64_t orgId, plat::Error* error = nullptr);
  std::optional<OrganizationList> searchOrganizations(const std::string& key, std::int64_t size,
                                                      std::int64_t pageNum, plat::Error* error) override;
  std::shared_ptr<UCOrganization> getOrganizationWithOrgID(std::uint64_t orgId, plat::Error* error) override;
  std::optional<NodeList> getSubOrgNodes(std::uint64_t orgId, std::uint64_t nodeId, std::int64_t size,
                                         std::int64_t pageNum, plat::Error* error) override;
  std::optional<NodeList> getSubOrgNodes(std::uint64_t orgId, std::uint64_t nodeId,
                                         plat::Error* error = nullptr);
  // Forced past the cache unless using it.
  std::shared_ptr<UCOrgNode> getOrgNode(std::uint64_t orgId, std::uint64_t nodeId, bool usingCache,
                                        plat::Error* error = nullptr);
  std::optional<UserList> getSubUsers(std::uint64_t orgId, std::uint64_t nodeId, std::int64_t size,
                                      std::int64_t pageNum, plat::Error* error) override;
  std::optional<UserList> getSubUsers(std::uint64_t orgId, std::uint64_t nodeId,
                                      plat::Error* error = nullptr);
  std::optional<UserList> searchUsers(std::uint64_t orgId, const std::string& key, std::int64_t size,
                                      std::int64_t pageNum, plat::Error* error) override;
  // The users of the uids, in a realm ("" for none).
  std::optional<UserList> getUserInfos(const std::vector<std::uint64_t>& uids, const std::string& realm,
                                       plat::Error* error = nullptr);

  // ---- the request hook
  void HandleBeforeRequest(plat::URLRequest& request) override;
  // Whether the address is on a host of the user centre or the virtual-organisation service, by
  // the credential rule (https; plain http only to an allowed loopback host).
  static bool isServiceHost(const std::string& url);

  // Tests: no current manager.
  static void resetForTesting();

 private:
  VORGManager(std::string name, std::uint64_t currentUid);
  // {"v_org_id": id} plus `more`; nothing (with the error) when the id cannot be found.
  std::optional<plat::Value> arguments(plat::Error* error,
                                       const plat::Value& more = plat::Value::dictionary());

  const std::string name_;
  std::atomic<std::uint64_t> currentUid_{0};
  std::recursive_mutex lock_;
  std::uint64_t vorganizationId_ = 0;
};
