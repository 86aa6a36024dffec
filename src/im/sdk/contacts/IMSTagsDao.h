#pragma once
// The friend groups ("tags") of the friend service: the list, creation, deletion and rename.

#include <string>

#include "im/sdk/contacts/IMSRestDao.h"

class IMSTagsDao : public IMSRestDao {
 public:
  static constexpr const char* kTemplate = "/tags/${objectUri}?tag_id=${tag_id}";
  std::string className() const override { return "IMSTagsDao"; }
  std::string resourceURI() const override;
};
