#pragma once
// The hybrid pages' REST proxy: a request a page describes (address, parameters, method) sent
// synchronously through the shared REST machinery, answered with the parsed response or an
// error carrying the server's error body.
//
// Requests are signed like every other access object's, so the address must be one of the
// app's service hosts over an acceptable transport (https; plain loopback only where the
// platform allows it); any other address is refused before anything is sent. Query values are
// bound as values, so page text cannot add pairs of its own.

#include <memory>
#include <string>

#include "platform/base/Error.h"
#include "platform/base/Value.h"
#include "rest/VXRRestDao.h"

class QYVHybridExecuteDao : public VXRRestDao {
 public:
  std::string className() const override { return "QYVHybridExecuteDao"; }
  std::string resourceURI() const override { return QYVHybridUrl; }
  std::string QYVHybridUrl;
};

class QYVHybridWebControllerService {
 public:
  // The error of a request that could not be made (no address, an unsupported method, an
  // address that is not a service host); it carries no server error body.
  static constexpr const char* kErrorDomain = "QYVHybridWebControllerServiceErrorDomain";
  static constexpr long kErrorInvalidRequest = 1;
  static constexpr long kErrorHostNotAllowed = 2;

  // Never on the main thread: it blocks for the request.
  static plat::Value execute(const std::string& url, const plat::Value& params, const std::string& method,
                             plat::Error* outError = nullptr);
  // The address template with the pairs of `params` whose values read as text appended to its
  // query ("?" for the first when the address has none yet, "&" otherwise), in the order the
  // dictionary yields them; each value is a placeholder bound from `binding`, so the shared
  // serializer escapes it as one query value (and writes the query sorted by key, as for every
  // access object). Keys holding "&", "=", "#", "?" or "${" are left out.
  static std::string addressWithQuery(const std::string& url, const plat::Value& params,
                                      plat::Value& binding);
  // The dictionary the page's failure function receives: the server error body's "code" and
  // "msg", empty texts without one.
  static plat::Value failureDictionary(const plat::Error& error);
  // Reads a page's request description: [ {"url"}, params (dictionary or JSON text),
  // {"method"}, ...]. Fewer than three elements give no address, parameters or method.
  struct Request {
    std::string url;
    plat::Value params;
    std::string method;
  };
  static Request parseRequestDescription(const std::string& json);
};
