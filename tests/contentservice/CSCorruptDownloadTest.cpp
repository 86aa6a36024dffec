// Downloads whose server answers bytes that do not make the whole file: a partial answer from the
// wrong place, a body cut where nothing framed it, a file of another size than its record says.
// The answers are written byte for byte, so no server library frames them for us.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <deque>
#include <mutex>
#include <thread>

#include "contentservice/CSDentry.h"
#include "contentservice/CSTestSupport.h"
#include "platform/net/DownloadRequestOperation.h"
#include "platform/net/URLError.h"
#include "support/FileText.h"
#include "support/RunMainUntil.h"

namespace corrupt_download {

constexpr const char* kWhole = "0123456789abcdef";  // the file: 16 bytes

// One scripted answer per connection, written as given; the connection is then closed.
class RawAnswerServer {
 public:
  RawAnswerServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    const int yes = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener_, 8);
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { serve(); });
  }
  ~RawAnswerServer() {
    stopping_ = true;
    thread_.join();
    ::close(listener_);
  }

  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/file"; }
  void answer(std::string raw) {
    std::lock_guard lock(mutex_);
    answers_.push_back(std::move(raw));
  }
  // The request heads received, in order.
  std::vector<std::string> heads() const {
    std::lock_guard lock(mutex_);
    return heads_;
  }

 private:
  void serve() {
    while (!stopping_) {
      pollfd waiting{listener_, POLLIN, 0};
      if (::poll(&waiting, 1, 50) <= 0) continue;
      const int connection = ::accept(listener_, nullptr, nullptr);
      if (connection < 0) continue;
      std::string head;
      char buffer[4096];
      while (head.find("\r\n\r\n") == std::string::npos) {
        pollfd readable{connection, POLLIN, 0};
        if (::poll(&readable, 1, 2000) <= 0) break;
        const auto got = ::recv(connection, buffer, sizeof buffer, 0);
        if (got <= 0) break;
        head.append(buffer, static_cast<std::size_t>(got));
      }
      std::string raw;
      {
        std::lock_guard lock(mutex_);
        heads_.push_back(head);
        if (!answers_.empty()) {
          raw = answers_.front();
          answers_.pop_front();
        }
      }
      for (std::size_t sent = 0; sent < raw.size();) {
        const auto wrote = ::send(connection, raw.data() + sent, raw.size() - sent, MSG_NOSIGNAL);
        if (wrote <= 0) break;
        sent += static_cast<std::size_t>(wrote);
      }
      ::shutdown(connection, SHUT_RDWR);
      ::close(connection);
    }
  }

  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  mutable std::mutex mutex_;
  std::deque<std::string> answers_;
  std::vector<std::string> heads_;
  std::thread thread_;
};

std::string answer(const std::string& status, const std::string& fields, const std::string& body) {
  return "HTTP/1.1 " + status + "\r\nContent-Type: application/octet-stream\r\nConnection: close\r\n" +
         fields + "\r\n" + body;
}

std::string withLength(const std::string& status, const std::string& fields, const std::string& body) {
  return answer(status, fields + "Content-Length: " + std::to_string(body.size()) + "\r\n", body);
}

struct Outcome {
  bool called = false;
  bool success = false;
  plat::Error error;
};

class CSCorruptDownloadTest : public CSTest {
 protected:
  std::string partial(const std::string& identifier) {
    const std::string path = plat::DownloadRequestOperation::partialPathForIdentifier(identifier);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    return path;
  }
  void keep(const std::string& identifier, const std::string& bytes) {
    std::ofstream(partial(identifier), std::ios::binary | std::ios::trunc) << bytes;
  }
  Outcome run(const std::string& identifier, std::int64_t expectedBytes = 0) {
    Outcome outcome;
    CSDentry::download(
        *plat::URL::parse(server.url()), sandbox.path(identifier + ".bin"), identifier,
        /*shouldAutoStart=*/true, nullptr,
        [&](bool ok, const plat::Error& error) {
          outcome.called = true;
          outcome.success = ok;
          outcome.error = error;
        },
        expectedBytes);
    EXPECT_TRUE(support::runMainUntil([&] { return outcome.called; }));
    return outcome;
  }
  std::string target(const std::string& identifier) { return sandbox.path(identifier + ".bin"); }

  RawAnswerServer server;
};

TEST_F(CSCorruptDownloadTest, APartialAnswerIsAppendedOnlyWhereItsRangeStartsAtTheKeptLength) {
  struct Case {
    const char* name;
    std::string answer;
    bool done;
  };
  const std::string rest = std::string(kWhole).substr(7);
  const std::vector<Case> cases = {
      {"continues", withLength("206 Partial Content", "Content-Range: bytes 7-15/16\r\n", rest), true},
      // The whole file again, as a partial answer from byte 0: it replaces the kept half.
      {"from0", withLength("206 Partial Content", "Content-Range: bytes 0-15/16\r\n", kWhole), true},
      {"whole200", withLength("200 OK", "", kWhole), true},
      // From somewhere else, or from nowhere it names: neither appended nor kept.
      {"elsewhere", withLength("206 Partial Content", "Content-Range: bytes 3-15/16\r\n", "3456789abcdef"),
       false},
      {"norange", withLength("206 Partial Content", "", rest), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    keep(c.name, "0123456");
    server.answer(c.answer);
    const Outcome outcome = run(c.name);
    EXPECT_NE(server.heads().back().find("Range: bytes=7-"), std::string::npos);
    if (c.done) {
      ASSERT_TRUE(outcome.success) << outcome.error;
      EXPECT_EQ(support::fileText(target(c.name)), kWhole);
      continue;
    }
    EXPECT_FALSE(outcome.success);
    EXPECT_FALSE(std::filesystem::exists(target(c.name)));
    // Nothing of it is continued: the next run asks for the whole file and gets it.
    EXPECT_FALSE(std::filesystem::exists(partial(c.name)));
    server.answer(withLength("200 OK", "", kWhole));
    const Outcome again = run(c.name);
    EXPECT_EQ(server.heads().back().find("Range:"), std::string::npos);
    ASSERT_TRUE(again.success) << again.error;
    EXPECT_EQ(support::fileText(target(c.name)), kWhole);
  }
}

TEST_F(CSCorruptDownloadTest, ABodyNotFramedIsWholeOnlyWhenASizeConfirmsIt) {
  struct Case {
    const char* name;
    std::string answer;
    std::int64_t expectedBytes;
    bool done;
  };
  const std::string half = std::string(kWhole).substr(0, 8);
  const std::vector<Case> cases = {
      // Cut where nothing said where the body ends.
      {"cutUnknown", answer("200 OK", "", half), 0, false},
      {"cutKnown", answer("200 OK", "", half), 16, false},
      // Whole, but only the caller's size can tell.
      {"wholeUnknown", answer("200 OK", "", kWhole), 0, false},
      {"wholeKnown", answer("200 OK", "", kWhole), 16, true},
      // The range's total is a size, too: a partial answer cut short of it is not the file.
      {"rangeCut", answer("206 Partial Content", "Content-Range: bytes 0-15/16\r\n", half), 0, false},
      {"rangeWhole", answer("206 Partial Content", "Content-Range: bytes 0-15/16\r\n", kWhole), 0, true},
      // A framed body of another size than the caller's record.
      {"framedOtherSize", withLength("200 OK", "", kWhole), 20, false},
      {"chunked",
       answer("200 OK", "Transfer-Encoding: chunked\r\n", "10\r\n" + std::string(kWhole) + "\r\n0\r\n\r\n"),
       0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server.answer(c.answer);
    const Outcome outcome = run(c.name, c.expectedBytes);
    if (c.done) {
      ASSERT_TRUE(outcome.success) << outcome.error;
      EXPECT_EQ(support::fileText(target(c.name)), kWhole);
    } else {
      EXPECT_FALSE(outcome.success);
      EXPECT_FALSE(std::filesystem::exists(target(c.name)));
    }
  }
}

TEST_F(CSCorruptDownloadTest, ACutBodyIsKeptAndItsResumeCompletesTheFile) {
  const std::string half = std::string(kWhole).substr(0, 8);
  server.answer(answer("200 OK", "", half));
  const Outcome cut = run("resume", 16);
  EXPECT_FALSE(cut.success);
  EXPECT_EQ(cut.error.code, plat::kURLErrorNetworkConnectionLost);
  EXPECT_EQ(support::fileText(partial("resume")), half);

  server.answer(
      withLength("206 Partial Content", "Content-Range: bytes 8-15/16\r\n", std::string(kWhole).substr(8)));
  const Outcome resumed = run("resume", 16);
  EXPECT_NE(server.heads().back().find("Range: bytes=8-"), std::string::npos);
  ASSERT_TRUE(resumed.success) << resumed.error;
  EXPECT_EQ(support::fileText(target("resume")), kWhole);
}

}  // namespace corrupt_download
