#pragma once
// The HTTP caching rules the image download cache revalidates its pictures by: whether a stored
// response may still be used without asking the server (its "Cache-Control" max-age or its
// "Expires", counted from its "Date"), and the conditional request headers that ask the server
// whether the stored picture is still the current one ("If-None-Match" from its "ETag",
// "If-Modified-Since" from its "Last-Modified").

#include <optional>
#include <string>

#include "platform/net/URLCache.h"
#include "platform/net/URLRequest.h"

class UCEHTTPCacheRules {
 public:
  // Whether `stored` may be used at `now` (seconds since 1970) without revalidation. A response
  // without a rule, with "no-cache", "no-store", a max-age of 0 or two max-ages, or without a
  // readable date to count from (or with one still ahead of `now`), is never fresh.
  static bool isFresh(const plat::CachedURLResponse& stored, double now);
  // Whether `stored` states itself when to ask after it again: it was fresh when it came (counted
  // from its date), or it says "no-cache" (a lifetime of none: asked after before every use).
  // Without one, the caller's own period stands in.
  static bool hasLifetime(const plat::CachedURLResponse& stored);
  // Adds the validators of `stored` to `request`, leaving out one that cannot be sent as a header
  // value (a control character in it); false when none is added.
  static bool addConditionalHeaders(plat::URLRequest& request, const plat::CachedURLResponse& stored);
  static bool isSendableValidator(const std::string& value);
  // The stored form of a response received at `now`: its "Date" is set when the server gave none
  // or one ahead of `now` (its "Expires" then moved by as much), so that its freshness is counted
  // from when it came.
  static plat::CachedURLResponse toStore(plat::HTTPURLResponse response, plat::Data data, double now);
  // A "304 Not Modified" received at `now` renews `stored`: the validator and freshness fields
  // it carries replace the stored ones (a date ahead of `now` as above).
  static plat::CachedURLResponse renewed(plat::CachedURLResponse stored,
                                         const plat::HTTPURLResponse& notModified, double now);

  // IMF-fixdate ("Sun, 06 Nov 1994 08:49:37 GMT"), as HTTP writes dates.
  static std::string httpDate(double secondsSince1970);
  static std::optional<double> parseHTTPDate(const std::string& text);
};
