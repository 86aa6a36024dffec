/*
 * A request goes out on the caller's thread and returns its sequence number, which is later the
 * key to its answer. Meanwhile the reader thread cuts the incoming byte stream into frames,
 * appends them to a list under a mutex and wakes whoever waits. Frames are not removed from that
 * list, so answers and notices can be asked for in any order and more than once. The connection's
 * end is recorded the same way, which lets a test wait for the server to hang up.
 */
#pragma once
// A bare IM client over TCP for the backend's tests: signs in with a user's MAC credentials made
// by the client's own signer, sends requests and collects every frame the server writes, on a
// reader thread. Waits go through the one bounded wait.

#include <asio.hpp>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "devbackend/DevSessions.h"
#include "devbackend/wire/DevImWire.h"
#include "platform/net/URLRequest.h"
#include "rest/VXRSecurityChannel.h"
#include "support/RunMainUntil.h"

class RawImClient {
 public:
  using Wire = DevImWire;
  struct Frame {
    std::uint8_t op = 0;
    std::string body;
  };

  explicit RawImClient(std::uint16_t port) : socket_(io_) {
    socket_.connect({asio::ip::make_address("127.0.0.1"), port});
    // Started in the body, once all members exist: reader_ is declared before the mutex, the
    // condition variable and the frame list that the thread uses. A failed connect throws before
    // there is a thread to join.
    reader_ = std::thread([this] { readLoop(); });
  }
  ~RawImClient() {
    // The server may have closed the connection first, so errors of the shutdown and the close do
    // not matter.
    std::error_code ignored;
    // The shutdown wakes the reader; the socket is closed only once it has gone.
    socket_.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    reader_.join();
    socket_.close(ignored);
  }

  // The MAC credentials of `token` for the IM sign-in of its user, with a nonce at `at`.
  static DevMacCredentials credentials(const DevToken& token, std::chrono::system_clock::time_point at) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(at.time_since_epoch()).count();
    // The nonce is the time in milliseconds, a colon and a fixed tail, so the same `at` gives the
    // same nonce again.
    const std::string nonce = std::to_string(ms) + ":abcd1234";
    const plat::URLRequest request("http://im.signature.host/id=" + std::to_string(token.uid), "POST");
    const auto header = VXRSecurityChannel::generateHMACContentWithRequest(request, token.macKey, nonce,
                                                                           token.accessToken, 2, 0);
    return *DevSessions::parseAuthorization(*header);
  }

  void write(const std::string& bytes) { asio::write(socket_, asio::buffer(bytes)); }
  std::uint32_t request(std::int32_t method, const std::string& payload, const std::string& target = {}) {
    // Incremented before use, so the first request has number 1; 0 stays free to stand for a
    // missing number in answer().
    const std::uint32_t seq = ++seq_;
    write(Wire::frame(Wire::kOpRequest, Wire::requestBody(method, seq, payload, target)));
    return seq;
  }
  std::uint32_t signIn(std::uint64_t uid, const DevMacCredentials& mac) {
    std::string payload;
    Wire::appendBytes(payload, 1, std::to_string(uid));
    Wire::appendNumber(payload, 2, 1);
    // The credentials are pasted into the JSON as they stand, so they must hold nothing that needs
    // escaping.
    Wire::appendBytes(payload, 3,
                      R"({"access_token":")" + mac.accessToken + R"(","nonce":")" + mac.nonce +
                          R"(","mac":")" + mac.mac + R"("})");
    return request(Wire::kAuthMethod, payload);
  }
  std::uint32_t send(const std::string& conversationId, const std::string& text, std::uint64_t msgSeq) {
    std::string payload;
    Wire::appendBytes(payload, 1, Wire::textContent(text));
    Wire::appendNumber(payload, 2, 0);
    Wire::appendNumber(payload, 4, msgSeq);
    return request(Wire::kSendConvMsgMethod, payload, Wire::conversationAddress(conversationId));
  }

  // The answer (the response message and its error code) to request `seq`.
  struct Answer {
    std::int32_t errCode = 0;
    std::string errMsg;
    std::string payload;
  };
  // Empty when no response with this number came within the bound.
  std::optional<Answer> answer(std::uint32_t seq,
                               std::chrono::milliseconds bound = std::chrono::seconds(10)) {
    std::optional<Answer> found;
    waitFor(bound, [&] {
      for (const auto& frame : frames_) {
        if (frame.op != Wire::kOpResponse) continue;
        const auto response = Wire::bytesField(frame.body, 10).value_or("");
        if (Wire::numberField(response, 1).value_or(0) != seq) continue;
        const auto raw = static_cast<std::uint32_t>(Wire::numberField(response, 3).value_or(0));
        // The error code travels zigzag-encoded, so that small negative codes stay short: raw 4
        // gives 2, and raw 3 gives 1 ^ 0xFFFFFFFF, which is -2.
        found =
            Answer{static_cast<std::int32_t>((raw >> 1) ^ (~(raw & 1) + 1)),
                   Wire::bytesField(response, 4).value_or(""), Wire::bytesField(response, 10).value_or("")};
        return true;
      }
      return false;
    });
    return found;
  }

  // The payloads of the notices of one method so far, after waiting (bounded) for `count`.
  std::vector<std::string> notices(std::int32_t method, std::size_t count = 0,
                                   std::chrono::milliseconds bound = std::chrono::seconds(10)) {
    std::vector<std::string> found;
    waitFor(bound, [&] {
      // The predicate may run several times, each time over the whole list, so earlier finds are
      // dropped first.
      found.clear();
      for (const auto& frame : frames_) {
        // The server pushes its notices with the request op, which tells them from responses.
        if (frame.op != Wire::kOpRequest) continue;
        const auto request = Wire::decodeRequest(frame.body);
        if (request && request->method == method) found.push_back(request->payload);
      }
      // With a count of 0 this holds at once; after a timeout the caller gets the fewer notices
      // found.
      return found.size() >= count;
    });
    return found;
  }

  bool waitForClose(std::chrono::milliseconds bound = std::chrono::seconds(10)) {
    return waitFor(bound, [&] { return closed_; });
  }

 private:
  template <class F>
  bool waitFor(std::chrono::milliseconds bound, F done) {
    // The predicates read frames_ and closed_ under this lock. The mutex is not recursive, so they
    // must not call another waiting method.
    std::unique_lock lock(mutex_);
    return support::waitBounded(changed_, lock, bound, done);
  }

  void readLoop() {
    std::string pending;
    std::array<char, 4096> buffer{};
    for (;;) {
      std::error_code ec;
      const std::size_t n = socket_.read_some(asio::buffer(buffer), ec);
      if (ec) break;
      pending.append(buffer.data(), n);
      while (const auto header = Wire::readHeader(pending)) {
        // TCP keeps no frame borders: a body not yet complete stays in pending for the next read,
        // and one read may also complete several frames.
        if (pending.size() < Wire::kHeaderSize + header->length) break;
        {
          std::lock_guard lock(mutex_);
          frames_.push_back({header->op, pending.substr(Wire::kHeaderSize, header->length)});
        }
        pending.erase(0, Wire::kHeaderSize + header->length);
        changed_.notify_all();
      }
    }
    {
      // Set under the lock, so that a waiter cannot miss the change between its check and its
      // sleep.
      std::lock_guard lock(mutex_);
      closed_ = true;
    }
    changed_.notify_all();
  }

  asio::io_context io_;
  asio::ip::tcp::socket socket_;
  std::thread reader_;
  std::uint32_t seq_ = 0;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Frame> frames_;
  bool closed_ = false;
};
