#pragma once
// The REST resource of the official-account service: "<official-account base>/api/oas${path}".
//
// Unlike every other resource, the path is one raw piece that may hold several segments and a
// query ("/<pspId>/follows", "?keyword=${keyword}&$offset=${offset}"), so it is not bound like a
// value. It is put in place as it stands and only the facade builds it: its numbers are decimal
// and every other piece is either percent-encoded by the facade or a ${name} placeholder left for
// the ordinary binding, which percent-encodes it. A path holding "..", "//", a scheme or a
// backslash is refused (the resource then has no address and nothing is sent).

#include <string>

#include "im/sdk/contacts/IMSRestDao.h"

class IMSOfficialAccountsDao : public IMSRestDao {
 public:
  static constexpr const char* kTemplate = "/api/oas${path}";

  explicit IMSOfficialAccountsDao(std::string path);
  std::string className() const override { return "IMSOfficialAccountsDao"; }
  std::string resourceURI() const override;

  // Whether `path` may be put in place: empty, or starting with "/" or "?", without "..", "//",
  // "://" or "\".
  static bool isSafePath(const std::string& path);
  // One path segment, percent-encoded.
  static std::string segment(const std::string& text);

 private:
  std::string path_;
};
