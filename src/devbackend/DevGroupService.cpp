#include "devbackend/DevGroupService.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "devbackend/DevHttp.h"
#include "devbackend/DevUserCenter.h"

namespace {

using json = nlohmann::json;

std::optional<std::uint64_t> number(const std::string& text) {
  std::uint64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

struct DevGroupService::Impl {
  const DevSeed& seed;
  DevSessions& sessions;
  DevHttpServer http;

  Impl(const DevSeed& s, DevSessions& store) : seed(s), sessions(store) {}

  void refuse(httplib::Response& out, int status, const std::string& code, const std::string& message) const {
    DevHttp::refuse(out, status, code, message, sessions.now());
  }

  // The signed-in user when the address names their own entity; else 0 after the refusal.
  std::uint64_t owner(const httplib::Request& in, httplib::Response& out) const {
    const auto uid = DevHttp::signedUser(sessions, in, out);
    if (uid == 0) return 0;
    if (number(in.matches[1]) != uid) {
      refuse(out, 403, "IMG/FORBIDDEN", "only one's own groups can be read");
      return 0;
    }
    return uid;
  }

  std::vector<json> groupsOf(std::uint64_t uid) const {
    std::vector<json> items;
    for (const auto& g : seed.groups) {
      const auto at = std::find(g.members.begin(), g.members.end(), uid);
      if (at == g.members.end()) continue;
      items.push_back({{"group_info", {{"gid", g.gid}, {"gname", g.name}, {"convid", g.conversationId}}},
                       {"member_grade", at == g.members.begin() ? kGradeOwner : kGradeMember}});
    }
    return items;
  }

  void revision(const httplib::Request& in, httplib::Response& out) const {
    if (owner(in, out) == 0) return;
    DevHttp::answer(out, 200, {{"group_rev", kRevision}});
  }

  void list(const httplib::Request& in, httplib::Response& out) const {
    const auto uid = owner(in, out);
    if (uid == 0) return;
    const auto offset = in.has_param("$offset") ? number(in.get_param_value("$offset")) : std::uint64_t{0};
    const auto limit =
        in.has_param("$limit") ? number(in.get_param_value("$limit")) : std::uint64_t{kMaxPage};
    if (!offset || !limit)
      return refuse(out, 400, "IMG/INVALID_ARGUMENT", "$offset and $limit are whole numbers");
    const auto all = groupsOf(uid);
    json items = json::array();
    for (std::uint64_t i = *offset; i < all.size() && i - *offset < std::min<std::uint64_t>(*limit, kMaxPage);
         ++i)
      items.push_back(all[i]);
    DevHttp::answer(out, 200, {{"total", all.size()}, {"items", std::move(items)}});
  }

  // Nothing ever changes: the last page, without records.
  void increment(const httplib::Request& in, httplib::Response& out) const {
    if (owner(in, out) == 0) return;
    DevHttp::answer(out, 200, {{"items", json::array()}, {"e", 1}});
  }

  void other(const httplib::Request& in, httplib::Response& out) const {
    if (DevHttp::signedUser(sessions, in, out) == 0) return;
    refuse(out, 404, "IMG/NOT_FOUND", "the development backend does not serve this address");
  }
};

DevGroupService::DevGroupService(const DevSeed& seed, DevSessions& sessions, std::uint16_t port)
    : impl_(std::make_unique<Impl>(seed, sessions)) {
  auto& server = impl_->http.server;
  const auto* impl = impl_.get();
  const std::string api = "/[^/]+";
  server.Get(api + "/sync/entities/([^/]+)/groups",
             [impl](const auto& in, auto& out) { impl->increment(in, out); });
  server.Get(api + "/sync/entities/([^/]+)", [impl](const auto& in, auto& out) { impl->revision(in, out); });
  // An unbound group id leaves the trailing "/".
  server.Get(api + "/entities/([^/]+)/groups/?", [impl](const auto& in, auto& out) { impl->list(in, out); });
  impl_->http.listen(
      port, "group service",
      [impl](const httplib::Request& in, httplib::Response& out) { impl->other(in, out); },
      DevUserCenter::kMaxBody);
}

DevGroupService::~DevGroupService() {
  impl_->http.stop();
}

std::uint16_t DevGroupService::port() const {
  return impl_->http.port();
}

std::string DevGroupService::baseUrl() const {
  return impl_->http.baseUrl();
}
