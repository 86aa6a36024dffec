/*
 * Gives the backend's HTTP services one way to answer, to check who signed a request, and to start
 * and stop. A service adds its own routes to the server and then calls listen, which adds the
 * catch-all routes, applies the answer faults if there are any to apply, binds, and runs the
 * accept loop on a thread of its own. When signedUser returns 0 it has already written the 401, so
 * the handler must return without answering again.
 */
#include "devbackend/DevHttp.h"

#include <stdexcept>

#include "devbackend/DevAnswerFaults.h"
#include "devbackend/DevUnservedRecord.h"
#include "devbackend/DevUserCenter.h"

void DevHttp::answer(httplib::Response& out, int status, const nlohmann::json& body) {
  out.status = status;
  // A stored text with ill-formed UTF-8 (from any client) is answered with U+FFFD in its place:
  // a strict writer would throw and fail every later answer that holds it.
  out.set_content(body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), "application/json");
}

void DevHttp::refuse(httplib::Response& out, int status, const std::string& code, const std::string& message,
                     std::chrono::system_clock::time_point now) {
  answer(out, status, {{"code", code}, {"message", message}, {"server_time", DevUserCenter::isoTime(now)}});
}

void DevHttp::sendBytes(const httplib::Request& in, httplib::Response& out, const std::string& bytes,
                        const std::string& mime, const std::string& rangeCode,
                        std::chrono::system_clock::time_point now) {
  if (in.ranges.size() > 1) return refuse(out, 416, rangeCode, "one range at most", now);
  if (in.ranges.size() == 1) {
    const auto [first, last] = in.ranges.front();
    // An open end arrives as -1, so only a last of 0 or more is compared with first. For a 10-byte
    // file "bytes=4-" passes, while "bytes=10-" is refused because the last byte is number 9. An
    // empty file refuses every range.
    if (first < 0 || static_cast<std::uint64_t>(first) >= bytes.size() || (last >= 0 && last < first)) {
      out.set_header("Content-Range", "bytes */" + std::to_string(bytes.size()));
      return refuse(out, 416, rangeCode, "the range lies outside the file", now);
    }
  }
  // A ranged answer is 206 with the whole file: the server library cuts it to the range and
  // adds the Content-Range.
  out.status = in.ranges.empty() ? 200 : 206;
  out.set_content(bytes, mime);
}

std::uint64_t DevHttp::signedUser(const DevSessions& sessions, const httplib::Request& in,
                                  httplib::Response& out) {
  const auto credentials = DevSessions::parseAuthorization(in.get_header_value("Authorization"));
  if (!credentials) {
    refuse(out, 401, "UC/AUTH_INVALID_TOKEN", "the request carries no MAC authorization", sessions.now());
    return 0;
  }
  // The check needs the whole address the client called, so it is put together again from the Host
  // header and the raw target, query included.
  const std::string url = "http://" + in.get_header_value("Host") + in.target;
  const auto verdict = sessions.check(*credentials, in.method, url);
  if (!verdict) {
    refuse(out, 401, verdict.code, "the request's authorization is refused", sessions.now());
    return 0;
  }
  return verdict.uid;
}

void DevHttp::serveTheRest(httplib::Server& server, httplib::Server::Handler other, std::size_t maxBody,
                           DevUnservedRecord* record) {
  const auto recorded = [other = std::move(other), record](const httplib::Request& in,
                                                           httplib::Response& out) {
    if (record) record->remember(in.method, in.path);
    other(in, out);
  };
  // The library takes the first matching route in the order they were added, so these must come
  // after the service's own routes or they would hide them.
  server.Get(".*", recorded);
  server.Post(".*", recorded);
  server.Put(".*", recorded);
  server.Patch(".*", recorded);
  server.Delete(".*", recorded);
  server.set_payload_max_length(maxBody);
  server.set_keep_alive_max_count(1);
}

int DevHttp::start(httplib::Server& server, std::thread& thread, std::uint16_t port,
                   const std::string& service) {
  const int bound =
      port == 0 ? server.bind_to_any_port("127.0.0.1") : (server.bind_to_port("127.0.0.1", port) ? port : -1);
  if (bound <= 0) throw std::runtime_error("the " + service + " cannot listen on 127.0.0.1");
  // Started only once the bind has succeeded, so a throw above leaves no running thread behind.
  thread = std::thread([&server] { server.listen_after_bind(); });
  // The socket accepts already; wait (bounded) for the accept loop so that stop() reaches it.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!server.is_running() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::yield();
  return bound;
}

void DevHttp::stop(httplib::Server& server, std::thread& thread) {
  server.stop();
  // A server that never started or was already stopped has no thread to join, which lets the
  // destructor call stop again after an explicit one.
  if (thread.joinable()) thread.join();
}

void DevHttpServer::listen(std::uint16_t port, const std::string& service, httplib::Server::Handler other,
                           std::size_t maxBody) {
  DevHttp::serveTheRest(server, std::move(other), maxBody, DevUnservedRecord::collecting());
  if (DevAnswerFaults* faults = DevAnswerFaults::applying()) faults->applyTo(server);
  port_ = DevHttp::start(server, thread_, port, service);
}

void DevHttpServer::stop() {
  DevHttp::stop(server, thread_);
}
