#pragma once
// The friend groups ("tags") of the friend service: the list, creation, deletion and rename.

#include <string>

#include "rest/VXRRestDao.h"

class IMSTagsDao : public VXRRestDao {
 public:
  static constexpr const char* kTemplate = "/tags/${objectUri}?tag_id=${tag_id}";
  std::string className() const override { return "IMSTagsDao"; }
  std::string resourceURI() const override;
};
