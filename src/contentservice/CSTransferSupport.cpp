/*
 * Helpers for transfer addresses and status failures: one builds the error for an unexpected HTTP
 * status, one appends a query, and one validates and escapes a path segment by segment.
 */
#include "contentservice/CSTransferSupport.h"

#include "platform/net/HTTPResponseSerializer.h"
#include "platform/net/HTTPURLResponse.h"
#include "platform/net/URLEncoding.h"

plat::Error cs_unexpectedStatusError(int status, const std::string& url) {
  plat::Value info = plat::Value::dictionary();
  info[plat::Error::kLocalizedDescriptionKey] =
      "Request failed: " + plat::HTTPURLResponse::localizedStringForStatusCode(status) + " (" +
      std::to_string(status) + ")";
  info["NSErrorFailingURLKey"] = url;
  // The number is stored apart from the text, so a caller can read the status without parsing the
  // description.
  info[plat::kURLResponseStatusCodeKey] = status;
  return plat::Error(plat::kURLResponseSerializationErrorDomain, -1011, std::move(info));
}

std::string cs_addressWithQuery(const std::string& base, const plat::Value& parameters) {
  const std::string query = plat::queryString(parameters);
  return query.empty() ? base : base + "?" + query;
}

bool cs_escapedTreePath(const std::string& path, std::string* escaped) {
  // A colon is refused only in the first segment, where it could read as a scheme: "a:b/c" fails,
  // "a/b:c" passes.
  if (path.empty() || path.find('\0') != std::string::npos || path.find("//") != std::string::npos ||
      path.find("://") != std::string::npos ||
      path.substr(0, path.find('/')).find(':') != std::string::npos) {
    return false;
  }
  std::string out;
  std::size_t start = 0;
  // The "<=" allows one last empty segment, which keeps a trailing slash: "a/" gives "a", then ""
  // after the slash.
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    const std::string segment = path.substr(start, end - start);
    // Compared as a whole segment and before escaping, so "a..b" is accepted while "a/../b" is
    // not. The output string stays untouched on refusal.
    if (segment == ".." || segment == ".") return false;
    if (start > 0) out += '/';
    out += plat::percentEscapePathSegment(segment);
    start = end + 1;
  }
  *escaped = out;
  return true;
}
