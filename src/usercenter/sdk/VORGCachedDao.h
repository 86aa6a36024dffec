#pragma once
// The base of the virtual-organisation service's cached access objects: list and detail
// definitions from the "VirtualOrgSDKBundle" folder of the resources (the resources themselves
// when it is missing; a missing file raises UCDaoDefinitionMissingException at the first use),
// their addresses starting from "${BaseUrl}", which becomes VORGEnvironment's current API
// address. Callers bind "v_org_id" and the other placeholders of the address.

#include <string>

#include "platform/base/Value.h"
#include "rest/cache/VXRCacheDao.h"

class VORGCachedDao : public VXRCacheDao {
 public:
  static constexpr const char* kBundleName = "VirtualOrgSDKBundle";

  VORGCachedDao(std::string listDefinition, std::string detailDefinition)
      : listDefinition_(std::move(listDefinition)), detailDefinition_(std::move(detailDefinition)) {}
  std::string className() const override { return "VORGCachedDao"; }

  plat::Value listDataSourceDefine() const override { return definitionNamed(listDefinition_); }
  plat::Value detailDataSourceDefine() const override { return definitionNamed(detailDefinition_); }
  std::string resourceURI() const override { return {}; }

  // The folder the definitions are read from.
  static std::string vorg_resourceBundle();
  // The definition of that name with its base address in place; null for an empty name.
  static plat::Value definitionNamed(const std::string& name);

 private:
  std::string listDefinition_;
  std::string detailDefinition_;
};

// The sub-organisations of an organisation ("org_id").
class VORGOrganizationNodeListDao : public VORGCachedDao {
 public:
  VORGOrganizationNodeListDao() : VORGCachedDao("OrganizationNodesListDao", "") {}
  std::string className() const override { return "VORGOrganizationNodeListDao"; }
};

// Organisations whose name matches "node_name".
class VORGOrganizationSearchNodesDao : public VORGCachedDao {
 public:
  VORGOrganizationSearchNodesDao() : VORGCachedDao("OrganizationSearchNodesDao", "") {}
  std::string className() const override { return "VORGOrganizationSearchNodesDao"; }
};

// One organisation ("org_id").
class VORGOrganizationDao : public VORGCachedDao {
 public:
  VORGOrganizationDao() : VORGCachedDao("", "OrganizationDao") {}
  std::string className() const override { return "VORGOrganizationDao"; }
};

// One node ("org_id", "node_id").
class VORGOrgNodeDao : public VORGCachedDao {
 public:
  VORGOrgNodeDao() : VORGCachedDao("", "OrgNodeDao") {}
  std::string className() const override { return "VORGOrgNodeDao"; }
};

// The child nodes of a node as a user sees them ("org_id", "node_id", "user_id").
class VORGSubOrgNodeListDao : public VORGCachedDao {
 public:
  VORGSubOrgNodeListDao() : VORGCachedDao("SubOrgNodeListDao", "") {}
  std::string className() const override { return "VORGSubOrgNodeListDao"; }
};

// The users of a node ("org_id", "node_id", "user_id").
class VORGSubUserDao : public VORGCachedDao {
 public:
  VORGSubUserDao() : VORGCachedDao("SubUsersListDao", "") {}
  std::string className() const override { return "VORGSubUserDao"; }
};

// Users of an organisation whose name matches "user_name".
class VORGSearchUserDao : public VORGCachedDao {
 public:
  VORGSearchUserDao() : VORGCachedDao("SearchUsersListDao", "") {}
  std::string className() const override { return "VORGSearchUserDao"; }
};

// Users by uid: a POST of {"user_id": uid text} objects, in a realm.
class VORGOrganizationSearchUserDao : public VORGCachedDao {
 public:
  static constexpr const char* kPath =
      "/virtual_organizations/${v_org_id}/users/actions/query?realm=${realm}";
  VORGOrganizationSearchUserDao() : VORGCachedDao("OrganizationSearchUserDao", "") {}
  std::string className() const override { return "VORGOrganizationSearchUserDao"; }
  std::string resourceURI() const override;
};
