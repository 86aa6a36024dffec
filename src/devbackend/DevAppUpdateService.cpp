/*
 * Answers an update check with the very build number found in its address, so no state or seed is
 * needed; addresses that match no route get a JSON 404.
 */
#include "devbackend/DevAppUpdateService.h"

#include "devbackend/DevHttp.h"

namespace {
constexpr std::size_t kMaxBody = 4 * 1024;
}

struct DevAppUpdateService::Impl {
  DevHttpServer http;
};

DevAppUpdateService::DevAppUpdateService(std::uint16_t port) : impl_(std::make_unique<Impl>()) {
  // The last path part must be digits, and it goes back as text: a check ending in "/120" gets
  // "version_code": "120". A build such as "1.2" does not match and falls to the 404 below.
  impl_->http.server.Get("/v0\\.2/client/[^/]+/[^/]+/[^/]+/([0-9]+)",
                         [](const httplib::Request& in, httplib::Response& out) {
                           DevHttp::answer(out, 200,
                                           {{"data",
                                             {{"version_code", in.matches[1].str()},
                                              {"version_name", kVersionName},
                                              {"is_force_update", 0},
                                              {"version_describe", ""}}}});
                         });
  impl_->http.listen(
      port, "app-update service",
      [](const httplib::Request&, httplib::Response& out) {
        DevHttp::answer(out, 404, {{"code", "APPUPDATE/NOT_FOUND"}, {"message", "no such address"}});
      },
      kMaxBody);
}

DevAppUpdateService::~DevAppUpdateService() {
  // The server is stopped before the Impl that owns it is destroyed.
  impl_->http.stop();
}

std::uint16_t DevAppUpdateService::port() const {
  return impl_->http.port();
}

std::string DevAppUpdateService::baseUrl() const {
  return impl_->http.baseUrl() + "/";
}
