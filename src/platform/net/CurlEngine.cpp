#include "platform/net/CurlEngine.h"

#include <curl/curl.h>
#include <pthread.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/base/CredentialNames.h"
#include "platform/base/Shortage.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/dispatch/RunLoop.h"
#include "platform/net/CredentialPolicy.h"
#include "platform/net/NetworkPolicy.h"
#include "platform/net/ProxyEnvironment.h"
#include "platform/net/URLError.h"
#include "platform/net/URLProtocol.h"

namespace plat {
namespace {

constexpr int kMaxRedirects = 16;
constexpr std::size_t kIdleHandles = 16;
// The fields a usual answer's head carries, at most.
constexpr std::size_t kUsualFields = 8;
// The codings libcurl decodes for us. The field is sent as it stands: left to libcurl, it would be
// formatted anew for every request.
constexpr const char* kAcceptEncoding = "Accept-Encoding: gzip, deflate";

bool isRedirectStatus(int status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

long long urlErrorCode(CURLcode code);

// What a failed load is told as: the system's sentence for its code (the empty text), unless the
// system call under it failed for want of descriptors or memory here, which those words ("Could
// not connect to the server") would blame on the server.
std::string failureText(CURL* easy, CURLcode code) {
  long osErrno = 0;
  if (curl_easy_getinfo(easy, CURLINFO_OS_ERRNO, &osErrno) == CURLE_OK)
    if (const auto shortage = shortageOf(static_cast<int>(osErrno))) return shortage;
  // libcurl keeps no errno when it could not make its socket or its look-up: a socket of our own,
  // made now, fails the same way when descriptors or memory are short.
  if (code == CURLE_COULDNT_CONNECT || code == CURLE_COULDNT_RESOLVE_HOST ||
      code == CURLE_COULDNT_RESOLVE_PROXY) {
    const int probe = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int probeErrno = errno;
    if (probe >= 0) {
      ::close(probe);
    } else if (const auto shortage = shortageOf(probeErrno)) {
      return shortage;
    }
  }
  // A failure the URL loading system has a sentence for says it in the device's language, as the
  // phone does; libcurl's own words stand only for what has none.
  if (urlErrorCode(code) != kURLErrorUnknown) return {};
  return curl_easy_strerror(code);
}

long long urlErrorCode(CURLcode code) {
  switch (code) {
    case CURLE_UNSUPPORTED_PROTOCOL:
      return kURLErrorUnsupportedURL;
    case CURLE_URL_MALFORMAT:
      return kURLErrorBadURL;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
      return kURLErrorCannotFindHost;
    case CURLE_COULDNT_CONNECT:
      return kURLErrorCannotConnectToHost;
    case CURLE_OPERATION_TIMEDOUT:
      return kURLErrorTimedOut;
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_PARTIAL_FILE:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
      return kURLErrorNetworkConnectionLost;
    case CURLE_BAD_CONTENT_ENCODING:
      return kURLErrorCannotDecodeContentData;
    case CURLE_WEIRD_SERVER_REPLY:
      return kURLErrorBadServerResponse;
    case CURLE_TOO_MANY_REDIRECTS:
      return kURLErrorHTTPTooManyRedirects;
    case CURLE_PEER_FAILED_VERIFICATION:
      return kURLErrorServerCertificateUntrusted;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
      return kURLErrorSecureConnectionFailed;
    default:
      return kURLErrorUnknown;
  }
}

bool hasLineBreak(const std::string& text) {
  return text.find_first_of("\r\n") != std::string::npos;
}

bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view trim(std::string_view text) {
  while (!text.empty() && isBlank(text.front()))
    text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back()))
    text.remove_suffix(1);
  return text;
}

// A "Content-Length" value read as strtoll reads it: its leading digits (none: 0), a number
// past the largest as the largest.
std::int64_t declaredLength(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  std::int64_t length = 0;
  const auto [end, failed] = std::from_chars(text.data(), text.data() + text.size(), length);
  if (failed == std::errc::result_out_of_range) return std::numeric_limits<std::int64_t>::max();
  return failed == std::errc() ? length : 0;
}

const ProxyEnvironment& proxies() {
  static const ProxyEnvironment read =
      ProxyEnvironment::read([](const char* name) { return std::getenv(name); });
  return read;
}

// What every load of a handle shares; set once when the handle is made, so that a reused handle
// only gets what differs between loads.
CURL* newHandle(CURLSH* share) {
  CURL* easy = curl_easy_init();
  if (!easy) return nullptr;
  curl_easy_setopt(easy, CURLOPT_SHARE, share);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
  // Compressed answers arrive decoded (the field that asks for them is among the request's).
  curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "gzip, deflate");
  curl_easy_setopt(easy, CURLOPT_TCP_KEEPALIVE, 1L);
  curl_easy_setopt(easy, CURLOPT_NOPROXY, proxies().exceptions.c_str());
  return easy;
}

// The host (and port) a request was sent to: its "Host" field when it names one.
std::string sentAuthority(const URLRequest& request, const URL& url) {
  const std::string host = request.valueForHTTPHeaderField("Host");
  return host.empty() ? url.authority() : host;
}

// The request that follows a redirect of `sent` to `location`. It is built from the request as
// it was before the URL protocols edited it: they see the new one afresh.
std::optional<URLRequest> redirectedRequest(const URLRequest& sent, const HTTPURLResponse& response,
                                            const std::string& location) {
  const auto sentURL = URL::parse(sent.url);
  if (!sentURL) return std::nullopt;
  const auto target = URL::resolve(location, *sentURL);
  if (!target) return std::nullopt;
  URLRequest next = sent;
  next.url = target->absoluteString();
  const std::string from = sentAuthority(sent, *sentURL);
  const std::string to = target->authority();
  const CaseInsensitiveLess less;
  const bool sameAuthority = target->scheme() == sentURL->scheme() && !less(from, to) && !less(to, from);
  if (!sameAuthority) {
    // Credential fields stay with their origin ("vorg" names the user's organisation to its
    // services): every header the one list of credential names names.
    erase_if(next.headers, [](const auto& field) {
      return isCredentialName(field.first) || sameFieldName(field.first, "Host");
    });
  }
  const int status = response.statusCode;
  if ((status == 301 || status == 302 || status == 303) && sent.httpMethod != "GET" &&
      sent.httpMethod != "HEAD") {
    next.httpMethod = "GET";
    next.body.clear();
    for (const char* field : {"Content-Type", "Content-Length", "Content-Encoding"})
      next.setValue("", field);
  }
  // A credential in a body the redirect keeps (a 307 or 308) cannot be dropped: the hop is checked
  // as one that carries it, to go only where the request was sent. The new address is the
  // server's own, not the caller's: its query does not count.
  if (!sameAuthority && !next.credentialHosts && next.mainDocumentURL.empty() &&
      CredentialPolicy::carriesCredential(next, /*inAddress=*/false))
    next.markCarriesCredential({sentURL->scheme() + "://" + from});
  return next;
}

}  // namespace

// What a handle was last set to, of the options that are the same for most loads: a reused
// handle keeps them, so a load sets only those that differ from its handle's last load.
struct HandleOptions {
  std::optional<std::string> url;  // none: never set
  std::optional<std::string> proxy;
  long connectTimeoutMs = -1;
  long lowSpeedTime = -1;
  long lowSpeedLimit = -1;
  long totalTimeoutMs = -1;
  long verifyPeer = -1;
  long verifyHost = -1;
  long noProgress = -1;
  bool plainGet = false;               // the method is a plain GET, with nothing of another method left
  const curl_slist* fields = nullptr;  // the field list the handle points at
};

// One load on one easy handle. An ended load's transfer stays with its handle while the handle
// waits for the next load, so a load needs no allocation of its own for it.
struct Transfer {
  std::shared_ptr<URLSessionTask::Impl> task;
  // As sent; the task shares it as its current request.
  std::shared_ptr<const URLRequest> sent;
  const URLRequest& request() const { return *sent; }
  CURL* easy = nullptr;
  HandleOptions applied;  // what `easy` is set to
  curl_slist* headers = nullptr;
  bool sendsFields = false;  // the handle points at the request's body
  HTTPURLResponse response;
  // The head's fields as they arrive, made into `response`'s once it ends.
  std::vector<HTTPHeaderFields::value_type> arrived;
  bool headersDone = false;
  bool redirect = false;
  Data redirectBody;
  std::int64_t lastSent = 0;
  std::int64_t bodyLimit = URLRequest::kUnboundedBody;
  std::int64_t bodyBytes = 0;  // received in this load and the redirects before it
  bool overLimit = false;
  std::string conflicting;  // a field of one value the head gave two values

  // Back to the state of a handle without a load (its handle and options kept).
  void clearLoad() {
    task.reset();
    sent.reset();
    headers = nullptr;
    sendsFields = false;
    response = HTTPURLResponse();
    arrived.clear();
    headersDone = false;
    redirect = false;
    Data().swap(redirectBody);
    lastSent = 0;
    bodyLimit = URLRequest::kUnboundedBody;
    bodyBytes = 0;
    overLimit = false;
    conflicting.clear();
  }
};

// The failure of an answer whose body passed the request's bound.
Error bodyTooLargeError(const Transfer& transfer) {
  return makeURLError(
      kURLErrorDataLengthExceedsMaximum, transfer.request().url,
      "the answer's body exceeds the bound of " + std::to_string(transfer.bodyLimit) + " bytes");
}

struct CurlEngine::State {
  using Clock = std::chrono::steady_clock;

  CURLM* multi = nullptr;
  // The handles' name look-ups, kept in a smaller table than the multi handle's own, which every
  // load's end walks whole to drop the stale ones. Used only while `engine` is held.
  CURLSH* share = nullptr;
  std::thread thread;
  // The loads' sockets are in `epoll`, which is itself watched by the network thread (with its
  // wake-up) and, while it waits for an answer, by the main thread (with its own wake-up). The
  // main thread takes the sockets out of the network thread's set meanwhile: an answer then
  // wakes only the thread that waits for it.
  int epoll = -1;
  int networkPoll = -1;
  int mainPoll = -1;
  int event = -1;      // wakes the network thread
  int mainEvent = -1;  // ends the main thread's watch for its answer
  std::atomic<bool> stopping{false};

  std::mutex commandMutex;
  std::vector<std::function<void()>> commands;

  // The multi handle and everything below are used only while `engine` is held, by the network
  // thread or by a thread that starts a load.
  std::mutex engine;
  // Few at a time: a list needs no allocation of its own per load, as a map's nodes do.
  std::vector<std::unique_ptr<Transfer>> transfers;
  std::vector<std::unique_ptr<Transfer>>::iterator transferOf(CURL* easy) {
    return std::find_if(transfers.begin(), transfers.end(),
                        [easy](const auto& transfer) { return transfer->easy == easy; });
  }
  std::unique_ptr<Transfer> takeTransfer(std::vector<std::unique_ptr<Transfer>>::iterator it) {
    std::unique_ptr<Transfer> transfer = std::move(*it);
    *it = std::move(transfers.back());
    transfers.pop_back();
    return transfer;
  }
  // Handles without a load, each in the transfer of its last load.
  std::vector<std::unique_ptr<Transfer>> idle;
  // The fields of a request that sets none of its own: one list for every such load.
  curl_slist* plainFields = nullptr;
  // Loads that ended, told only once the engine is let go: their callbacks may start the next
  // load, and find the engine free for it.
  using Completions = std::vector<std::pair<std::shared_ptr<URLSessionTask::Impl>, Error>>;
  Completions completions;
  std::optional<Clock::time_point> due;  // when libcurl wants its timeout handled
  bool waiting = false;                  // the network thread waits for its sockets
  Clock::time_point waitEnds;

  // Runs work with the engine held; the thread is marked meanwhile, so that a callback which
  // starts or stops a load from inside the engine hands it to the network thread instead.
  class Held {
   public:
    explicit Held(State& state) : state_(state), lock_(state.engine) { mark(); }
    Held(State& state, std::try_to_lock_t) : state_(state), lock_(state.engine, std::try_to_lock) {
      if (lock_.owns_lock()) mark();
    }
    ~Held() {
      if (lock_.owns_lock()) inside = nullptr;
    }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    bool held() const { return lock_.owns_lock(); }

   private:
    void mark() { inside = &state_; }
    State& state_;
    std::unique_lock<std::mutex> lock_;
  };
  static thread_local const State* inside;

  void post(std::function<void()> command) {
    {
      std::lock_guard lock(commandMutex);
      commands.push_back(std::move(command));
    }
    wake();
  }
  void wake() const {
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto written = ::write(event, &one, sizeof one);
  }

  void completeLater(const std::shared_ptr<URLSessionTask::Impl>& task, Error error) {
    completions.emplace_back(task, std::move(error));
  }
  static void deliver(Completions& done) {
    for (auto& [task, error] : done)
      task->complete(error);
    done.clear();
  }
  // The list a thread that drives the engine swaps with the engine's: the thread's own, which
  // keeps its room, so that neither list grows anew for each load; a load started from a
  // completion it delivers gets a list of its own.
  class SpareCompletions {
   public:
    SpareCompletions() : owner_(!busy_) { busy_ = true; }
    ~SpareCompletions() {
      if (owner_) busy_ = false;
    }
    SpareCompletions(const SpareCompletions&) = delete;
    SpareCompletions& operator=(const SpareCompletions&) = delete;
    Completions& list() { return owner_ ? spare_ : local_; }

   private:
    static thread_local Completions spare_;
    static thread_local bool busy_;
    const bool owner_;
    Completions local_;
  };

  // How the run loop reaches watch().
  class MainWatch final : public RunLoop::AnswerWatch {
   public:
    explicit MainWatch(State& state) : state_(state) {}
    bool wait(Duration d) const override { return state_.watch(d); }
    void interrupt() const override {
      const std::uint64_t one = 1;
      [[maybe_unused]] const auto written = ::write(state_.mainEvent, &one, sizeof one);
    }

   private:
    State& state_;
  };
  const MainWatch mainWatch{*this};

  void run();
  // Ends the network thread (after the callback it runs); false when it had already ended or
  // this is that thread.
  bool stopThread() {
    stopping = true;
    wake();
    if (!thread.joinable() || thread.get_id() == std::this_thread::get_id()) return false;
    thread.join();
    return true;
  }
  // The idle main thread's wait for an answer: it sleeps on the loads' sockets and reads them.
  bool watch(Duration d);
  void watchIn(int set, int fd) const {
    epoll_event watch{};
    watch.events = EPOLLIN;
    watch.data.fd = fd;
    ::epoll_ctl(set, EPOLL_CTL_ADD, fd, &watch);
  }
  // With the engine held: the sockets that are ready, commands, libcurl's due timeout, finished
  // transfers.
  void react(const epoll_event* events, int ready);
  void runCommands();
  void handleTimeout();
  void readMessages();
  // Whether the network thread must look at the timeout again (engine held).
  bool needsWake() const { return due && (!waiting || *due < waitEnds); }

  void start(const std::shared_ptr<URLSessionTask::Impl>& task, std::shared_ptr<const URLRequest> request);
  void finish(CURL* easy, CURLcode code);
  void release(std::unique_ptr<Transfer> transfer);
  void cancel(const std::shared_ptr<URLSessionTask::Impl>& task);

  static int onSocket(CURL* easy, curl_socket_t socket, int what, void* user, void* socketData);
  static int onTimer(CURLM* multi, long milliseconds, void* user);
  static size_t onHeader(char* data, size_t size, size_t count, void* user);
  static size_t onBody(char* data, size_t size, size_t count, void* user);
  static int onProgress(void* user, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t ulTotal,
                        curl_off_t ulNow);
};

thread_local const CurlEngine::State* CurlEngine::State::inside = nullptr;
thread_local CurlEngine::State::Completions CurlEngine::State::SpareCompletions::spare_;
thread_local bool CurlEngine::State::SpareCompletions::busy_ = false;

namespace {
std::atomic<bool> engineStarted{false};
}  // namespace

CurlEngine& CurlEngine::instance() {
  static CurlEngine engine;
  engineStarted.store(true);
  return engine;
}

bool CurlEngine::started() {
  return engineStarted.load();
}

CurlEngine::CurlEngine() : state_(std::make_unique<State>()) {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  State& s = *state_;
  s.multi = curl_multi_init();
  s.share = curl_share_init();
  curl_share_setopt(s.share, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
  s.plainFields = curl_slist_append(nullptr, kAcceptEncoding);
  s.epoll = ::epoll_create1(EPOLL_CLOEXEC);
  s.networkPoll = ::epoll_create1(EPOLL_CLOEXEC);
  s.mainPoll = ::epoll_create1(EPOLL_CLOEXEC);
  s.event = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  s.mainEvent = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  for (const auto& [set, fd] : {std::pair{s.networkPoll, s.event}, std::pair{s.networkPoll, s.epoll},
                                std::pair{s.mainPoll, s.mainEvent}, std::pair{s.mainPoll, s.epoll}}) {
    s.watchIn(set, fd);
  }
  curl_multi_setopt(s.multi, CURLMOPT_SOCKETFUNCTION, &State::onSocket);
  curl_multi_setopt(s.multi, CURLMOPT_SOCKETDATA, &s);
  curl_multi_setopt(s.multi, CURLMOPT_TIMERFUNCTION, &State::onTimer);
  curl_multi_setopt(s.multi, CURLMOPT_TIMERDATA, &s);
  s.thread = std::thread([&s] {
    pthread_setname_np(pthread_self(), "campus.network");
    s.run();
  });
  // The main thread waiting for an answer reads it itself: the network thread's wake-up and the
  // hand-over to the main queue are then off the answer's way.
  RunLoop::setAnswerWatch(&s.mainWatch);
}

void CurlEngine::shutdown() {
  RunLoop::setAnswerWatch(nullptr);
  State& s = *state_;
  if (!s.stopThread()) return;
  // The loads still waiting to start or running end here, on the calling thread: a load's
  // callbacks hold the load, so one that never ended would never be freed.
  State::Completions done;
  {
    State::Held held(s);
    s.runCommands();
    while (!s.transfers.empty()) {
      const auto task = s.transfers.front()->task;  // the transfer goes with the cancel
      s.cancel(task);
    }
    done.swap(s.completions);
  }
  State::deliver(done);
}

CurlEngine::~CurlEngine() {
  // The process's statics are going: loads still running are dropped, their callbacks not run.
  RunLoop::setAnswerWatch(nullptr);
  state_->stopThread();
  for (auto& transfer : state_->transfers) {
    curl_multi_remove_handle(state_->multi, transfer->easy);
    curl_slist_free_all(transfer->headers);
    curl_easy_cleanup(transfer->easy);
  }
  for (const auto& handle : state_->idle)
    curl_easy_cleanup(handle->easy);
  curl_multi_cleanup(state_->multi);
  curl_share_cleanup(state_->share);
  curl_slist_free_all(state_->plainFields);
  for (const int fd :
       {state_->event, state_->mainEvent, state_->mainPoll, state_->networkPoll, state_->epoll})
    ::close(fd);
}

void CurlEngine::submit(const std::shared_ptr<URLSessionTask::Impl>& task,
                        std::shared_ptr<const URLRequest> request) {
  State& s = *state_;
  if (s.stopping) {
    task->complete(makeURLError(kURLErrorCancelled, request->url));
    return;
  }
  // The starting thread sends the request itself when the engine is free: the network thread
  // then wakes only for the answer, not first to hear of the request.
  if (State::inside != &s) {
    State::SpareCompletions spare;
    State::Completions& done = spare.list();
    bool started = false;
    {
      State::Held held(s, std::try_to_lock);
      if (held.held()) {
        s.start(task, std::move(request));
        s.handleTimeout();
        s.readMessages();
        if (s.needsWake()) s.wake();
        done.swap(s.completions);
        started = true;
      }
    }
    if (started) {
      State::deliver(done);
      return;
    }
  }
  s.post([&s, task, request = std::move(request)]() mutable { s.start(task, std::move(request)); });
}

void CurlEngine::cancel(const std::shared_ptr<URLSessionTask::Impl>& task) {
  state_->post([s = state_.get(), task] { s->cancel(task); });
}

void CurlEngine::fail(const std::shared_ptr<URLSessionTask::Impl>& task, Error error) {
  state_->post([s = state_.get(), task, error = std::move(error)] { s->completeLater(task, error); });
}

void CurlEngine::cutRunning() {
  State& s = *state_;
  // At once, not on the network thread's next round: a load started after the switch came back on
  // must not be cut.
  const auto cut = [&s] {
    while (!s.transfers.empty()) {
      const auto it = s.transfers.begin();
      curl_multi_remove_handle(s.multi, (*it)->easy);
      auto transfer = s.takeTransfer(it);
      const auto task = transfer->task;
      const std::string url = transfer->request().url;
      s.release(std::move(transfer));
      s.completeLater(task, makeURLError(kURLErrorNotConnectedToInternet, url));
    }
  };
  if (State::inside == &s) return cut();  // a callback of the engine: its holder delivers
  State::Completions done;
  {
    State::Held held(s);
    cut();
    done.swap(s.completions);
  }
  State::deliver(done);
}

int CurlEngine::State::onSocket(CURL*, curl_socket_t socket, int what, void* user, void* socketData) {
  auto* s = static_cast<State*>(user);
  if (what == CURL_POLL_REMOVE) {
    ::epoll_ctl(s->epoll, EPOLL_CTL_DEL, socket, nullptr);
    curl_multi_assign(s->multi, socket, nullptr);
    return 0;
  }
  epoll_event watch{};
  watch.data.fd = socket;
  if (what & CURL_POLL_IN) watch.events |= EPOLLIN;
  if (what & CURL_POLL_OUT) watch.events |= EPOLLOUT;
  // A socket number libcurl reuses may still be known, or already forgotten by epoll.
  const int first = socketData ? EPOLL_CTL_MOD : EPOLL_CTL_ADD;
  if (::epoll_ctl(s->epoll, first, socket, &watch) != 0) {
    ::epoll_ctl(s->epoll, first == EPOLL_CTL_ADD ? EPOLL_CTL_MOD : EPOLL_CTL_ADD, socket, &watch);
  }
  if (!socketData) curl_multi_assign(s->multi, socket, s);
  return 0;
}

int CurlEngine::State::onTimer(CURLM*, long milliseconds, void* user) {
  auto* s = static_cast<State*>(user);
  if (milliseconds < 0) {
    s->due.reset();
  } else {
    s->due = Clock::now() + std::chrono::milliseconds(milliseconds);
  }
  return 0;
}

void CurlEngine::State::runCommands() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(commandMutex);
    batch.swap(commands);
  }
  for (auto& command : batch)
    command();
}

void CurlEngine::State::handleTimeout() {
  // libcurl may ask at once for another round (a request it could send straight away).
  for (int round = 0; round < 4 && due && *due <= Clock::now(); ++round) {
    due.reset();
    int running = 0;
    curl_multi_socket_action(multi, CURL_SOCKET_TIMEOUT, 0, &running);
  }
}

void CurlEngine::State::readMessages() {
  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
    if (message->msg == CURLMSG_DONE) finish(message->easy_handle, message->data.result);
  }
}

void CurlEngine::State::run() {
  constexpr int kLongestWaitMs = 1000;
  std::array<epoll_event, 32> events{};
  Completions done;  // kept between rounds with its room: the engine's list takes it in turn
  for (;;) {
    int waitMs = kLongestWaitMs;
    {
      Held held(*this);
      if (stopping) return;
      const auto now = Clock::now();
      if (due) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(*due - now).count();
        waitMs = static_cast<int>(std::clamp<long long>(left, 0, kLongestWaitMs));
      }
      waiting = true;
      waitEnds = now + std::chrono::milliseconds(waitMs);
    }
    const int ready = ::epoll_wait(networkPoll, events.data(), static_cast<int>(events.size()), waitMs);
    {
      Held held(*this);
      waiting = false;
      if (stopping) return;
      react(events.data(), ready);
      done.swap(completions);
    }
    deliver(done);
  }
}

bool CurlEngine::State::watch(Duration d) {
  if (inside == this) return false;  // a callback of the engine cannot wait for it
  // The sockets go back to the network thread once what woke the watch is read (were they given
  // back at once, their readiness would wake the network thread as well); if one is ready by
  // then, the network thread wakes for it.
  class Borrowed {
   public:
    explicit Borrowed(const State& state) : state_(state) {
      ::epoll_ctl(state_.networkPoll, EPOLL_CTL_DEL, state_.epoll, nullptr);
    }
    ~Borrowed() { state_.watchIn(state_.networkPoll, state_.epoll); }
    Borrowed(const Borrowed&) = delete;
    Borrowed& operator=(const Borrowed&) = delete;

   private:
    const State& state_;
  };
  std::array<epoll_event, 4> events{};
  const auto ns = std::max<long long>(0, std::chrono::duration_cast<std::chrono::nanoseconds>(d).count());
  const timespec timeout{static_cast<time_t>(ns / 1'000'000'000), static_cast<long>(ns % 1'000'000'000)};
  const Borrowed borrowed(*this);
  int ready = ::epoll_pwait2(mainPoll, events.data(), static_cast<int>(events.size()), &timeout, nullptr);
  if (ready < 0 && errno == ENOSYS) {
    // A kernel without the nanosecond wait (before 5.11): the millisecond one, rounded up, so
    // that a short wait does not turn into a busy loop.
    const auto ms = std::min<long long>((ns + 999'999) / 1'000'000, std::numeric_limits<int>::max());
    ready = ::epoll_wait(mainPoll, events.data(), static_cast<int>(events.size()), static_cast<int>(ms));
  }
  if (ready <= 0) return true;
  SpareCompletions spare;
  Completions& done = spare.list();
  {
    Held held(*this);
    if (stopping) return true;
    react(events.data(), ready);
    // What the network thread waits for may have changed under it.
    if (needsWake()) wake();
    done.swap(completions);
  }
  deliver(done);
  return true;
}

void CurlEngine::State::react(const epoll_event* events, int ready) {
  bool sockets = false;
  for (int i = 0; i < ready; ++i) {
    const int fd = events[i].data.fd;
    if (fd == epoll) {
      sockets = true;
    } else {
      std::uint64_t count = 0;  // a wake-up: it only had to end the wait
      [[maybe_unused]] const auto read = ::read(fd, &count, sizeof count);
    }
  }
  if (sockets) {
    std::array<epoll_event, 32> ready{};
    const int count = ::epoll_wait(epoll, ready.data(), static_cast<int>(ready.size()), 0);
    for (int i = 0; i < count; ++i) {
      const std::uint32_t flags = ready[i].events;
      int mask = 0;
      if (flags & EPOLLIN) mask |= CURL_CSELECT_IN;
      if (flags & EPOLLOUT) mask |= CURL_CSELECT_OUT;
      if (flags & (EPOLLERR | EPOLLHUP)) mask |= CURL_CSELECT_ERR;
      int running = 0;
      curl_multi_socket_action(multi, ready[i].data.fd, mask, &running);
    }
  }
  runCommands();
  handleTimeout();
  readMessages();
}

void CurlEngine::State::start(const std::shared_ptr<URLSessionTask::Impl>& task,
                              std::shared_ptr<const URLRequest> request) {
  if (task->cancelRequested() || stopping) {
    completeLater(task, makeURLError(kURLErrorCancelled, request->url));
    return;
  }
  const auto url = URL::parse(request->url);
  if (!url) {
    completeLater(task, makeURLError(kURLErrorBadURL, request->url));
    return;
  }
  if (url->scheme() != "http" && url->scheme() != "https") {
    completeLater(task, makeURLError(kURLErrorUnsupportedURL, request->url));
    return;
  }
  for (const auto& [name, value] : request->headers) {
    if (name.empty() || hasLineBreak(name) || hasLineBreak(value) || name.find(':') != std::string::npos) {
      completeLater(task, makeURLError(kURLErrorBadURL, request->url, "invalid header field"));
      return;
    }
  }

  // Refused before any look-up: with the error of a device without a network while it is switched
  // off, else with the one an unknown host gives.
  if (!NetworkPolicy::mayConnectTo(url->host())) {
    completeLater(task, makeURLError(NetworkPolicy::networkOff() ? kURLErrorNotConnectedToInternet
                                                                 : kURLErrorCannotFindHost,
                                     request->url));
    return;
  }
  std::unique_ptr<Transfer> transfer;
  if (!idle.empty()) {
    transfer = std::move(idle.back());
    idle.pop_back();
  } else if (CURL* made = newHandle(share)) {
    // The callbacks are the same for every load of a handle; only their data changes.
    curl_easy_setopt(made, CURLOPT_HEADERFUNCTION, &State::onHeader);
    curl_easy_setopt(made, CURLOPT_WRITEFUNCTION, &State::onBody);
    curl_easy_setopt(made, CURLOPT_XFERINFOFUNCTION, &State::onProgress);
    transfer = std::make_unique<Transfer>();
    transfer->easy = made;
    // The transfer stays with its handle for every load of it, and so does their data.
    curl_easy_setopt(made, CURLOPT_PRIVATE, transfer.get());
    curl_easy_setopt(made, CURLOPT_HEADERDATA, transfer.get());
    curl_easy_setopt(made, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(made, CURLOPT_XFERINFODATA, transfer.get());
  } else {
    completeLater(task, makeURLError(kURLErrorUnknown, request->url));
    return;
  }
  CURL* const easy = transfer->easy;
  transfer->task = task;
  transfer->sent = std::move(request);
  transfer->bodyLimit = transfer->request().effectiveMaximumBodyLength(task->maximumBodyLength);
  {
    std::lock_guard lock(task->mutex);
    transfer->bodyBytes = task->redirectBodyBytes;
    task->current = transfer->sent;
  }
  const URLRequest& r = transfer->request();
  HandleOptions& applied = transfer->applied;
  const auto setText = [easy](CURLoption option, std::optional<std::string>& was, const std::string& value) {
    if (was && *was == value) return;
    curl_easy_setopt(easy, option, value.c_str());
    was = value;
  };
  const auto setLong = [easy](CURLoption option, long& was, long value) {
    if (was == value) return;
    curl_easy_setopt(easy, option, value);
    was = value;
  };
  // Everything below is set for every load (or was set so by the handle's last load): a reused
  // handle keeps what its last load set.
  setText(CURLOPT_URL, applied.url, url->absoluteString());
  // Set for every load, even as "" (none): a proxy left unset is looked up in the environment.
  setText(CURLOPT_PROXY, applied.proxy, proxies().forScheme(url->scheme()));
  // Progress is only told for bodies sent.
  const bool sendsBody = !r.body.empty();
  setLong(CURLOPT_NOPROGRESS, applied.noProgress, sendsBody ? 0L : 1L);
  const double timeout = r.timeoutInterval > 0 ? r.timeoutInterval : URLRequest::kDefaultTimeoutInterval;
  setLong(CURLOPT_CONNECTTIMEOUT_MS, applied.connectTimeoutMs, static_cast<long>(timeout * 1000));
  // A call ends within its whole bound, counted from the first hop; a transfer while it keeps its
  // rate. Either fails after its time-out without a byte moving.
  long lowSpeedLimit = 1;
  double window = timeout;
  long totalMs = 0;  // none
  if (r.effectivePace() == URLRequest::Pace::Transfer) {
    lowSpeedLimit = static_cast<long>(URLRequest::minimumTransferRate());
    window = std::min(timeout, URLRequest::transferRateWindow());
  } else {
    const auto left = std::chrono::duration<double>(r.callInterval()) - (Clock::now() - task->startedAt);
    totalMs = std::max(1L, static_cast<long>(std::chrono::duration<double, std::milli>(left).count()));
  }
  setLong(CURLOPT_LOW_SPEED_LIMIT, applied.lowSpeedLimit, lowSpeedLimit);
  setLong(CURLOPT_LOW_SPEED_TIME, applied.lowSpeedTime, static_cast<long>(std::max(1.0, std::ceil(window))));
  setLong(CURLOPT_TIMEOUT_MS, applied.totalTimeoutMs, totalMs);
  setLong(CURLOPT_SSL_VERIFYPEER, applied.verifyPeer, r.allowsInvalidCertificates ? 0L : 1L);
  setLong(CURLOPT_SSL_VERIFYHOST, applied.verifyHost, r.allowsInvalidCertificates ? 0L : 2L);

  // The method starts from a plain GET, so nothing of the handle's last method is left over.
  const std::string_view method = r.httpMethod.empty() ? std::string_view("GET") : r.httpMethod;
  const bool plainGet = method == "GET" && r.body.empty();
  if (!(plainGet && applied.plainGet)) {
    curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, nullptr);
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  }
  applied.plainGet = plainGet;
  bool sendsFields = false;  // libcurl adds its own fields only to requests that carry a body
  if (method == "HEAD") {
    curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
  } else if (plainGet) {
    // already a plain GET
  } else if (!r.body.empty() || method == "POST" || method == "PUT" || method == "PATCH") {
    sendsFields = true;
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS,
                     r.body.empty() ? "" : reinterpret_cast<const char*>(r.body.data()));
    if (method != "POST") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, r.httpMethod.c_str());
  } else {
    curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, r.httpMethod.c_str());
  }
  transfer->sendsFields = sendsFields;

  curl_slist* list = nullptr;
  if (!r.headers.empty() || sendsFields) {
    for (const auto& [name, value] : r.headers) {
      const std::string line = value.empty() ? name + ";" : name + ": " + value;
      list = curl_slist_append(list, line.c_str());
    }
    // No field the caller did not ask for: no form content type for bodies, no "Expect" pause.
    if (sendsFields && !r.hasHTTPHeaderField("Content-Type")) list = curl_slist_append(list, "Content-Type:");
    if (sendsFields && !r.hasHTTPHeaderField("Expect")) list = curl_slist_append(list, "Expect:");
    if (!r.hasHTTPHeaderField("Accept-Encoding")) list = curl_slist_append(list, kAcceptEncoding);
  }
  transfer->headers = list;  // the load's own list; the shared one is never freed with it
  const curl_slist* const fields = list ? list : plainFields;
  if (applied.fields != fields) {
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, fields);
    applied.fields = fields;
  }

  if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
    release(std::move(transfer));
    completeLater(task, makeURLError(kURLErrorUnknown, r.url));
    return;
  }
  transfers.push_back(std::move(transfer));
}

void CurlEngine::State::release(std::unique_ptr<Transfer> transfer) {
  // The handle keeps no pointer into the ended load: its own list and its body go with it (the
  // shared list of plain fields stays).
  if (transfer->headers) {
    curl_easy_setopt(transfer->easy, CURLOPT_HTTPHEADER, nullptr);
    transfer->applied.fields = nullptr;
  }
  curl_slist_free_all(transfer->headers);
  transfer->headers = nullptr;
  if (transfer->sendsFields) curl_easy_setopt(transfer->easy, CURLOPT_POSTFIELDS, nullptr);
  if (idle.size() < kIdleHandles) {
    transfer->clearLoad();
    idle.push_back(std::move(transfer));
  } else {
    curl_easy_cleanup(transfer->easy);
  }
}

void CurlEngine::State::cancel(const std::shared_ptr<URLSessionTask::Impl>& task) {
  const auto it = std::find_if(transfers.begin(), transfers.end(),
                               [&](const auto& transfer) { return transfer->task == task; });
  if (it == transfers.end()) return;  // between two requests of a redirect: the next start sees the flag
  curl_multi_remove_handle(multi, (*it)->easy);
  auto transfer = takeTransfer(it);
  const std::string url = transfer->request().url;
  release(std::move(transfer));
  completeLater(task, makeURLError(kURLErrorCancelled, url));
}

void CurlEngine::State::finish(CURL* easy, CURLcode code) {
  const auto it = transferOf(easy);
  if (it == transfers.end()) return;
  curl_multi_remove_handle(multi, easy);
  std::unique_ptr<Transfer> transfer = takeTransfer(it);
  auto task = transfer->task;
  curl_off_t uploaded = 0;
  curl_easy_getinfo(easy, CURLINFO_SIZE_UPLOAD_T, &uploaded);
  task->sent.store(uploaded, std::memory_order_relaxed);

  if (code != CURLE_OK || transfer->overLimit || !transfer->conflicting.empty()) {
    const Error error =
        transfer->overLimit ? bodyTooLargeError(*transfer)
        : !transfer->conflicting.empty()
            ? makeURLError(kURLErrorBadServerResponse, transfer->request().url,
                           "the answer gives two different \"" + transfer->conflicting + "\" fields")
            : makeURLError(urlErrorCode(code), transfer->request().url, failureText(easy, code));
    release(std::move(transfer));
    completeLater(task, error);
    return;
  }
  if (!transfer->redirect) {
    if (!transfer->headersDone) task->deliverResponse(transfer->response);
    release(std::move(transfer));
    completeLater(task, Error());
    return;
  }

  // A redirect: build the request that follows, let the caller change or refuse it, and start it
  // after the URL protocols saw it (off this thread: a protocol may block).
  URLRequest sent;
  {
    std::lock_guard lock(task->mutex);
    sent = task->unprepared ? *task->unprepared : *task->original;
  }
  const HTTPURLResponse response = transfer->response;
  const Data body = std::move(transfer->redirectBody);
  {
    std::lock_guard lock(task->mutex);
    task->redirectBodyBytes = transfer->bodyBytes;
  }
  const std::string location = response.valueForHTTPHeaderField("Location");
  const std::string transferURL = transfer->request().url;
  release(std::move(transfer));
  if (task->redirects.fetch_add(1) >= kMaxRedirects) {
    completeLater(task, makeURLError(kURLErrorHTTPTooManyRedirects, transferURL));
    return;
  }
  auto next = redirectedRequest(sent, response, location);
  if (!next) {
    completeLater(task, makeURLError(kURLErrorRedirectToNonExistentLocation, transferURL));
    return;
  }
  if (task->callbacks.willPerformRedirection)
    next = task->callbacks.willPerformRedirection(std::move(*next), response);
  if (!next) {
    task->deliverResponse(response);
    if (!body.empty()) task->deliverData(body.data(), body.size());
    completeLater(task, Error());
    return;
  }
  DispatchQueue::global()->async(
      [task, request = std::make_shared<const URLRequest>(std::move(*next))] { task->startLoad(request); });
}

size_t CurlEngine::State::onHeader(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  const size_t length = size * count;
  const std::string_view line(data, length);
  if (line.starts_with("HTTP/")) {
    transfer->response = HTTPURLResponse();
    // Room for the fields of a usual answer, so that reading them allocates once.
    transfer->arrived.clear();
    transfer->arrived.reserve(kUsualFields);
    transfer->response.url = transfer->request().url;
    const auto space = line.find(' ');
    if (line.size() > 5 && line[5] >= '0' && line[5] <= '9')
      transfer->response.httpMajorVersion = line[5] - '0';
    if (space != std::string_view::npos) {
      const std::string_view code = line.substr(space + 1, 3);
      int status = 0;
      std::from_chars(code.data(), code.data() + code.size(), status);
      transfer->response.statusCode = status;
    }
    transfer->headersDone = false;
    return length;
  }
  const auto colon = line.find(':');
  if (colon == std::string_view::npos) {
    if (!trim(line).empty()) return length;  // not a field: passed over
    const HTTPURLResponse& response = transfer->response;
    const int status = response.statusCode;
    if (status >= 100 && status < 200) return length;  // an interim answer: the real one follows
    transfer->headersDone = true;
    transfer->response.headers =
        HTTPHeaderFields::joined(std::move(transfer->arrived), &transfer->conflicting);
    transfer->arrived.clear();
    // Which of two values a field of one value means is anybody's guess: the answer is not read.
    if (!transfer->conflicting.empty()) return 0;
    const auto field = [&response](std::string_view name) {
      const auto it = response.headers.find(name);
      return it == response.headers.end() ? std::string_view() : std::string_view(it->second);
    };
    // Only a redirect's status makes its "Location" count.
    transfer->redirect =
        isRedirectStatus(status) && !field("Location").empty() && transfer->request().httpMethod != "HEAD";
    // A declared length over the bound fails before a byte of the body is read; an encoded body
    // is judged as it decodes. Answers without a body declare the length of what they stand for.
    const bool bodiless = transfer->request().httpMethod == "HEAD" || status == 204 || status == 304;
    if (transfer->bodyLimit >= 0 && !bodiless) {
      const std::string_view declared = field("Content-Length");
      if (!declared.empty() && declaredLength(declared) > transfer->bodyLimit - transfer->bodyBytes &&
          field("Content-Encoding").empty()) {
        transfer->overLimit = true;
        return 0;
      }
    }
    if (!transfer->redirect) transfer->task->deliverResponse(std::move(transfer->response));
    return length;
  }
  if (transfer->headersDone) return length;  // a trailer: the answer's head was delivered
  transfer->arrived.emplace_back(trim(line.substr(0, colon)), trim(line.substr(colon + 1)));
  return length;
}

size_t CurlEngine::State::onBody(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  const size_t length = size * count;
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(data);
  transfer->bodyBytes += static_cast<std::int64_t>(length);
  if (transfer->bodyLimit >= 0 && transfer->bodyBytes > transfer->bodyLimit) {
    transfer->overLimit = true;
    Data().swap(transfer->redirectBody);
    return 0;  // libcurl stops the load and drops the connection
  }
  if (transfer->redirect) {
    transfer->redirectBody.insert(transfer->redirectBody.end(), bytes, bytes + length);
  } else {
    transfer->task->deliverData(bytes, length);
  }
  return length;
}

int CurlEngine::State::onProgress(void* user, curl_off_t, curl_off_t, curl_off_t ulTotal, curl_off_t ulNow) {
  auto* transfer = static_cast<Transfer*>(user);
  if (ulNow > transfer->lastSent) {
    const std::int64_t step = ulNow - transfer->lastSent;
    transfer->lastSent = ulNow;
    const auto expected = ulTotal > 0 ? ulTotal : static_cast<curl_off_t>(transfer->request().body.size());
    transfer->task->deliverSent(step, ulNow, expected);
  }
  return 0;
}

}  // namespace plat
