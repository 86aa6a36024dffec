#pragma once
// Converts a document of a conference folder to PDF: "<conference service>/api/conferences/
// actions/convert", posted with {"conference_id", "dentry_id", "md5", "name"}; the answer's
// "dentry_id", "md5" and "name" describe the converted file.

#include <string>

#include "im/sdk/contacts/IMSRestDao.h"

class ConferenceConvertDao : public IMSRestDao {
 public:
  static constexpr const char* kResource = "/api/conferences/actions/convert";
  std::string className() const override { return "ConferenceConvertDao"; }
  std::string resourceURI() const override;
};
