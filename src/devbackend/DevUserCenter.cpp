#include "devbackend/DevUserCenter.h"

#include <algorithm>
#include <ctime>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <thread>

#include "devbackend/DevHttp.h"
#include "usercenter/sdk/UCHelper.h"

namespace {

using json = nlohmann::json;

}  // namespace

struct DevUserCenter::Impl {
  const DevSeed& seed;
  DevSessions& sessions;
  DevHttpServer http;

  Impl(const DevSeed& s, DevSessions& store) : seed(s), sessions(store) {}

  json tokenJSON(const DevToken& token) const {
    return {{"user_id", token.uid},
            {"access_token", token.accessToken},
            {"refresh_token", token.refreshToken},
            {"mac_key", token.macKey},
            {"mac_algorithm", "hmac-sha-256"},
            {"expires_at", isoTime(token.expiresAt)},
            {"server_time", isoTime(sessions.now())}};
  }

  json userJSON(const DevUser& user) const {
    json org = {{"org_id", seed.orgId}, {"org_name", seed.orgName}, {"real_name", user.nickName}};
    if (user.nodeId != 0) org["node_id"] = user.nodeId;
    return {{"user_id", user.uid},
            {"user_name", user.loginName},
            {"nick_name", user.nickName},
            {"org_exinfo", org},
            {"realm_exinfo", json::object()}};
  }

  std::uint64_t signedUser(const httplib::Request& in, httplib::Response& out) const {
    return DevHttp::signedUser(sessions, in, out);
  }

  std::optional<json> body(const httplib::Request& in, httplib::Response& out) const {
    auto parsed = json::parse(in.body, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
      DevHttp::refuse(out, 400, "UC/INVALID_ARGUMENT", "the body is no JSON object", sessions.now());
      return std::nullopt;
    }
    return parsed;
  }

  void signIn(const httplib::Request& in, httplib::Response& out) {
    const auto request = body(in, out);
    if (!request) return;
    const std::string name = request->value("login_name", std::string());
    const std::string digest = request->value("password", std::string());
    const DevUser* user = seed.userByLogin(name);
    if (!user) return DevHttp::refuse(out, 400, "UC/ACCOUNT_NOT_EXIST", "no such account", sessions.now());
    if (digest.empty() || stringByEncryptSaltMD5WithPasswordContent(user->password).value_or("") != digest)
      return DevHttp::refuse(out, 400, "UC/PASSWORD_NOT_CORRECT", "the password is not correct",
                             sessions.now());
    DevHttp::answer(out, 201, tokenJSON(sessions.issue(user->uid)));
  }

  // The code is never sent: every mobile the seed knows takes the seed's one code.
  void sendSmsCode(const httplib::Request& in, httplib::Response& out) {
    const auto request = body(in, out);
    if (!request) return;
    if (request->value("mobile", std::string()).empty())
      return DevHttp::refuse(out, 400, "UC/INVALID_ARGUMENT", "no mobile number", sessions.now());
    DevHttp::answer(out, 201, json::object());
  }

  void smsSignIn(const httplib::Request& in, httplib::Response& out) {
    const auto request = body(in, out);
    if (!request) return;
    const DevUser* user = seed.userByMobile(request->value("mobile", std::string()));
    if (!user) return DevHttp::refuse(out, 400, "UC/ACCOUNT_NOT_EXIST", "no such account", sessions.now());
    const std::string code = request->value("smsCode", std::string());
    if (seed.smsCode.empty() || code != seed.smsCode)
      return DevHttp::refuse(out, 400, "UC/SMS_INVALID", "the code is not correct", sessions.now());
    DevHttp::answer(out, 201, tokenJSON(sessions.issue(user->uid)));
  }

  void validate(const httplib::Request& in, httplib::Response& out) {
    if (signedUser(in, out) == 0) return;
    const auto token = sessions.byAccessToken(in.matches[1]);
    if (!token) return DevHttp::refuse(out, 401, "UC/AUTH_INVALID_TOKEN", "no such token", sessions.now());
    DevHttp::answer(out, 200, tokenJSON(*token));
  }

  void refresh(const httplib::Request& in, httplib::Response& out) {
    const auto token = sessions.refresh(in.matches[1]);
    if (!token)
      return DevHttp::refuse(out, 400, "UC/TOKEN_REFRESH_FAILURE", "no such refresh token", sessions.now());
    DevHttp::answer(out, 201, tokenJSON(*token));
  }

  void deleteToken(const httplib::Request& in, httplib::Response& out) {
    if (signedUser(in, out) == 0) return;
    sessions.revoke(in.matches[1]);
    DevHttp::answer(out, 200, json::object());
  }

  void user(const httplib::Request& in, httplib::Response& out) {
    if (signedUser(in, out) == 0) return;
    std::uint64_t uid = 0;
    try {
      uid = std::stoull(in.matches[1].str());
    } catch (const std::exception&) {
      uid = 0;
    }
    const DevUser* found = seed.userById(uid);
    if (!found) return DevHttp::refuse(out, 404, "UC/USER_NOT_EXIST", "no such user", sessions.now());
    DevHttp::answer(out, 200, userJSON(*found));
  }

  void orgNode(const httplib::Request& in, httplib::Response& out) {
    if (signedUser(in, out) == 0) return;
    const std::string org = in.matches[1], node = in.matches[2];
    for (const auto& n : seed.nodes) {
      if (org != std::to_string(seed.orgId) || node != std::to_string(n.nodeId)) continue;
      return DevHttp::answer(out, 200,
                             {{"node_id", n.nodeId},
                              {"parent_id", n.parentId},
                              {"org_id", seed.orgId},
                              {"node_name", n.nodeName},
                              {"node_exinfo", json::object()},
                              {"org_exinfo", json::object()}});
    }
    DevHttp::refuse(out, 404, "UC/NODE_NOT_EXIST", "no such node", sessions.now());
  }

  void organization(const httplib::Request& in, httplib::Response& out) {
    if (signedUser(in, out) == 0 || otherOrganization(in, out)) return;
    DevHttp::answer(out, 200,
                    {{"org_id", seed.orgId},
                     {"org_name", seed.orgName},
                     {"org_full_name", seed.orgFullName},
                     {"org_exinfo", json::object()}});
  }

  // True after answering a refusal when the path names another organisation than the seed's.
  bool otherOrganization(const httplib::Request& in, httplib::Response& out) const {
    if (std::string(in.matches[1]) == std::to_string(seed.orgId)) return false;
    DevHttp::refuse(out, 404, "UC/ORG_NOT_EXIST", "no such organisation", sessions.now());
    return true;
  }

  void organizationUserAmount(const httplib::Request& in, httplib::Response& out) {
    if (signedUser(in, out) == 0 || otherOrganization(in, out)) return;
    DevHttp::answer(out, 200, {{"user_amount", seed.users.size()}});
  }

  // Every member of the organisation, a page at a time ("$offset", "$limit").
  void organizationUsers(const httplib::Request& in, httplib::Response& out) {
    if (signedUser(in, out) == 0 || otherOrganization(in, out)) return;
    const auto number = [&](const char* key, std::size_t otherwise) {
      try {
        return in.has_param(key) ? static_cast<std::size_t>(std::stoull(in.get_param_value(key))) : otherwise;
      } catch (const std::exception&) {
        return otherwise;
      }
    };
    const std::size_t offset = number("$offset", 0);
    const std::size_t limit = std::min<std::size_t>(number("$limit", 20), 100);
    json items = json::array();
    for (std::size_t i = offset; i < seed.users.size() && items.size() < limit; ++i)
      items.push_back(userJSON(seed.users[i]));
    DevHttp::answer(out, 200, {{"items", items}, {"count", seed.users.size()}});
  }

  void other(const httplib::Request& in, httplib::Response& out) {
    if (signedUser(in, out) == 0) return;
    DevHttp::refuse(out, 404, "UC/NOT_FOUND", "the development backend does not serve this address",
                    sessions.now());
  }
};

DevUserCenter::DevUserCenter(const DevSeed& seed, DevSessions& sessions, std::uint16_t port)
    : impl_(std::make_unique<Impl>(seed, sessions)) {
  auto& server = impl_->http.server;
  auto* impl = impl_.get();
  const std::string api = "/uc/[^/]+";
  server.Post(api + "/tokens", [impl](const auto& in, auto& out) { impl->signIn(in, out); });
  server.Post(api + "/smses", [impl](const auto& in, auto& out) { impl->sendSmsCode(in, out); });
  server.Post(api + "/sms_tokens", [impl](const auto& in, auto& out) { impl->smsSignIn(in, out); });
  server.Get(api + "/server/time", [impl](const auto&, auto& out) {
    DevHttp::answer(out, 200, {{"server_time", isoTime(impl->sessions.now())}});
  });
  server.Post(api + "/tokens/([^/]+)/actions/valid",
              [impl](const auto& in, auto& out) { impl->validate(in, out); });
  server.Post(api + "/tokens/([^/]+)/actions/refresh",
              [impl](const auto& in, auto& out) { impl->refresh(in, out); });
  server.Delete(api + "/tokens/([^/]+)", [impl](const auto& in, auto& out) { impl->deleteToken(in, out); });
  server.Get(api + "/users/(\\d+)", [impl](const auto& in, auto& out) { impl->user(in, out); });
  server.Get(api + "/organizations/(\\d+)",
             [impl](const auto& in, auto& out) { impl->organization(in, out); });
  server.Get(api + "/organizations/(\\d+)/users/actions/amount",
             [impl](const auto& in, auto& out) { impl->organizationUserAmount(in, out); });
  server.Get(api + "/organizations/(\\d+)/users",
             [impl](const auto& in, auto& out) { impl->organizationUsers(in, out); });
  server.Get(api + "/organizations/(\\d+)/orgnodes/(\\d+)",
             [impl](const auto& in, auto& out) { impl->orgNode(in, out); });
  impl_->http.listen(
      port, "user centre",
      [impl](const httplib::Request& in, httplib::Response& out) { impl->other(in, out); }, kMaxBody);
}

DevUserCenter::~DevUserCenter() {
  impl_->http.stop();
}

std::uint16_t DevUserCenter::port() const {
  return impl_->http.port();
}

std::string DevUserCenter::baseUrl() const {
  return impl_->http.baseUrl() + "/uc";
}

std::string DevUserCenter::isoTime(std::chrono::system_clock::time_point time) {
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
  const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
  std::tm parts{};
  gmtime_r(&seconds, &parts);
  char text[96];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03d+00:00", parts.tm_year + 1900,
                parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec,
                static_cast<int>(ms % 1000));
  return text;
}
