#pragma once
// What the e-learning hosts share while they read a request: the signed-in learner of the seeded
// project, the form fields the client sends (multipart parts, or query and urlencoded
// parameters), whole-number fields, and routes taken on both methods (the client's calls are
// POST unless a model says GET). Included by the e-learning services' sources only.

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "devbackend/DevHttp.h"
#include "devbackend/DevRequestParts.h"
#include "devbackend/elearning/DevElearningStore.h"

namespace dev_elearning {

inline constexpr const char* kNotFound = "ELEARNING/NOT_FOUND";
inline constexpr const char* kNoProject = "ELEARNING/PROJECT_NOT_FOUND";
inline constexpr const char* kNotEnrolled = "ELEARNING/NOT_ENROLLED";
inline constexpr const char* kNotYours = "ELEARNING/NOT_YOURS";
inline constexpr const char* kInvalid = "ELEARNING/INVALID_ARGUMENT";
inline constexpr const char* kFinished = "ELEARNING/ALREADY_FINISHED";
inline constexpr const char* kNoAttempts = "ELEARNING/NO_ATTEMPTS_LEFT";

// The signed-in learner of a request whose project segment is `project`, or 0 after refusing it.
inline std::uint64_t learner(const DevElearningStore& store, const DevSessions& sessions,
                             const httplib::Request& in, httplib::Response& out, const std::string& project) {
  const std::uint64_t uid = DevHttp::signedUser(sessions, in, out);
  if (uid == 0) return 0;
  if (store.project().empty() || project != store.project()) {
    DevHttp::refuse(out, 404, kNoProject, "no such e-learning project", sessions.now());
    return 0;
  }
  return uid;
}

// A form field: a multipart part, else a query or urlencoded parameter; "" when absent.
inline std::string field(const httplib::Request& in, const char* name) {
  if (in.has_file(name)) return in.get_file_value(name).content;
  return in.has_param(name) ? in.get_param_value(name) : std::string();
}

// A whole-number field or path part; nothing when absent or malformed.
// Whether a title holds a search text, as the service matches: Latin letters in either case.
inline bool holdsText(const std::string& title, const std::string& text) {
  const auto lower = [](unsigned char c) { return c < 0x80 ? static_cast<char>(std::tolower(c)) : c; };
  return std::search(title.begin(), title.end(), text.begin(), text.end(), [&](char a, char b) {
           return lower(static_cast<unsigned char>(a)) == lower(static_cast<unsigned char>(b));
         }) != title.end();
}

inline std::optional<long long> whole(const std::string& text) {
  const auto value = dev_request::wholeNumber(text);
  if (!value || *value > static_cast<std::uint64_t>(INT64_MAX)) return std::nullopt;
  return static_cast<long long>(*value);
}
inline std::optional<long long> wholeField(const httplib::Request& in, const char* name) {
  return whole(field(in, name));
}

inline void refuse(const DevSessions& sessions, httplib::Response& out, const dev_request::Refusal& refusal) {
  DevHttp::refuse(out, refusal.status, refusal.code, refusal.message, sessions.now());
}
inline void reply(const DevSessions& sessions, httplib::Response& out, const dev_request::Answer& answer) {
  if (const auto* refusal = std::get_if<dev_request::Refusal>(&answer))
    return refuse(sessions, out, *refusal);
  DevHttp::answer(out, 200, std::get<nlohmann::json>(answer));
}

// The header by which a client names one record it may send more than once (the offline
// queue's replay of a call that was on the wire when the app stopped), and how many the service
// keeps.
inline constexpr const char* kRecordKeyHeader = "Idempotency-Key";
// The header by which the client's queue names a replay of a record it kept: what the record
// reports the device counted as credited when it kept it.
inline constexpr const char* kKeptRecordHeader = "X-Kept-Record";
inline constexpr std::size_t kRecordKeysKept = 10000;

// The answer to a call: a call carrying a record key runs once per learner and key, and its
// accepted answer is kept (in the state file, so a restart keeps it too); the same key again is
// answered the same without running. A refused call keeps nothing: it may be mended and sent.
template <class F>
dev_request::Answer keptOnce(DevElearningStore& store, std::uint64_t uid, const httplib::Request& in,
                             F call) {
  const std::string key = in.get_header_value(kRecordKeyHeader);
  if (key.empty() || key.size() > 128) return call();
  const std::lock_guard lock(store.mutex());
  const std::string name = std::to_string(uid) + " " + key;
  if (const auto& kept = store.state()["record_keys"]; kept.is_object() && kept.contains(name))
    return kept[name]["answer"];
  dev_request::Answer answer = call();
  const auto* accepted = std::get_if<nlohmann::json>(&answer);
  if (!accepted) return answer;
  auto& kept = store.state()["record_keys"];
  if (!kept.is_object()) kept = nlohmann::json::object();
  if (kept.size() >= kRecordKeysKept) {
    auto oldest = kept.begin();
    for (auto it = kept.begin(); it != kept.end(); ++it)
      if ((*it)["order"].get<long long>() < (*oldest)["order"].get<long long>()) oldest = it;
    kept.erase(oldest);
  }
  auto& order = store.state()["record_key_order"];
  order = order.is_number_integer() ? order.get<long long>() + 1 : 1LL;
  kept[name] = {{"answer", *accepted}, {"order", order}};
  store.save();
  return answer;
}

// The route on GET and POST.
inline void on(httplib::Server& server, const std::string& pattern, const httplib::Server::Handler& handler) {
  server.Get(pattern, handler);
  server.Post(pattern, handler);
}

// The route maker of a service: each route answers with one call of the service for the
// signed-in learner (`serve` checks the learner and writes the answer).
template <class Service>
auto routesOf(httplib::Server& server, std::shared_ptr<Service> service) {
  return [&server, service](const std::string& pattern, auto call) {
    on(server, pattern, [service, call](const httplib::Request& in, httplib::Response& out) {
      service->serve(in, out, [&](std::uint64_t uid) { return call(*service, uid, in); });
    });
  };
}

// Milliseconds since 1970 of the sessions' clock, and the service's date text "/Date(<ms>)/".
inline long long nowMs(const DevSessions& sessions) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(sessions.now().time_since_epoch()).count();
}
inline std::string dateText(long long ms) {
  return "/Date(" + std::to_string(ms) + ")/";
}

}  // namespace dev_elearning
