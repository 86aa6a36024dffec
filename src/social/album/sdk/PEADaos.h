#pragma once
// The people-album service's access objects, one per resource; a fresh one serves each request.
// Each template is "%@/%@/..." filled with PeopleAlbum_API_HOST and the API version "v0.1" when
// the request is built; ${name} placeholders are bound from the call's arguments, each value
// escaped as one path segment or query value, and a query pair left unbound is dropped.

#include <string>

#include "rest/VXRRestDao.h"

// Fills the template's two "%@" with the base address and kPEAApiVersion.
std::string pea_resourceAddress(const std::string& uriTemplate);

inline constexpr const char* kPEAApiVersion = "v0.1";

class PEARestDao : public VXRRestDao {
 public:
  explicit PEARestDao(std::string uriTemplate) : template_(std::move(uriTemplate)) {}
  std::string className() const override { return "PEARestDao"; }
  std::string resourceURI() const override { return pea_resourceAddress(template_); }

 private:
  std::string template_;
};

#define PEA_REST_DAO(Name, Template)                         \
  class Name : public PEARestDao {                           \
   public:                                                   \
    static constexpr const char* kTemplate = Template;       \
    Name() : PEARestDao(kTemplate) {}                        \
    std::string className() const override { return #Name; } \
  }

PEA_REST_DAO(PEAGetSessionDao, "%@/%@/sessions");
PEA_REST_DAO(PEAGetAlbumsDao, "%@/%@/albums/${uid}");
PEA_REST_DAO(PEAGetAlbumPhotosDao, "%@/%@/albums/${dentry_id}/photos?timestamp=${timestamp}&$limit=${limit}");
PEA_REST_DAO(PEAMissionSelfieDao, "%@/%@/missions/selfie/${dentry_id}");

#undef PEA_REST_DAO
