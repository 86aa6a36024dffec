#pragma once
// Stops a test's server when the scope it is declared in ends. A handler that reads a test body's
// locals by reference may run only while they live; a server that outlives the body (a fixture's,
// or one declared before those locals) would take a request that comes late (from a call the body
// cancelled, or one still in flight) after they went. Declared after the last handler that uses
// them, it goes before them: the server stops taking requests, waits for the handlers that run,
// and refuses whatever comes after, so no request of one test reaches the next.
//
//   std::mutex gateMutex;
//   server.post("/held", [&](const auto&, auto& response) { std::lock_guard lock(gateMutex); ... });
//   const support::StopOnExit stopFirst(server);
//
// LoopbackHttpServer, FakeContentService and FakeImServer stop so.

namespace support {

template <class Server>
class [[nodiscard]] StopOnExit {
 public:
  explicit StopOnExit(Server& server) : server_(server) {}
  ~StopOnExit() { server_.stop(); }
  StopOnExit(const StopOnExit&) = delete;
  StopOnExit& operator=(const StopOnExit&) = delete;

 private:
  Server& server_;
};

}  // namespace support
