#pragma once
// Small REST resources of the IM tool, IM core tool and friend services: each only names its
// address template (the service's base address followed by a path with ${name} placeholders).

#include <string>

#include "rest/VXRRestDao.h"

// IM core tool service: the user's no-disturb conversations changed since a time.
class IMSConversationsNodisturbListDao : public VXRRestDao {
 public:
  static constexpr const char* kTemplate =
      "/conversations/policies/nodisturb?update_time=${update_time}&$offset=${offset}&$limit=${limit}";
  std::string className() const override { return "IMSConversationsNodisturbListDao"; }
  std::string resourceURI() const override;
};

// IM tool service: the user's authorities. The base is asked from the environment at each use.
class IMSMyAuthoritiesDao : public VXRRestDao {
 public:
  static constexpr const char* kTemplate = "/api/authorities";
  std::string className() const override { return "IMSMyAuthoritiesDao"; }
  std::string resourceURI() const override;
};

// IM core tool service: the two-person group conversation of a partner, a group or a conversation.
class IMCTGroupP2PDao : public VXRRestDao {
 public:
  static constexpr const char* kTemplate = "/group_p2p?to_uri=${to_uri}&gid=${gid}&convid=${convid}";
  std::string className() const override { return "IMCTGroupP2PDao"; }
  std::string resourceURI() const override;
};

// Friend service: the user's friend groups (tags).
class IMSTagsDao : public VXRRestDao {
 public:
  static constexpr const char* kTemplate = "/tags/${objectUri}?tag_id=${tag_id}";
  std::string className() const override { return "IMSTagsDao"; }
  std::string resourceURI() const override;
};
