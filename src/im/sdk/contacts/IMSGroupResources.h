#pragma once
// The REST resources of groups, entity groups and agents. Each names its address template: the
// service's base address followed by a path with ${name} placeholders, which the REST layer binds
// from a request's arguments (unbound ones are dropped). The base is read on every call.

#include <string>

#include "im/sdk/contacts/IMSRestDao.h"

// group service: "/sync/entities/${objectUri}"
class IMSSyncEntitiesDao : public IMSRestDao {
 public:
  static constexpr const char* kTemplate = "/sync/entities/${objectUri}";
  std::string className() const override { return "IMSSyncEntitiesDao"; }
  std::string resourceURI() const override;
};

// group service: "/sync/entities/${objectUri}/groups?rev=${rev}&$limit=${limit}"
class IMSSyncEntitiesGroupsDao : public IMSRestDao {
 public:
  static constexpr const char* kTemplate = "/sync/entities/${objectUri}/groups?rev=${rev}&$limit=${limit}";
  std::string className() const override { return "IMSSyncEntitiesGroupsDao"; }
  std::string resourceURI() const override;
};

// group service: "/entities/${objectUri}/groups/${groupId}?$offset=${offset}&$limit=${limit}"
class IMSEntitiesGroupsDao : public IMSRestDao {
 public:
  static constexpr const char* kTemplate =
      "/entities/${objectUri}/groups/${groupId}?$offset=${offset}&$limit=${limit}";
  std::string className() const override { return "IMSEntitiesGroupsDao"; }
  std::string resourceURI() const override;
};

// group service: "/entities/${objectUri}/configs"
class IMSEntitiesConfigsDao : public IMSRestDao {
 public:
  static constexpr const char* kTemplate = "/entities/${objectUri}/configs";
  std::string className() const override { return "IMSEntitiesConfigsDao"; }
  std::string resourceURI() const override;
};

// group service: "/entities/${objectUri}/invitees?$offset=${offset}&$limit=${limit}"
class IMSEntitiesInviteesDao : public IMSRestDao {
 public:
  static constexpr const char* kTemplate =
      "/entities/${objectUri}/invitees?$offset=${offset}&$limit=${limit}";
  std::string className() const override { return "IMSEntitiesInviteesDao"; }
  std::string resourceURI() const override;
};

// group service: "/groups/${objectUri}?gno=${gno}&keyword=${keyword}&$offset=${offset}&$limit=${limit}"
class IMSGroupsDao : public IMSRestDao {
 public:
  static constexpr const char* kTemplate =
      "/groups/${objectUri}?gno=${gno}&keyword=${keyword}&$offset=${offset}&$limit=${limit}";
  std::string className() const override { return "IMSGroupsDao"; }
  std::string resourceURI() const override;
};

// group service: "/groups/${objectUri}/requests/${memberUri}?$offset=${offset}&$limit=${limit}"
class IMSGroupsRequestsDao : public IMSRestDao {
 public:
  static constexpr const char* kTemplate =
      "/groups/${objectUri}/requests/${memberUri}?$offset=${offset}&$limit=${limit}";
  std::string className() const override { return "IMSGroupsRequestsDao"; }
  std::string resourceURI() const override;
};

// group service: "/groups/${objectUri}/invitees"
class IMSGroupsInviteesDao : public IMSRestDao {
 public:
  static constexpr const char* kTemplate = "/groups/${objectUri}/invitees";
  std::string className() const override { return "IMSGroupsInviteesDao"; }
  std::string resourceURI() const override;
};

// group service: "/groups/${objectUri}/members/${memberUri}?$offset=${offset}&$limit=${limit}"
class IMSGroupsMembersDao : public IMSRestDao {
 public:
  static constexpr const char* kTemplate =
      "/groups/${objectUri}/members/${memberUri}?$offset=${offset}&$limit=${limit}";
  std::string className() const override { return "IMSGroupsMembersDao"; }
  std::string resourceURI() const override;
};

// group service: "/groups/${objectUri}/admins/${memberUri}"
class IMSGroupsAdminsDao : public IMSRestDao {
 public:
  static constexpr const char* kTemplate = "/groups/${objectUri}/admins/${memberUri}";
  std::string className() const override { return "IMSGroupsAdminsDao"; }
  std::string resourceURI() const override;
};

// group service: "/groups/${objectUri}/owner"
class IMSGroupOwnerDao : public IMSRestDao {
 public:
  static constexpr const char* kTemplate = "/groups/${objectUri}/owner";
  std::string className() const override { return "IMSGroupOwnerDao"; }
  std::string resourceURI() const override;
};

// group service: "/groups/${objectUri}/notices/${noticeId}?&$offset=${offset}&$limit=${limit}"
class IMSGroupsNoticesDao : public IMSRestDao {
 public:
  static constexpr const char* kTemplate =
      "/groups/${objectUri}/notices/${noticeId}?&$offset=${offset}&$limit=${limit}";
  std::string className() const override { return "IMSGroupsNoticesDao"; }
  std::string resourceURI() const override;
};

// group service: "/groups/${objectUri}/content/session"
class IMSGroupsSessionDao : public IMSRestDao {
 public:
  static constexpr const char* kTemplate = "/groups/${objectUri}/content/session";
  std::string className() const override { return "IMSGroupsSessionDao"; }
  std::string resourceURI() const override;
};

// group service: "/sync/groups/${objectUri}"
class IMSSyncGroupsDao : public IMSRestDao {
 public:
  static constexpr const char* kTemplate = "/sync/groups/${objectUri}";
  std::string className() const override { return "IMSSyncGroupsDao"; }
  std::string resourceURI() const override;
};

// group service: "/sync/groups/${objectUri}/members?rev=${rev}&$limit=${limit}"
class IMSSyncGroupsMembersDao : public IMSRestDao {
 public:
  static constexpr const char* kTemplate = "/sync/groups/${objectUri}/members?rev=${rev}&$limit=${limit}";
  std::string className() const override { return "IMSSyncGroupsMembersDao"; }
  std::string resourceURI() const override;
};

// group service: "/recom/groups?$offset=${offset}&$limit=${limit}"
class IMSRecommendGroupDao : public IMSRestDao {
 public:
  static constexpr const char* kTemplate = "/recom/groups?$offset=${offset}&$limit=${limit}";
  std::string className() const override { return "IMSRecommendGroupDao"; }
  std::string resourceURI() const override;
};

// IM tool service: "/groups?convid=${convid}"
class IMCTGroupDao : public IMSRestDao {
 public:
  static constexpr const char* kTemplate = "/groups?convid=${convid}";
  std::string className() const override { return "IMCTGroupDao"; }
  std::string resourceURI() const override;
};

// IM tool service: "/conversations/${objectUri}/content/session"
class IMSEntityGroupSessionDao : public IMSRestDao {
 public:
  static constexpr const char* kTemplate = "/conversations/${objectUri}/content/session";
  std::string className() const override { return "IMSEntityGroupSessionDao"; }
  std::string resourceURI() const override;
};

// IM tool service: "/conversations/${convid}/policies/nodisturb"
class IMSConversationsNodisturbDao : public IMSRestDao {
 public:
  static constexpr const char* kTemplate = "/conversations/${convid}/policies/nodisturb";
  std::string className() const override { return "IMSConversationsNodisturbDao"; }
  std::string resourceURI() const override;
};

// agent service: "/agents/users/${objectUri}"
class IMSAgentUserDao : public IMSRestDao {
 public:
  static constexpr const char* kTemplate = "/agents/users/${objectUri}";
  std::string className() const override { return "IMSAgentUserDao"; }
  std::string resourceURI() const override;
};
