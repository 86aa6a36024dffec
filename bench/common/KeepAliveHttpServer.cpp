/*
 * Serves one prebuilt answer over loopback. The constructor binds and listens before it starts the
 * acceptor thread, which gives accepted connections a thread each; such a thread reads a request's
 * head and body, counts it, answers, and goes on with the next. A mutex guards the list of open
 * sockets and the list of threads, which the destructor needs to wake and join them. The counters
 * and the stop flag are atomics, so they can be read without that mutex.
 */
#include "common/KeepAliveHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <mutex>
#include <stdexcept>
#include <string_view>
#include <thread>
#include <vector>

namespace campus_bench {

namespace {

constexpr std::size_t kMaxHeaderBytes = 64 * 1024;
constexpr std::size_t kMaxBodyBytes = 16 * 1024 * 1024;

// send may take only part of the bytes, so the view moves past what went out until it is empty.
// MSG_NOSIGNAL turns a vanished peer into an error return instead of a SIGPIPE, which would end
// the program by default.
bool sendAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

std::string lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

// The value of a header field in a request head, or "" (names compare ignoring case).
std::string headerValue(std::string_view head, std::string_view name) {
  const std::string wanted = lower(name);
  // Starting at the first line break skips the request line. The head comes without its closing
  // blank line, so the last field has no line break after it: its end is npos, which also ends the
  // loop.
  std::size_t at = head.find("\r\n");
  while (at != std::string_view::npos && at + 2 < head.size()) {
    const std::size_t start = at + 2;
    const std::size_t end = head.find("\r\n", start);
    const std::string_view line = head.substr(start, end == std::string_view::npos ? head.npos : end - start);
    const std::size_t colon = line.find(':');
    if (colon != std::string_view::npos && lower(line.substr(0, colon)) == wanted) {
      std::string_view value = line.substr(colon + 1);
      while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
        value.remove_prefix(1);
      return std::string(value);
    }
    at = end;
  }
  return {};
}

}  // namespace

struct KeepAliveHttpServer::Impl {
  std::string answer;  // status line, fields and body, sent as one write
  int listenFd = -1;
  int port = 0;
  std::atomic<bool> stopping{false};
  std::atomic<std::size_t> requests{0};
  std::atomic<std::size_t> connections{0};
  std::mutex mutex;
  std::vector<int> openFds;
  std::vector<std::thread> threads;
  std::thread acceptor;

  void acceptLoop() {
    for (;;) {
      const int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd < 0) {
        if (errno == EINTR || errno == ECONNABORTED) continue;
        return;  // shut down
      }
      std::lock_guard lock(mutex);
      // A connection accepted while the destructor is already at work is closed here and gets no
      // thread.
      if (stopping) {
        ::close(fd);
        return;
      }
      const int on = 1;
      ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
      ++connections;
      openFds.push_back(fd);
      threads.emplace_back([this, fd] { serve(fd); });
    }
  }

  void serve(int fd) {
    // Lives as long as the connection, since one read can bring the end of one request and the
    // start of the next.
    std::string buffer;
    char chunk[16 * 1024];
    for (;;) {
      const std::size_t headEnd = buffer.find("\r\n\r\n");
      if (headEnd == std::string::npos) {
        if (buffer.size() > kMaxHeaderBytes) break;
        const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        buffer.append(chunk, static_cast<std::size_t>(n));
        continue;
      }
      const std::string_view head(buffer.data(), headEnd);
      std::size_t bodyLength = 0;
      if (const std::string length = headerValue(head, "Content-Length"); !length.empty()) {
        // The number must use up the whole value, so "12x" drops the connection, as does a length
        // above kMaxBodyBytes. Without the field the body length stays 0.
        const auto [end, failure] = std::from_chars(length.data(), length.data() + length.size(), bodyLength);
        if (failure != std::errc() || end != length.data() + length.size() || bodyLength > kMaxBodyBytes)
          break;
      }
      // The 4 is the blank line that ends the head: a head of 100 bytes with a body of 20 makes
      // 124.
      const std::size_t total = headEnd + 4 + bodyLength;
      while (buffer.size() < total) {
        const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return finish(fd);
        buffer.append(chunk, static_cast<std::size_t>(n));
      }
      const bool close = lower(headerValue(head, "Connection")) == "close";
      const bool headOnly = head.rfind("HEAD ", 0) == 0;
      buffer.erase(0, total);
      ++requests;
      if (!sendAll(fd, headOnly ? std::string_view(answer).substr(0, answer.find("\r\n\r\n") + 4)
                                : std::string_view(answer)) ||
          close) {
        break;
      }
    }
    finish(fd);
  }

  void finish(int fd) {
    std::lock_guard lock(mutex);
    // Taking the socket off the list and closing it happen under one lock, so the destructor
    // cannot shut down a descriptor number that the system has since given to something else.
    if (const auto it = std::find(openFds.begin(), openFds.end(), fd); it != openFds.end()) {
      openFds.erase(it);
      ::close(fd);
    }
  }
};

KeepAliveHttpServer::KeepAliveHttpServer(std::string body, std::string contentType)
    : impl_(std::make_unique<Impl>()) {
  impl_->answer = "HTTP/1.1 200 OK\r\nContent-Type: " + contentType +
                  "\r\nContent-Length: " + std::to_string(body.size()) +
                  "\r\nConnection: keep-alive\r\n\r\n" + body;
  impl_->listenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (impl_->listenFd < 0) throw std::runtime_error("no socket for the loopback server");
  const int on = 1;
  ::setsockopt(impl_->listenFd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system choose a free port; getsockname below reads back which one it was.
  address.sin_port = 0;
  socklen_t length = sizeof address;
  if (::bind(impl_->listenFd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(impl_->listenFd, 64) != 0 ||
      ::getsockname(impl_->listenFd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    ::close(impl_->listenFd);
    throw std::runtime_error("the loopback server cannot listen");
  }
  impl_->port = ntohs(address.sin_port);
  impl_->acceptor = std::thread([impl = impl_.get()] { impl->acceptLoop(); });
}

KeepAliveHttpServer::~KeepAliveHttpServer() {
  // The order matters: the shutdown wakes the blocked accept, the join makes sure that no further
  // connection is added, and only then is the listening descriptor closed.
  impl_->stopping = true;
  ::shutdown(impl_->listenFd, SHUT_RDWR);
  impl_->acceptor.join();
  ::close(impl_->listenFd);
  // The threads are moved out so that they are joined without the mutex. Each of them takes it in
  // finish, so joining under the lock would deadlock.
  std::vector<std::thread> threads;
  {
    std::lock_guard lock(impl_->mutex);
    for (const int fd : impl_->openFds)
      ::shutdown(fd, SHUT_RDWR);  // wakes the connection's thread, which closes it
    threads.swap(impl_->threads);
  }
  for (auto& thread : threads)
    thread.join();
}

int KeepAliveHttpServer::port() const {
  return impl_->port;
}

std::string KeepAliveHttpServer::baseUrl() const {
  return "http://127.0.0.1:" + std::to_string(impl_->port);
}

std::size_t KeepAliveHttpServer::requestCount() const {
  return impl_->requests;
}

std::size_t KeepAliveHttpServer::connectionCount() const {
  return impl_->connections;
}

}  // namespace campus_bench
