/*
 * Builds the catalogue once, in Impl's constructor, from the seed's app box JSON; the handlers
 * afterwards only read it. The service's constructor hangs both catalogue routes on the server
 * before it listens, so the first request already meets the finished list. Each handler starts by
 * asking DevHttp for the signed-in user and stops when there is none. The session store is shared
 * with the caller and must outlive the service.
 */
#include "devbackend/DevAppBoxService.h"

#include "devbackend/DevHttp.h"

namespace {

using json = nlohmann::json;

constexpr const char* kNoPlatform = "APPLIST/PLATFORM_NOT_FOUND";

// Gives 0 for a missing key, another JSON type or a negative number, so the caller tests one value
// for "not given": a "type" of -3 or of "3" both read as 0, and the app is left out.
std::uint64_t number(const json& record, const char* key) {
  const auto found = record.find(key);
  if (found == record.end() || !found->is_number_integer()) return 0;
  // A non-negative number may still be stored as signed, so the sign is tested before the value is
  // taken as unsigned.
  return found->is_number_unsigned() || found->get<std::int64_t>() >= 0 ? found->get<std::uint64_t>() : 0;
}

std::string text(const json& record, const char* key) {
  const auto found = record.find(key);
  return found != record.end() && found->is_string() ? found->get<std::string>() : std::string();
}

}  // namespace

struct DevAppBoxService::Impl {
  DevSessions& sessions;
  DevHttpServer http;
  // [{"category_name", "items": [...]}], read-only once made.
  json categories = json::array();
  std::size_t apps = 0;

  Impl(const DevSeed& seed, DevSessions& store, const IconSource& icons, const std::string& pagesBase)
      : sessions(store) {
    // Parsed without exceptions: text that is not JSON gives a discarded value, which is no
    // object, so the service starts with an empty catalogue.
    const auto appbox = seed.appbox.empty() ? json::object() : json::parse(seed.appbox, nullptr, false);
    if (!appbox.is_object()) return;
    for (const auto& app : appbox.value("apps", json::array())) {
      // An app the client could not read or open is left out, as is another organisation's.
      if (!app.is_object() || text(app, "id").empty() || text(app, "name").empty() ||
          text(app, "category").empty() || number(app, "type") == 0 || number(app, "org_id") != seed.orgId)
        continue;
      json item = {{"id", text(app, "id")},
                   {"name", text(app, "name")},
                   {"type", number(app, "type")},
                   {"version", number(app, "version")},
                   {"address", DevSeed::withPages(text(app, "address"), pagesBase)}};
      // The seed's own icon wins. The source is asked for the rest, and an empty answer leaves the
      // "icon" key out altogether.
      if (!text(app, "icon").empty()) {
        item["icon"] = text(app, "icon");
      } else if (icons) {
        // The source gets the address as the seed writes it, before the pages' base is put in.
        if (const std::string drawn = icons(text(app, "id"), text(app, "address")); !drawn.empty())
          item["icon"] = drawn;
      }
      // Looked up anew for each app, because adding a category may move the others in memory. Apps
      // of categories A, B, A give A with two items, then B with one.
      json* category = nullptr;
      for (auto& c : categories)
        if (c["category_name"] == text(app, "category")) category = &c;
      if (!category)
        category = &categories.emplace_back(
            json{{"category_name", text(app, "category")}, {"items", json::array()}});
      (*category)["items"].push_back(std::move(item));
      ++apps;
    }
  }

  void catalogue(const httplib::Request& in, httplib::Response& out) const {
    if (DevHttp::signedUser(sessions, in, out) == 0) return;
    // The platform is compared exactly, so "ios" is refused like any other word.
    if (in.matches[1] != kPlatform)
      return DevHttp::refuse(out, 404, kNoPlatform, "the catalogue is served for IOS only", sessions.now());
    DevHttp::answer(out, 200, {{"platform", kPlatform}, {"categories", categories}});
  }

  void other(const httplib::Request& in, httplib::Response& out) const {
    if (DevHttp::signedUser(sessions, in, out) == 0) return;
    DevHttp::refuse(out, 404, "APPLIST/NOT_FOUND", "the development backend does not serve this address",
                    sessions.now());
  }
};

DevAppBoxService::DevAppBoxService(const DevSeed& seed, DevSessions& sessions, std::uint16_t port,
                                   const IconSource& icons, const std::string& pagesBase)
    : impl_(std::make_unique<Impl>(seed, sessions, icons, pagesBase)) {
  // The handlers hold this bare pointer; it stays valid because impl_ is not replaced while the
  // server runs.
  auto* impl = impl_.get();
  const auto catalogue = [impl](const httplib::Request& in, httplib::Response& out) {
    impl->catalogue(in, out);
  };
  // The catalogue of the user's roles is the whole one: no seeded user has roles of his own.
  impl_->http.server.Get("/[^/]+/applists/([^/]+)/?", catalogue);
  impl_->http.server.Get("/[^/]+/applists/([^/]+)/roles/?", catalogue);
  impl_->http.listen(
      port, "app-list service",
      [impl](const httplib::Request& in, httplib::Response& out) { impl->other(in, out); }, kMaxBody);
}

DevAppBoxService::~DevAppBoxService() {
  // Stopped while Impl is still whole, since the running handlers use its catalogue and sessions.
  impl_->http.stop();
}

std::uint16_t DevAppBoxService::port() const {
  return impl_->http.port();
}

std::string DevAppBoxService::baseUrl() const {
  return impl_->http.baseUrl();
}

std::size_t DevAppBoxService::appCount() const {
  return impl_->apps;
}
