#pragma once
// Pieces the content-service uploads and downloads share: the error of an answer whose status
// is not the expected one, query strings, and the checks on paths bound into addresses.

#include <string>

#include "platform/base/Error.h"
#include "platform/base/Value.h"

// The HTTP client's status error (URLResponseSerializationErrorDomain, -1011) for `status`.
plat::Error cs_unexpectedStatusError(int status, const std::string& url);

// `base` followed by "?" and the parameters in ascending order of their names, escaped; `base`
// alone when there are none.
std::string cs_addressWithQuery(const std::string& base, const plat::Value& parameters);

// A path of the service tree made safe to place into an address: every segment escaped, "/"
// kept between them. Nothing for a path that holds "..", "//", a scheme or a NUL.
bool cs_escapedTreePath(const std::string& path, std::string* escaped);
