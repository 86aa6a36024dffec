/*
 * Runs a message as an HTTP transfer that several routines may share. The sending pass builds the
 * request, lets willStartTransfer change it, starts the routine's own time-out and then joins or
 * creates an entry in the RoutineTransfers map. An outcome returns through complete, which finds
 * the entry by key and serial and hands it to the waiting routines with deliver. Cancelling,
 * timing out and destruction leave through RoutineTransfers::leave instead, and the transfer
 * itself is cancelled when its last waiter has gone.
 */
#include "appframework/Routine.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <vector>

#include "platform/base/Text.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/net/MultipartFormData.h"
#include "platform/net/URLEncoding.h"
#include "platform/net/URLError.h"
#include "platform/net/URLSession.h"

namespace appfw {

namespace {

// One session serves every routine. It is given the main queue for its outcomes, which lets the
// transfer map work without a lock.
const std::shared_ptr<plat::URLSession>& session() {
  static const auto s = std::make_shared<plat::URLSession>(plat::DispatchQueue::main());
  return s;
}

// A parameter as sent: the services read UTF-8 and answer in JSON, so ill-formed bytes (a pasted
// fragment) go as U+FFFD rather than be stored and break every later answer that holds them.
std::string valueText(const plat::Value& value) {
  return plat::text::validUTF8(plat::queryText(value));
}

std::string formBody(const plat::Value& params) {
  std::string out;
  for (const auto& [key, value] : params.dictionaryItems()) {
    if (!out.empty()) out += '&';
    out += plat::percentEscapeQueryKey(key) + "=" + plat::percentEscapeQueryValue(valueText(value));
  }
  return out;
}

}  // namespace

// The transfers in flight, by method and full address; main thread only.
struct RoutineTransfers {
  // The waiters are weak, so a transfer on the network does not keep a routine alive.
  struct Transfer {
    std::shared_ptr<plat::URLSessionTask> task;
    std::vector<std::weak_ptr<Routine>> waiters;
    std::uint64_t serial = 0;
  };
  // Each transfer's own number: the outcome of a cancelled transfer can still arrive after a new
  // one took its key, and must not reach the new one's routines.
  static std::uint64_t nextSerial() {
    static std::uint64_t serial = 0;
    return ++serial;
  }
  static std::map<std::string, Transfer>& all() {
    static std::map<std::string, Transfer> transfers;
    return transfers;
  }
  static void complete(const std::string& key, std::uint64_t serial, const plat::Data& body, int status,
                       const plat::Error& error) {
    const auto it = all().find(key);
    if (it == all().end() || it->second.serial != serial) return;
    // The waiters are taken out and the entry erased before anyone is told, because a routine's
    // reaction may start or stop transfers and so change the map.
    const auto waiters = std::move(it->second.waiters);
    all().erase(it);
    for (const auto& weak : waiters)
      if (const auto routine = weak.lock()) routine->deliver(body, status, error);
  }
  static void leave(const std::string& key, const Routine* routine) {
    const auto it = all().find(key);
    if (it == all().end()) return;
    // Waiters that have already been destroyed go too, so they cannot hold a transfer open.
    std::erase_if(it->second.waiters, [routine](const auto& weak) {
      const auto r = weak.lock();
      return !r || r.get() == routine;
    });
    if (it->second.waiters.empty()) {
      // The entry goes before the task is cancelled, so an outcome caused by the cancelling finds
      // nothing to complete.
      const auto task = it->second.task;
      all().erase(it);
      if (task) task->cancel();
    }
  }
};

Routine::Routine(std::string messageName, const std::shared_ptr<MessageResponder>& responder)
    : Message(std::move(messageName), responder) {}

// By now weak pointers to this routine no longer lock, so leave drops it as an expired waiter
// rather than by comparing addresses.
Routine::~Routine() {
  timeout_.cancel();
  if (!transferKey_.empty()) RoutineTransfers::leave(transferKey_, this);
}

void Routine::setBody(plat::Data body, std::string contentType) {
  body_ = std::move(body);
  bodyContentType_ = std::move(contentType);
}

void Routine::clearBody() {
  body_.reset();
  bodyContentType_.clear();
}

std::size_t Routine::transfersInFlight() {
  return RoutineTransfers::all().size();
}

std::string Routine::transportMethod(const std::string& method) {
  if (method == "POST" || method == "GET" || method == "DELETE") return method;
  return "PUT";
}

std::string Routine::requestURL() const {
  std::string address = url_;
  if (transportMethod(method_) != "GET" || params_.empty()) return address;
  // An address "/list?a=1" with b = 2 becomes "/list?a=1&b=2", while a plain "/list" becomes
  // "/list?b=2".
  bool first = address.find('?') == std::string::npos;
  for (const auto& [key, value] : params_.dictionaryItems()) {
    address += first ? '?' : '&';
    first = false;
    address += key + "=" + plat::percentEscape(valueText(value), "-._~");
  }
  return address;
}

plat::URLRequest Routine::buildRequest() const {
  const std::string method = transportMethod(method_);
  plat::URLRequest request(requestURL(), method);
  request.timeoutInterval = timeoutSeconds();
  // Answers are read whole as JSON text.
  request.maximumBodyLength = plat::URLRequest::defaultMaximumJSONBodyLength();
  // The model's headers go in first, so the body branches below can see or replace a Content-Type
  // among them.
  for (const auto& [field, value] : headers_.dictionaryItems())
    request.setValue(value.stringValue(), field);
  if (body_) {
    request.body = *body_;
    // The body's own type is the default: a Content-Type the model set is the one sent.
    if (!bodyContentType_.empty() && request.valueForHTTPHeaderField("Content-Type").empty())
      request.setValue(bodyContentType_, "Content-Type");
  } else if (!params_.empty() && method == "POST") {
    plat::MultipartFormData form;
    for (const auto& [key, value] : params_.dictionaryItems()) {
      const std::string text = valueText(value);
      form.appendPartWithFormData(plat::Data(text.begin(), text.end()), key);
    }
    request.body = form.body();
    // This replaces any Content-Type the model set, since the type has to name the boundary that
    // separates the parts of this very body.
    request.setValue(form.contentType(), "Content-Type");
  } else if (!params_.empty() && method != "GET") {
    const std::string text = formBody(params_);
    request.body.assign(text.begin(), text.end());
    request.setValue("application/x-www-form-urlencoded; charset=utf-8", "Content-Type");
  }
  return request;
}

void Routine::runPass(MessageState state) {
  if (state == MessageState::Sending) startTransfer();
  if (state == MessageState::Cancelled) stopTransfer();
}

void Routine::startTransfer() {
  statusCode_ = 0;
  plat::URLRequest request = buildRequest();
  willStartTransfer(request);
  // Kept after the hook has run, so sentRequest shows its changes. The key below is built from the
  // same changed request.
  sent_ = request;
  const std::weak_ptr<Routine> weak = std::static_pointer_cast<Routine>(shared_from_this());
  // Each routine has its own time-out, even when it joins a transfer begun earlier. The weak
  // pointer keeps the timer from prolonging the routine's life.
  timeout_ = plat::DispatchQueue::main()->schedule(
      std::chrono::duration_cast<plat::Duration>(std::chrono::duration<double>(timeoutSeconds())), [weak] {
        if (const auto routine = weak.lock()) routine->timedOut();
      });

  const bool mergeable = request.httpMethod == "GET";
  // A GET shares a transfer begun before no write: one asked after a write is answered after it.
  transferKey_ =
      request.httpMethod + " " + request.url + " @" + std::to_string(plat::URLSession::writesStarted());
  auto& transfers = RoutineTransfers::all();
  if (mergeable) {
    if (const auto it = transfers.find(transferKey_); it != transfers.end()) {
      it->second.waiters.push_back(weak);
      return;
    }
  }
  // With three writes started and serial 7, a GET of "/list" has the key "GET /list @3" and a POST
  // to "/save" has "POST /save @3 #7".
  const std::uint64_t serial = RoutineTransfers::nextSerial();
  if (!mergeable) {
    // Only GETs are merged: every other call has a transfer of its own.
    transferKey_ += " #" + std::to_string(serial);
  }
  const std::string key = transferKey_;
  auto task = session()->dataTask(
      request,
      [key, serial](plat::Data data, std::optional<plat::HTTPURLResponse> response, plat::Error error) {
        RoutineTransfers::complete(key, serial, data, response ? response->statusCode : 0, error);
      });
  // The entry must be in the map before the task starts, or its outcome would find no one waiting.
  transfers[key] = RoutineTransfers::Transfer{task, {weak}, serial};
  task->resume();
}

// Only this routine steps out; a shared transfer goes on for the others. Clearing the key keeps
// the destructor from leaving a second time.
void Routine::stopTransfer() {
  timeout_.cancel();
  if (!transferKey_.empty()) RoutineTransfers::leave(transferKey_, this);
  transferKey_.clear();
}

void Routine::timedOut() {
  if (!sending()) return;
  // Leaving the transfer before the state changes keeps a late outcome from reaching a routine
  // that has already failed.
  stopTransfer();
  setErrorCode(plat::kURLErrorTimedOut);
  changeState(MessageState::Failed);
}

void Routine::deliver(const plat::Data& body, int status, const plat::Error& error) {
  // The entry has already been erased by complete, so there is nothing left to leave.
  transferKey_.clear();
  timeout_.cancel();
  if (!sending()) return;
  statusCode_ = status;
  // The body is stored before the outcome is judged, so a failed call's answer can be read as
  // well.
  setResponseString(std::string(body.begin(), body.end()));
  if (!error.empty()) {
    setErrorCode(error.code);
    changeState(MessageState::Failed);
  } else if (status < 200 || status > 299) {
    // A 404 ends here, as does an outcome with neither error nor response, whose status is 0; a
    // 204 succeeds.
    setErrorCode(plat::kURLErrorBadServerResponse);
    changeState(MessageState::Failed);
  } else {
    changeState(MessageState::Succeed);
  }
}

}  // namespace appfw
