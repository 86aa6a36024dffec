/*
 * Turns verb calls into HTTP operations, lets equal reads share one, and hands the answer to the
 * callers that wait for it. An asynchronous call builds a request, shows it to the handler pool,
 * then joins a recorded operation or makes and records a new one, and passes the result to the
 * queue. When the operation ends, its callbacks reach the shared Tasks record through a weak
 * pointer, take the entry out and answer its callers outside the lock. Synchronous calls share the
 * building and the settings, but bypass both Tasks and the queue and block until their own
 * operation has ended.
 */
#include "net/ZXUHttpRequestOperationManager.h"

#include <algorithm>
#include <vector>

#include "net/ZXUHTTPRequestHandlePool.h"
#include "net/ZXUMacAuthorization.h"
#include "net/dns/ZXUDNSRequestSerializer.h"
#include "platform/net/URLSession.h"

namespace {

constexpr int kDefaultWidth = 2;

// The part of "Authorization" that names who asks: the MAC id (the access token), not the
// per-request nonce and signature, so that two signed requests of one user can share an answer.
std::string authorizationIdentity(const std::string& value) {
  // A value without a MAC id is compared whole, so other authorisation schemes join only on
  // identical text.
  return zxu_macAuthorizationId(value).value_or(value);
}

// Whether a request may share another's answer at all: bodiless GETs and HEADs only.
bool mayJoin(const plat::URLRequest& request) {
  // A body rules out joining because sameAnswer does not compare bodies: two GETs that differ only
  // there would otherwise share an answer.
  return (request.httpMethod == "GET" || request.httpMethod == "HEAD") && request.body.empty();
}

bool isAuthorization(std::string_view field) {
  return plat::sameFieldName(field, "Authorization");
}

// Whether two requests that may join ask for one answer: the same method, address and fields
// (spelled alike), "Authorization" compared by who asks rather than by its signature.
bool sameAnswer(const plat::URLRequest& a, const plat::URLRequest& b) {
  // The size check carries the loop below, which tests only x against its end and moves y along
  // with it.
  if (a.httpMethod != b.httpMethod || a.url != b.url || a.headers.size() != b.headers.size()) return false;
  // Fields are paired by position, which relies on both containers yielding equal names in the
  // same order.
  for (auto x = a.headers.begin(), y = b.headers.begin(); x != a.headers.end(); ++x, ++y) {
    if (x->first != y->first) return false;
    // Two requests signed with the same MAC id but different nonces pass here; a different id, or
    // any other field with a different value, does not.
    if (isAuthorization(x->first) ? authorizationIdentity(x->second) != authorizationIdentity(y->second)
                                  : x->second != y->second)
      return false;
  }
  return true;
}

// The cast is unchecked. It holds because the callbacks that use it are installed only on
// operations that makeOperation created.
ZXUHTTPRequestOperationPtr asZXU(const std::shared_ptr<plat::HTTPRequestOperation>& operation) {
  return std::static_pointer_cast<ZXUHTTPRequestOperation>(operation);
}

}  // namespace

// The record of who waits for which operation. It sits behind its own shared pointer so that an
// operation which ends after the manager is gone can notice it, and so that a completion under way
// keeps the record alive until it returns.
struct ZXUHttpRequestOperationManager::Tasks {
  // The callers waiting for one operation, in the order they asked.
  struct Callers {
    // The caller that made the operation, held in place: most operations have no other, and the
    // record then needs no allocation of its own.
    ZXUHTTPRequestInfo made;
    // These callers share the maker's operation but keep their own callbacks and remap.
    std::vector<ZXUHTTPRequestInfo> joined;
    // The callers of an older operation for the same answer that this one answers instead: they
    // asked first. One whose own operation was cancelled hears nothing, as if it had answered.
    std::vector<ZXUHTTPRequestInfo> earlier;
    // Tells a record that was taken from the list from the blank one that take() returns when
    // nothing matches.
    bool found = false;

    // Runs fn over the callers in the order they asked: earlier, made, joined. skipMade leaves out
    // the maker alone.
    template <class Fn>
    void each(bool skipMade, const Fn& fn) const {
      // The operation tested here is the caller's own older one, not the one whose answer is being
      // delivered.
      for (const auto& info : earlier)
        if (!info.operation || !info.operation->isCancelled()) fn(info);
      if (!skipMade) fn(made);
      for (const auto& info : joined)
        fn(info);
    }
  };
  // One operation with callers still unanswered. The entry leaves the list when the operation
  // completes or when a newer one takes over its callers.
  struct Entry {
    bool joinable = false;  // other requests of the same kind and answer may join it
    // The writes the transport had started when the operation was made: one started since may
    // have changed what it answers, so a later request no longer joins it.
    std::uint64_t writes = 0;
    // Keeps apart requests that look alike on the wire but read the answer differently: a
    // "download" wants it undecoded, so a plain GET of the same address, whose kind is empty, must
    // not join it.
    std::string kind;
    // The strong reference makes the pointer comparison in take() reliable: no new operation can
    // get this address while the entry stands.
    ZXUHTTPRequestOperationPtr operation;
    Callers callers;
  };

  std::mutex mutex;  // "ZXUHttpRequestOperationManager.lock"
  // Read and changed only with the mutex held.
  std::vector<Entry> entries;

  // Hands over an operation's callers and removes the entry in one locked step, so they are
  // answered at most once: a second completion of the same operation gets a record with found
  // still false.
  Callers take(const ZXUHTTPRequestOperation* operation) {
    std::lock_guard lock(mutex);
    const auto it = std::find_if(entries.begin(), entries.end(),
                                 [&](const Entry& entry) { return entry.operation.get() == operation; });
    if (it == entries.end()) return {};
    // The callers are moved out first, because erase destroys the entry they live in.
    Callers callers = std::move(it->callers);
    callers.found = true;
    entries.erase(it);
    return callers;
  }

  // The end of every recorded operation, good or bad. The entry is gone before the first callback
  // runs, so a callback may repeat the same request: it gets a new operation instead of joining
  // one that has ended, and it can take the mutex, which is not recursive.
  void complete(const ZXUHTTPRequestOperationPtr& operation, const plat::Value& responseObject,
                const plat::Error& error) {
    // Reported ahead of the lookup, so a failure is also reported for an operation without
    // callers, or one whose callers have moved to a newer operation.
    if (error) operation->zxu_HTTPRequestErrorLog();
    const Callers callers = take(operation.get());  // callers are answered outside the lock
    if (!callers.found) return;
    if (error) {
      // On cancellation the caller that made the operation hears nothing; callers that joined
      // it learn that their answer will not come.
      callers.each(zxu_isHTTPRequestCanceledError(error), [&](const ZXUHTTPRequestInfo& info) {
        if (info.failureBlock) info.failureBlock(info.operation, error);
      });
      return;
    }
    // Each caller is given the operation it was handed when it asked. For an earlier caller that
    // is its own older one, although the answer comes from another.
    callers.each(false, [&](const ZXUHTTPRequestInfo& info) {
      if (!info.remap) {
        if (info.successBlock) info.successBlock(info.operation, responseObject);
        return;
      }
      plat::Error mappingError;
      // The mapping reads the operation that really answered, and runs once for each caller that
      // has one. A mapping error fails that caller only; the others still get their own result.
      const plat::Value mapped = info.remap(*operation, &mappingError);
      if (mappingError) {
        if (info.failureBlock) info.failureBlock(info.operation, mappingError);
      } else if (info.successBlock) {
        info.successBlock(info.operation, mapped);
      }
    });
  }
};

ZXUHttpRequestOperationManager::ZXUHttpRequestOperationManager(const std::string& baseURL)
    : queue_(std::make_unique<plat::HTTPOperationQueue>(kDefaultWidth)), tasks_(std::make_shared<Tasks>()) {
  if (!baseURL.empty()) {
    // An address that does not parse leaves the base unset, and the verbs then take their URL
    // strings as complete addresses.
    if (auto parsed = plat::URL::parse(baseURL)) {
      std::string text = parsed->absoluteString();
      const std::string& path = parsed->path();
      if (!path.empty() && path.back() != '/') {
        const auto end = text.find_first_of("?#", text.find("://") + 3);
        text.insert(end == std::string::npos ? text.size() : end, "/");
      }
      baseURL_ = plat::URL::parse(text);
    }
  }
  // The JSON serializer is wrapped by the DNS one, and the cookie setting is made on the wrapper.
  // Whoever sets another request serializer later replaces all of this, the cookie setting
  // included.
  auto serializer =
      ZXUDNSRequestSerializer::serializerWithSerializer(std::make_shared<plat::JSONRequestSerializer>());
  serializer->setHTTPShouldHandleCookies(false);
  setRequestSerializer(serializer);
  setResponseSerializer(std::make_shared<plat::JSONResponseSerializer>());
}

// Cancels what is still queued or running. A completion that arrives while the Tasks record lives
// still goes through it; a later one finds the weak pointer empty, answers nobody and only reports
// its error.
ZXUHttpRequestOperationManager::~ZXUHttpRequestOperationManager() {
  queue_->cancelAllOperations();
}

std::optional<std::string> ZXUHttpRequestOperationManager::secureBaseURL() const {
  if (!baseURL_) return std::nullopt;
  const std::string& text = baseURL_->absoluteString();
  if (baseURL_->scheme() == "https") return text;
  return "https" + text.substr(baseURL_->scheme().size());
}

// Read anew for each request that is built, so a replaced serializer counts from the next request
// on.
std::shared_ptr<plat::HTTPRequestSerializer> ZXUHttpRequestOperationManager::requestSerializer() const {
  return settings_.get(&Settings::requestSerializer);
}

void ZXUHttpRequestOperationManager::setRequestSerializer(
    std::shared_ptr<plat::HTTPRequestSerializer> serializer) {
  settings_.set(&Settings::requestSerializer, std::move(serializer));
}

std::shared_ptr<plat::HTTPResponseSerializer> ZXUHttpRequestOperationManager::responseSerializer() const {
  return settings_.get(&Settings::responseSerializer);
}

// Operations already made keep the serializer they were given. Downloads and synchronous HEADs
// bring their own and do not follow this setting.
void ZXUHttpRequestOperationManager::setResponseSerializer(
    std::shared_ptr<plat::HTTPResponseSerializer> serializer) {
  settings_.set(&Settings::responseSerializer, std::move(serializer));
}

plat::SecurityPolicy ZXUHttpRequestOperationManager::securityPolicy() const {
  return settings_.get(&Settings::securityPolicy);
}

void ZXUHttpRequestOperationManager::setSecurityPolicy(plat::SecurityPolicy policy) {
  settings_.set(&Settings::securityPolicy, policy);
}

bool ZXUHttpRequestOperationManager::shouldUseCredentialStorage() const {
  return settings_.get(&Settings::shouldUseCredentialStorage);
}

void ZXUHttpRequestOperationManager::setShouldUseCredentialStorage(bool use) {
  settings_.set(&Settings::shouldUseCredentialStorage, use);
}

ZXUHttpRequestOperationManager::ErrorHandler ZXUHttpRequestOperationManager::errorHandler() const {
  return settings_.get(&Settings::errorHandler);
}

// The handler is handed to each operation as it is made, so a change does not reach operations
// that exist already. An empty handler leaves later operations without conversion.
void ZXUHttpRequestOperationManager::setErrorHandler(ErrorHandler handler) {
  settings_.set(&Settings::errorHandler, std::move(handler));
}

// Creates an operation from the current settings, for both the asynchronous and the synchronous
// path. The request is consumed: afterwards it must be read from the operation.
ZXUHTTPRequestOperationPtr ZXUHttpRequestOperationManager::makeOperation(plat::URLRequest&& request) const {
  ZXUHTTPRequestOperationPtr operation;
  // All settings are taken in one visit, so that a change from another thread cannot give the
  // operation a mixture of old and new ones.
  settings_.with([&](const Settings& s) {
    operation = std::make_shared<ZXUHTTPRequestOperation>(std::move(request), s.responseSerializer);
    operation->setShouldUseCredentialStorage(s.shouldUseCredentialStorage);
    operation->setSecurityPolicy(s.securityPolicy);
    if (s.errorHandler) operation->setErrorHandler(s.errorHandler);
  });
  return operation;
}

// Records the callbacks but starts nothing; the caller still has to pass the result to
// addOperation. The empty kind lets the request share an answer with other plain requests.
ZXUHTTPRequestOperationPtr ZXUHttpRequestOperationManager::HTTPRequestOperationWithRequest(
    plat::URLRequest request, Success success, Failure failure) {
  return operationForRequest(std::move(request), std::move(success), std::move(failure), "", nullptr);
}

// Finds a recorded operation that will bring the same answer, or makes one, and records the
// callbacks either way. The result may therefore be an operation that other callers hold and that
// already runs. Cancelling it ends the answer for all of them: the maker hears nothing, the joined
// callers get the failure.
ZXUHTTPRequestOperationPtr ZXUHttpRequestOperationManager::operationForRequest(plat::URLRequest&& request,
                                                                               Success success,
                                                                               Failure failure,
                                                                               const std::string& kind,
                                                                               const Prepare& prepare) {
  // The handlers come first because they edit the header fields that sameAnswer compares. They
  // also run before the lock is taken, so a handler may itself make a request through this
  // manager.
  ZXUHTTPRequestHandlePool::sharedPool().HandleBeforeRequest(request);
  // Without callbacks there is nobody to record, so such a request always gets an operation of its
  // own.
  const bool hasCallbacks = success || failure;
  const bool joinable = hasCallbacks && !request.url.empty() && mayJoin(request);
  // Read before the lookup, so a write that starts in between leaves this request with the lower
  // count. The next reader then sees a different number and does not join: an entry made at 7 is
  // passed over by a request that reads 8.
  const std::uint64_t writes = plat::URLSession::writesStarted();

  // Held from the lookup to the recording; otherwise two equal requests at the same moment could
  // both find nothing and make two operations. prepare runs under this lock too, so it must not
  // make requests through this manager.
  std::lock_guard lock(tasks_->mutex);
  if (joinable) {
    const auto it =
        std::find_if(tasks_->entries.begin(), tasks_->entries.end(), [&](const Tasks::Entry& entry) {
          // The cheap comparisons stand before sameAnswer, which walks all header fields.
          return entry.joinable && entry.writes == writes && entry.kind == kind &&
                 sameAnswer(entry.operation->request(), request);
        });
    if (it != tasks_->entries.end()) {
      auto info = ZXUHTTPRequestInfo::HTTPRequestInfoWithOperation(it->operation, std::move(success),
                                                                   std::move(failure));
      // The false tells prepare that the operation belongs to another caller and may be running;
      // only the caller's own record is still open to change.
      if (prepare) prepare(*it->operation, false, info);
      it->callers.joined.push_back(std::move(info));
      return it->operation;
    }
  }
  auto operation = makeOperation(std::move(request));
  // Held weakly because the Tasks entry holds the operation strongly; two strong references would
  // keep each other alive if the operation never completed.
  operation->answersTo_ = tasks_;
  // The callbacks get the operation as an argument. Capturing a shared pointer to it would make
  // the operation own itself.
  operation->setCompletionBlockWithSuccess(
      [](const std::shared_ptr<plat::HTTPRequestOperation>& op, const plat::Value& object) {
        const auto made = asZXU(op);
        // The locked pointer is held for the whole of complete(), so a callback that lets go of
        // the manager does not destroy the record in use.
        if (auto t = std::static_pointer_cast<Tasks>(made->answersTo_.lock()))
          t->complete(made, object, plat::Error());
      },
      [](const std::shared_ptr<plat::HTTPRequestOperation>& op, const plat::Error& error) {
        const auto made = asZXU(op);
        if (auto t = std::static_pointer_cast<Tasks>(made->answersTo_.lock())) {
          t->complete(made, plat::Value(), error);
        } else {
          // The manager is gone and the callers stay unanswered, but the failure is still
          // reported.
          made->zxu_HTTPRequestErrorLog();
        }
      });
  auto info =
      ZXUHTTPRequestInfo::HTTPRequestInfoWithOperation(operation, std::move(success), std::move(failure));
  // Runs before the operation is returned and can be queued, so blocks and serializer set here are
  // in place when it starts.
  if (prepare) prepare(*operation, true, info);
  // The address is read from the operation, as the request was moved into it. An operation that is
  // not recorded still runs; complete() then finds no entry for it.
  if (hasCallbacks && !operation->request().url.empty()) {
    // The caller's record is moved in, not copied: its callbacks may hold what they capture.
    Tasks::Callers callers{std::move(info), {}, {}};
    if (joinable) {
      // A request for the same answer made before a write is answered by this one: its answer
      // may predate the write and would land after this one's, filling a list with the older
      // state. Its callers wait here, answered before this one's as they asked first; the older
      // answer finds nobody.
      std::erase_if(tasks_->entries, [&](Tasks::Entry& entry) {
        // The join test with the write count turned round: an entry with an equal count would have
        // been joined above. With an entry made at 7 and this request at 8, the callers of the
        // first move to this operation.
        if (!entry.joinable || entry.writes == writes || entry.kind != kind ||
            !sameAnswer(entry.operation->request(), operation->request()))
          return false;
        // Copied in answering order, so callers who are taken over repeatedly stay in the order
        // they asked. A caller whose own operation is cancelled by now is dropped here; the others
        // keep their older operation and are checked again when the answer comes.
        entry.callers.each(false,
                           [&](const ZXUHTTPRequestInfo& caller) { callers.earlier.push_back(caller); });
        return true;
      });
    }
    // The entry must stand before the operation is returned, since a queued operation could end at
    // once and find no callers.
    tasks_->entries.emplace_back(joinable, writes, kind, operation, std::move(callers));
  }
  return operation;
}

// Takes both new and joined operations, so the same one can arrive several times. A cancelled one
// is not queued.
void ZXUHttpRequestOperationManager::addOperation(const ZXUHTTPRequestOperationPtr& operation) {
  // The queue itself passes over an operation that runs, ended or is in it already.
  if (!operation || operation->isCancelled()) return;
  queue_->addOperation(operation);
}

// Delivers an answer directly to the callers recorded for the operation. It takes their entry, so
// when the operation later ends by itself they are not called again.
void ZXUHttpRequestOperationManager::handleCompletion(const ZXUHTTPRequestOperationPtr& operation,
                                                      const plat::Value& responseObject,
                                                      const plat::Error& error) {
  tasks_->complete(operation, responseObject, error);
}

// Runs one operation of its own and blocks the calling thread until it has ended. It neither joins
// a recorded operation nor waits for a place in the queue, and it returns the operation even when
// that failed; the outcome is in the error.
ZXUHTTPRequestOperationPtr ZXUHttpRequestOperationManager::HTTPRequestOperationWithRequestSynchronous(
    plat::URLRequest request, Progress downloadProgress, Progress uploadProgress,
    std::shared_ptr<plat::HTTPResponseSerializer> responseSerializer, plat::Error* error) {
  ZXUHTTPRequestHandlePool::sharedPool().HandleBeforeRequest(request);
  auto operation = makeOperation(std::move(request));
  // Replaces the serializer that makeOperation took from the settings; like the progress blocks,
  // it has to be set before start().
  operation->setResponseSerializer(std::move(responseSerializer));
  operation->setDownloadProgressBlock(std::move(downloadProgress));
  operation->setUploadProgressBlock(std::move(uploadProgress));
  operation->start();
  operation->waitUntilFinished();
  // The value is dropped, so the call stands for its effect on the operation; it stays ahead of
  // the error read that follows.
  operation->responseObject();
  plat::setError(error, operation->error());
  // Called after a success as well, unlike in complete(): a 401 that the error handler turned into
  // a success is still announced here.
  operation->zxu_HTTPRequestErrorLog();
  return operation;
}

// The short form uses the manager's response serializer as it is at this moment, and no progress
// blocks.
ZXUHTTPRequestOperationPtr ZXUHttpRequestOperationManager::HTTPRequestOperationWithRequestSynchronous(
    plat::URLRequest request, plat::Error* error) {
  return HTTPRequestOperationWithRequestSynchronous(std::move(request), nullptr, nullptr,
                                                    responseSerializer(), error);
}

// Resolves the address, lets the serializer encode the parameters, and applies the caller's header
// function last, so that it sees and can override the serializer's fields. Returns nothing when
// the serializer makes no request.
std::optional<plat::URLRequest> ZXUHttpRequestOperationManager::buildRequest(const std::string& method,
                                                                             const std::string& URLString,
                                                                             const plat::Value& parameters,
                                                                             const Header& header,
                                                                             plat::Error* error) const {
  const auto target = baseURL_ ? plat::URL::resolve(URLString, *baseURL_) : plat::URL::parse(URLString);
  // A string that cannot be resolved is passed on unchanged, which leaves the verdict and the
  // error to the serializer. The reference stays valid because both possible sources outlive its
  // use.
  const std::string& url = target ? target->absoluteString() : URLString;
  auto request = requestSerializer()->requestWithMethod(method, url, parameters, error);
  // The result replaces all fields. A header function has to start from the ones it is given, or
  // those the serializer set are lost.
  if (request && header) request->headers = header(request->headers);
  // target() recognises the function only when the Header holds a CarriesCredential directly.
  // Wrapped in a lambda it would still set its fields, but the request would go unmarked.
  if (request)
    if (const auto* credential = header.target<CarriesCredential>())
      request->markCarriesCredential(credential->serviceHosts);
  return request;
}

// The multipart counterpart of buildRequest: the body comes from the caller's callback and the
// method is fixed to POST, so these requests never join another.
std::optional<plat::URLRequest> ZXUHttpRequestOperationManager::buildMultipartRequest(
    const std::string& URLString, const plat::Value& parameters, const Header& header,
    const ConstructingBody& body, plat::Error* error) const {
  std::string url = URLString;
  if (baseURL_) {
    if (const auto resolved = plat::URL::resolve(URLString, *baseURL_)) url = resolved->absoluteString();
  }
  auto request = requestSerializer()->multipartFormRequestWithMethod("POST", url, parameters, body, error);
  // As in buildRequest the result replaces all fields, including whatever the serializer set to
  // describe the multipart body.
  if (request && header) request->headers = header(request->headers);
  if (request)
    if (const auto* credential = header.target<CarriesCredential>())
      request->markCarriesCredential(credential->serviceHosts);
  return request;
}

// Reports a request that could not be built. The callback is queued on the main queue instead of
// being run inside the verb call, and it gets a null operation, which failure blocks must expect.
void ZXUHttpRequestOperationManager::failWithoutOperation(const Failure& failure,
                                                          const plat::Error& error) const {
  if (!failure) return;
  plat::DispatchQueue::main()->async([failure, error] { failure(nullptr, error); });
}

// The common path of the asynchronous verbs that have no multipart body. A null result means that
// no request could be built; the failure block then follows on the main queue.
ZXUHTTPRequestOperationPtr ZXUHttpRequestOperationManager::asyncVerb(const std::string& method,
                                                                     const std::string& URLString,
                                                                     const plat::Value& parameters,
                                                                     const Header& header, Success success,
                                                                     Failure failure) {
  plat::Error error;
  auto request = buildRequest(method, URLString, parameters, header, &error);
  if (!request) {
    failWithoutOperation(failure, error);
    return nullptr;
  }
  auto operation =
      HTTPRequestOperationWithRequest(std::move(*request), std::move(success), std::move(failure));
  // Queued only now, after the callbacks are recorded. A joined operation is passed as well, since
  // the code here cannot tell it from a new one.
  addOperation(operation);
  return operation;
}

// The common path of the synchronous verbs that decode with the manager's serializer. The error
// comes from the building step when the result is null, and from the exchange otherwise.
ZXUHTTPRequestOperationPtr ZXUHttpRequestOperationManager::syncVerb(const std::string& method,
                                                                    const std::string& URLString,
                                                                    const plat::Value& parameters,
                                                                    const Header& header,
                                                                    plat::Error* error) {
  auto request = buildRequest(method, URLString, parameters, header, error);
  if (!request) return nullptr;
  return HTTPRequestOperationWithRequestSynchronous(std::move(*request), error);
}

// GET

ZXUHTTPRequestOperationPtr ZXUHttpRequestOperationManager::GET(const std::string& URLString,
                                                               const plat::Value& parameters, Success success,
                                                               Failure failure) {
  // The empty Header counts as false in the building step, so the serializer's fields are left as
  // they are. The other overloads without a header work alike.
  return GET(URLString, parameters, Header(), std::move(success), std::move(failure));
}

// Equal GETs under way share one operation, so the returned pointer may be one that another caller
// holds too.
ZXUHTTPRequestOperationPtr ZXUHttpRequestOperationManager::GET(const std::string& URLString,
                                                               const plat::Value& parameters, Header header,
                                                               Success success, Failure failure) {
  return asyncVerb("GET", URLString, parameters, header, std::move(success), std::move(failure));
}

ZXUHTTPRequestOperationPtr ZXUHttpRequestOperationManager::GETSynchronous(const std::string& URLString,
                                                                          const plat::Value& parameters,
                                                                          plat::Error* error) {
  return GETSynchronous(URLString, parameters, Header(), error);
}

ZXUHTTPRequestOperationPtr ZXUHttpRequestOperationManager::GETSynchronous(const std::string& URLString,
                                                                          const plat::Value& parameters,
                                                                          Header header, plat::Error* error) {
  return syncVerb("GET", URLString, parameters, header, error);
}

// DOWNLOAD

ZXUHTTPRequestOperationPtr ZXUHttpRequestOperationManager::DOWNLOAD(const std::string& URLString,
                                                                    const plat::Value& parameters,
                                                                    Progress downloadProgress,
                                                                    Success success, Failure failure) {
  return DOWNLOAD(URLString, parameters, std::move(downloadProgress), Header(), std::move(success),
                  std::move(failure));
}

// A GET whose answer skips the manager's response serializer. It goes to operationForRequest
// directly, since asyncVerb can pass neither a kind nor a prepare step.
ZXUHTTPRequestOperationPtr ZXUHttpRequestOperationManager::DOWNLOAD(const std::string& URLString,
                                                                    const plat::Value& parameters,
                                                                    Progress downloadProgress, Header header,
                                                                    Success success, Failure failure) {
  plat::Error error;
  auto request = buildRequest("GET", URLString, parameters, header, &error);
  if (!request) {
    failWithoutOperation(failure, error);
    return nullptr;
  }
  // The lambda may capture the progress block by reference because operationForRequest calls it
  // before returning and does not keep it.
  auto operation =
      operationForRequest(std::move(*request), std::move(success), std::move(failure), "download",
                          [&downloadProgress](ZXUHTTPRequestOperation& op, bool made, ZXUHTTPRequestInfo&) {
                            // A joined download keeps the maker's progress block and serializer;
                            // the progress block of the joining caller is not installed.
                            if (!made) return;
                            op.setDownloadProgressBlock(downloadProgress);
                            op.setResponseSerializer(std::make_shared<plat::HTTPResponseSerializer>());
                          });
  addOperation(operation);
  return operation;
}

ZXUHTTPRequestOperationPtr ZXUHttpRequestOperationManager::DOWNLOADSynchronous(const std::string& URLString,
                                                                               const plat::Value& parameters,
                                                                               Progress downloadProgress,
                                                                               plat::Error* error) {
  return DOWNLOADSynchronous(URLString, parameters, std::move(downloadProgress), Header(), error);
}

// Hands over the plain response serializer as an argument, so no prepare step is needed; the null
// is the upload progress.
ZXUHTTPRequestOperationPtr ZXUHttpRequestOperationManager::DOWNLOADSynchronous(const std::string& URLString,
                                                                               const plat::Value& parameters,
                                                                               Progress downloadProgress,
                                                                               Header header,
                                                                               plat::Error* error) {
  auto request = buildRequest("GET", URLString, parameters, header, error);
  if (!request) return nullptr;
  return HTTPRequestOperationWithRequestSynchronous(std::move(*request), std::move(downloadProgress), nullptr,
                                                    std::make_shared<plat::HTTPResponseSerializer>(), error);
}

// HEAD

ZXUHTTPRequestOperationPtr ZXUHttpRequestOperationManager::HEAD(const std::string& URLString,
                                                                const plat::Value& parameters,
                                                                HeadSuccess success, Failure failure) {
  return HEAD(URLString, parameters, Header(), std::move(success), std::move(failure));
}

ZXUHTTPRequestOperationPtr ZXUHttpRequestOperationManager::HEAD(const std::string& URLString,
                                                                const plat::Value& parameters, Header header,
                                                                HeadSuccess success, Failure failure) {
  // Left empty when the caller gave no success block. A wrapper around an empty function would
  // count as a callback in operationForRequest, and calling it would throw.
  Success wrapped;
  if (success)
    wrapped = [success](const ZXUHTTPRequestOperationPtr& operation, const plat::Value&) {
      success(operation);
    };
  return asyncVerb("HEAD", URLString, parameters, header, std::move(wrapped), std::move(failure));
}

ZXUHTTPRequestOperationPtr ZXUHttpRequestOperationManager::HEADSynchronous(const std::string& URLString,
                                                                           const plat::Value& parameters,
                                                                           plat::Error* error) {
  return HEADSynchronous(URLString, parameters, Header(), error);
}

// Bypasses syncVerb to choose the plain response serializer: an answer to HEAD has no body for the
// manager's serializer to decode.
ZXUHTTPRequestOperationPtr ZXUHttpRequestOperationManager::HEADSynchronous(const std::string& URLString,
                                                                           const plat::Value& parameters,
                                                                           Header header,
                                                                           plat::Error* error) {
  auto request = buildRequest("HEAD", URLString, parameters, header, error);
  if (!request) return nullptr;
  return HTTPRequestOperationWithRequestSynchronous(std::move(*request), nullptr, nullptr,
                                                    std::make_shared<plat::HTTPResponseSerializer>(), error);
}

// POST

ZXUHTTPRequestOperationPtr ZXUHttpRequestOperationManager::POST(const std::string& URLString,
                                                                const plat::Value& parameters,
                                                                Success success, Failure failure) {
  return POST(URLString, parameters, Header(), std::move(success), std::move(failure));
}

// Each call gets an operation of its own, even when an equal POST is under way, since only GET and
// HEAD may join.
ZXUHTTPRequestOperationPtr ZXUHttpRequestOperationManager::POST(const std::string& URLString,
                                                                const plat::Value& parameters, Header header,
                                                                Success success, Failure failure) {
  return asyncVerb("POST", URLString, parameters, header, std::move(success), std::move(failure));
}

ZXUHTTPRequestOperationPtr ZXUHttpRequestOperationManager::POSTSynchronous(const std::string& URLString,
                                                                           const plat::Value& parameters,
                                                                           plat::Error* error) {
  return POSTSynchronous(URLString, parameters, Header(), error);
}

ZXUHTTPRequestOperationPtr ZXUHttpRequestOperationManager::POSTSynchronous(const std::string& URLString,
                                                                           const plat::Value& parameters,
                                                                           Header header,
                                                                           plat::Error* error) {
  return syncVerb("POST", URLString, parameters, header, error);
}

// The multipart overloads without header or progress fill in empty values and end in the one that
// takes both.
ZXUHTTPRequestOperationPtr ZXUHttpRequestOperationManager::POST(const std::string& URLString,
                                                                const plat::Value& parameters,
                                                                ConstructingBody constructingBodyWithBlock,
                                                                Success success, Failure failure) {
  return POST(URLString, parameters, Header(), std::move(constructingBodyWithBlock), Progress(),
              std::move(success), std::move(failure));
}

ZXUHTTPRequestOperationPtr ZXUHttpRequestOperationManager::POST(const std::string& URLString,
                                                                const plat::Value& parameters, Header header,
                                                                ConstructingBody constructingBodyWithBlock,
                                                                Success success, Failure failure) {
  return POST(URLString, parameters, std::move(header), std::move(constructingBodyWithBlock), Progress(),
              std::move(success), std::move(failure));
}

ZXUHTTPRequestOperationPtr ZXUHttpRequestOperationManager::POSTSynchronous(
    const std::string& URLString, const plat::Value& parameters, ConstructingBody constructingBodyWithBlock,
    plat::Error* error) {
  return POSTSynchronous(URLString, parameters, Header(), std::move(constructingBodyWithBlock), Progress(),
                         error);
}

ZXUHTTPRequestOperationPtr ZXUHttpRequestOperationManager::POSTSynchronous(
    const std::string& URLString, const plat::Value& parameters, Header header,
    ConstructingBody constructingBodyWithBlock, plat::Error* error) {
  return POSTSynchronous(URLString, parameters, std::move(header), std::move(constructingBodyWithBlock),
                         Progress(), error);
}

ZXUHTTPRequestOperationPtr ZXUHttpRequestOperationManager::POST(const std::string& URLString,
                                                                const plat::Value& parameters,
                                                                ConstructingBody constructingBodyWithBlock,
                                                                Progress uploadProgress, Success success,
                                                                Failure failure) {
  return POST(URLString, parameters, Header(), std::move(constructingBodyWithBlock),
              std::move(uploadProgress), std::move(success), std::move(failure));
}

// The full multipart form. It repeats the steps of asyncVerb because the body callback and the
// upload progress have no place there.
ZXUHTTPRequestOperationPtr ZXUHttpRequestOperationManager::POST(const std::string& URLString,
                                                                const plat::Value& parameters, Header header,
                                                                ConstructingBody constructingBodyWithBlock,
                                                                Progress uploadProgress, Success success,
                                                                Failure failure) {
  plat::Error error;
  auto request = buildMultipartRequest(URLString, parameters, header, constructingBodyWithBlock, &error);
  if (!request) {
    failWithoutOperation(failure, error);
    return nullptr;
  }
  auto operation =
      HTTPRequestOperationWithRequest(std::move(*request), std::move(success), std::move(failure));
  // Set after the operation is made but before it is queued. Setting it here touches no other
  // caller, as a POST operation is never a joined one.
  if (uploadProgress) operation->setUploadProgressBlock(std::move(uploadProgress));
  addOperation(operation);
  return operation;
}

ZXUHTTPRequestOperationPtr ZXUHttpRequestOperationManager::POSTSynchronous(
    const std::string& URLString, const plat::Value& parameters, ConstructingBody constructingBodyWithBlock,
    Progress uploadProgress, plat::Error* error) {
  return POSTSynchronous(URLString, parameters, Header(), std::move(constructingBodyWithBlock),
                         std::move(uploadProgress), error);
}

// The blocking multipart form passes the upload progress along and, unlike the blocking download,
// decodes the answer with the manager's serializer.
ZXUHTTPRequestOperationPtr ZXUHttpRequestOperationManager::POSTSynchronous(
    const std::string& URLString, const plat::Value& parameters, Header header,
    ConstructingBody constructingBodyWithBlock, Progress uploadProgress, plat::Error* error) {
  auto request = buildMultipartRequest(URLString, parameters, header, constructingBodyWithBlock, error);
  if (!request) return nullptr;
  return HTTPRequestOperationWithRequestSynchronous(std::move(*request), nullptr, std::move(uploadProgress),
                                                    responseSerializer(), error);
}

// PUT, PATCH, DELETE

ZXUHTTPRequestOperationPtr ZXUHttpRequestOperationManager::PUT(const std::string& URLString,
                                                               const plat::Value& parameters, Success success,
                                                               Failure failure) {
  return PUT(URLString, parameters, Header(), std::move(success), std::move(failure));
}

// PUT, PATCH and DELETE differ from POST only in the method name; they too are never joined.
ZXUHTTPRequestOperationPtr ZXUHttpRequestOperationManager::PUT(const std::string& URLString,
                                                               const plat::Value& parameters, Header header,
                                                               Success success, Failure failure) {
  return asyncVerb("PUT", URLString, parameters, header, std::move(success), std::move(failure));
}

ZXUHTTPRequestOperationPtr ZXUHttpRequestOperationManager::PUTSynchronous(const std::string& URLString,
                                                                          const plat::Value& parameters,
                                                                          plat::Error* error) {
  return PUTSynchronous(URLString, parameters, Header(), error);
}

ZXUHTTPRequestOperationPtr ZXUHttpRequestOperationManager::PUTSynchronous(const std::string& URLString,
                                                                          const plat::Value& parameters,
                                                                          Header header, plat::Error* error) {
  // A write made this way does not appear in Tasks, so the callers recorded there are left as they
  // are.
  return syncVerb("PUT", URLString, parameters, header, error);
}

ZXUHTTPRequestOperationPtr ZXUHttpRequestOperationManager::PATCH(const std::string& URLString,
                                                                 const plat::Value& parameters,
                                                                 Success success, Failure failure) {
  return PATCH(URLString, parameters, Header(), std::move(success), std::move(failure));
}

ZXUHTTPRequestOperationPtr ZXUHttpRequestOperationManager::PATCH(const std::string& URLString,
                                                                 const plat::Value& parameters, Header header,
                                                                 Success success, Failure failure) {
  return asyncVerb("PATCH", URLString, parameters, header, std::move(success), std::move(failure));
}

ZXUHTTPRequestOperationPtr ZXUHttpRequestOperationManager::PATCHSynchronous(const std::string& URLString,
                                                                            const plat::Value& parameters,
                                                                            plat::Error* error) {
  return PATCHSynchronous(URLString, parameters, Header(), error);
}

ZXUHTTPRequestOperationPtr ZXUHttpRequestOperationManager::PATCHSynchronous(const std::string& URLString,
                                                                            const plat::Value& parameters,
                                                                            Header header,
                                                                            plat::Error* error) {
  return syncVerb("PATCH", URLString, parameters, header, error);
}

ZXUHTTPRequestOperationPtr ZXUHttpRequestOperationManager::DELETE(const std::string& URLString,
                                                                  const plat::Value& parameters,
                                                                  Success success, Failure failure) {
  return DELETE(URLString, parameters, Header(), std::move(success), std::move(failure));
}

// The parameters go through the same request serializer as for the other verbs, which decides
// where a DELETE carries them.
ZXUHTTPRequestOperationPtr ZXUHttpRequestOperationManager::DELETE(const std::string& URLString,
                                                                  const plat::Value& parameters,
                                                                  Header header, Success success,
                                                                  Failure failure) {
  return asyncVerb("DELETE", URLString, parameters, header, std::move(success), std::move(failure));
}

ZXUHTTPRequestOperationPtr ZXUHttpRequestOperationManager::DELETESynchronous(const std::string& URLString,
                                                                             const plat::Value& parameters,
                                                                             plat::Error* error) {
  return DELETESynchronous(URLString, parameters, Header(), error);
}

// Null means that the request could not be built. A returned operation may have failed as well, so
// the error has to be looked at in both cases.
ZXUHTTPRequestOperationPtr ZXUHttpRequestOperationManager::DELETESynchronous(const std::string& URLString,
                                                                             const plat::Value& parameters,
                                                                             Header header,
                                                                             plat::Error* error) {
  return syncVerb("DELETE", URLString, parameters, header, error);
}
