/*
 * Declares one small class for each friend-service resource, pairing a path template with the name
 * and address that IMSRestDao asks for through virtual methods. The template is a static member,
 * found by class scope and not by virtual dispatch, which is why each class overrides resourceURI
 * although the bodies read alike.
 */
#pragma once
// The REST resources of the friend service, built like the group resources: the friend service's
// base address (read on every call) followed by a path with ${name} placeholders.

#include <string>

#include "im/sdk/contacts/IMSRestDao.h"

// "/friends/${objectUri}?tag_id=${tag_id}&uri=${uri}&$offset=${offset}&$limit=${limit}"
class IMSFriendsDao : public IMSRestDao {
 public:
  // Only ${...} marks a placeholder. In "$offset=${offset}" the first dollar sign belongs to the
  // query key itself and must stay.
  static constexpr const char* kTemplate =
      "/friends/${objectUri}?tag_id=${tag_id}&uri=${uri}&$offset=${offset}&$limit=${limit}";
  std::string className() const override { return "IMSFriendsDao"; }
  std::string resourceURI() const override;
};

// "/requests/${objectUri}?uri=${uri}&$offset=${offset}&$limit=${limit}&approval=${approval}&policy=${policy}"
class IMSFriendRequestDao : public IMSRestDao {
 public:
  // The compiler joins the adjacent literals into one template, so no comma may come between them.
  static constexpr const char* kTemplate =
      "/requests/"
      "${objectUri}?uri=${uri}&$offset=${offset}&$limit=${limit}&approval=${approval}&policy=${policy}";
  std::string className() const override { return "IMSFriendRequestDao"; }
  std::string resourceURI() const override;
};

// "/blacklist/${objectUri}?uri=${uri}&$offset=${offset}&$limit=${limit}"
class IMSBlacklistDao : public IMSRestDao {
 public:
  static constexpr const char* kTemplate =
      "/blacklist/${objectUri}?uri=${uri}&$offset=${offset}&$limit=${limit}";
  std::string className() const override { return "IMSBlacklistDao"; }
  std::string resourceURI() const override;
};

// "/policies/org/${org_id}?policy=${policy}"
class IMSOrgPolicyDao : public IMSRestDao {
 public:
  static constexpr const char* kTemplate = "/policies/org/${org_id}?policy=${policy}";
  std::string className() const override { return "IMSOrgPolicyDao"; }
  std::string resourceURI() const override;
};

// "/sync/revisions"
class IMSSyncRevisionDao : public IMSRestDao {
 public:
  // Has no placeholders, so the address changes only with the base.
  static constexpr const char* kTemplate = "/sync/revisions";
  std::string className() const override { return "IMSSyncRevisionDao"; }
  std::string resourceURI() const override;
};

// "/sync/${syncType}?rev=${rev}&$limit=${limit}"
class IMSSyncFriendsDao : public IMSRestDao {
 public:
  // The type is a path segment: a syncType of "revisions" would give the same path as
  // IMSSyncRevisionDao.
  static constexpr const char* kTemplate = "/sync/${syncType}?rev=${rev}&$limit=${limit}";
  std::string className() const override { return "IMSSyncFriendsDao"; }
  std::string resourceURI() const override;
};

// "/sync"
class IMSFriendsSyncDao : public IMSRestDao {
 public:
  static constexpr const char* kTemplate = "/sync";
  std::string className() const override { return "IMSFriendsSyncDao"; }
  std::string resourceURI() const override;
};
