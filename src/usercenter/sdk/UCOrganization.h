#pragma once
// An organisation (a school) as the user centre answers it; its JSON keys are its field
// table's (UCOrganization.cpp).
//
// Queries go one of three ways: to an injected ability (which answers untouched, unsorted), to
// the local copy the incremental synchronisation keeps, or to the server. The local copy is read
// only when the owner consents (enableIncrementUpdate), the first synchronisation of both lists
// has finished, none is running for the organisation and the user centre's organisation
// increment switch is on; the results of the other two ways are sorted by the descriptors set.
// Every query is synchronous: keep it off the main queue.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/orm/ZXUSortDescriptor.h"

#include "foundation/ZXUJSONSerializing.h"
#include "platform/base/Error.h"
#include "platform/base/Object.h"
#include "platform/base/Value.h"

class UCOrgNode;
class UCOrgNodeAbility;
class UCUser;
class VXRCacheDao;
class VXRListDataRetrieveListener;

class UCOrganization : public plat::Object, public ZXUJSONSerializing {
 public:
  std::string className() const override { return "UCOrganization"; }

  // Nullptr (with the error) when a member has the wrong type.
  static std::shared_ptr<UCOrganization> fromJSONDictionary(const plat::Value& json,
                                                            plat::Error* error = nullptr);
  plat::Value JSONDictionary() const override;
  bool isEqualOrganization(const UCOrganization& other) const;

  // The id of the organisation of a name at the user centre; 0 with the error on failure.
  static std::uint64_t getOrgIDWithName(const std::string& name, plat::Error* error = nullptr);
  // Once for the process; nullptr does nothing and a second ability is refused (logged).
  static void injectOrganization(std::shared_ptr<UCOrgNodeAbility> ability);
  static std::shared_ptr<UCOrgNodeAbility> organizationAbility();
  static void resetAbilityForTesting();

  using NodeList = std::vector<std::shared_ptr<UCOrgNode>>;
  using UserList = std::vector<std::shared_ptr<UCUser>>;

  // A size below 1 asks for every row; pages count from 0.
  std::optional<NodeList> getSubOrgNodesWithSize(std::int64_t size, std::uint64_t pageNum,
                                                 plat::Error* error = nullptr);
  // The users placed directly at the root.
  std::optional<UserList> getUserWithSize(std::int64_t size, std::uint64_t pageNum,
                                          plat::Error* error = nullptr);
  std::optional<UserList> getAllUserWithSize(std::int64_t size, std::uint64_t pageNum,
                                             plat::Error* error = nullptr);
  // From the server only.
  std::optional<NodeList> searchOrgNodesWithKey(const std::string& key, std::int64_t size,
                                                std::uint64_t pageNum, plat::Error* error = nullptr);
  // The local copy matches the trimmed key within the nick names and the uid.
  std::optional<UserList> searchUsersWithKey(const std::string& key, std::int64_t size, std::uint64_t pageNum,
                                             plat::Error* error = nullptr);
  // Every node of the organisation, paged, from the server.
  std::optional<NodeList> getOrganizationNextOrgNodeWith(std::int64_t size, std::uint64_t pageNum,
                                                         plat::Error* error = nullptr);
  // -1 on failure.
  std::int64_t getOrganizationAllNodesCount();
  std::int64_t getOrganizationAllUsersCount();

  // Whether both lists of the local copy have finished a synchronisation and none is running.
  bool isFirstIncrementFinished();
  bool canUseIncrementDao();
  // Fetches the changes of both lists into the local copy and, when due, recounts the users
  // below every node. Blocks the caller; while one runs for an organisation (from any object of
  // it) another trigger returns at once. Does nothing with the increment switch off.
  void triggerSynchronize();
  // Whether a synchronisation of the organisation runs now.
  static bool isSynchronizing(std::uint64_t orgId);

  // The listener's lists of every node and every user (through UCDaoFactory's list objects).
  void retrieveOrgListDataWithListener(std::shared_ptr<VXRListDataRetrieveListener> listener,
                                       bool isForceRequest);
  void retrieveUserListDataWithListener(std::shared_ptr<VXRListDataRetrieveListener> listener,
                                        bool isForceRequest);
  void nextPageOrgListDataWithListener(std::shared_ptr<VXRListDataRetrieveListener> listener);
  void nextPageUserListDataWithListener(std::shared_ptr<VXRListDataRetrieveListener> listener);
  void setLocal(bool local);

  std::uint64_t orgId = 0;
  std::string orgName;
  std::string orgFullName;
  plat::Value orgExinfo;
  bool enableIncrementUpdate = false;
  std::vector<ZXUSortDescriptor> nodeSortDescriptors;
  std::vector<ZXUSortDescriptor> userSortDescriptors;
  std::shared_ptr<VXRListDataRetrieveListener> listDataListener;
  std::shared_ptr<VXRCacheDao> listDao;
  bool isSynchronize = false;
  bool isFirstIncrementFinishedStore = false;
};
