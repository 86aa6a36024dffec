#pragma once
// The routine base: a message that is one HTTP call. Its sending pass builds the request from
// the method, address, parameters, headers and body, starts the transfer on the platform's URL
// loading (worker threads; the outcome comes back on the main queue) and the time-out (10 s
// unless set) on plat::Clock. A 2xx status (200, and 204 for a write answered with no body)
// moves it to Succeed; any other status, a transport error or the time-out to Failed; the
// cancelled pass stops the transfer.
//
// Methods: "POST" (the default), "GET" and "DELETE" as they are, any other text as "PUT".
// Parameters: for GET appended to the address ("?" first, "&" when the address has a query),
// each as the key as it is, "=" and the value percent-encoded in UTF-8 (only letters, digits and
// "-._~" stay); for POST the fields of a multipart/form-data body; for PUT and DELETE an
// application/x-www-form-urlencoded body. A raw body, when set, is the body instead.
//
// Answers are bounded like every JSON answer (URLRequest::defaultMaximumJSONBodyLength).
// Two GETs of the same full address (parameters included) in flight at once share one transfer
// and its outcome, unless a write (any other method, of any layer) started between the two.

#include <memory>
#include <optional>
#include <string>

#include "appframework/Message.h"
#include "platform/base/Value.h"
#include "platform/dispatch/TimerHandle.h"
#include "platform/net/URLRequest.h"

namespace appfw {

class Routine : public Message {
 public:
  Routine(std::string messageName, const std::shared_ptr<MessageResponder>& responder);
  ~Routine() override;

  const std::string& method() const { return method_; }
  void setMethod(std::string method) { method_ = std::move(method); }
  // The full address (with any query of its own).
  const std::string& url() const { return url_; }
  void setUrl(std::string url) { url_ = std::move(url); }
  // Dictionaries of text keys; values are sent as their text.
  plat::Value& params() { return params_; }
  const plat::Value& params() const { return params_; }
  plat::Value& headers() { return headers_; }
  const plat::Value& headers() const { return headers_; }
  void setBody(plat::Data body, std::string contentType = "");
  void clearBody();
  bool hasBody() const { return body_.has_value(); }

  // The method the transport sends for a method text.
  static std::string transportMethod(const std::string& method);
  // How many transfers are on the network now (merged GETs count once).
  static std::size_t transfersInFlight();
  // The address with the GET query, as the transport sends it.
  std::string requestURL() const;
  // The request the sending pass sends (before willStartTransfer).
  plat::URLRequest buildRequest() const;

  int statusCode() const { return statusCode_; }
  // The request as it was handed to the transport.
  const std::optional<plat::URLRequest>& sentRequest() const { return sent_; }

 protected:
  void runPass(MessageState state) override;
  // The last look at the request before it goes out (signing what is really sent).
  virtual void willStartTransfer(plat::URLRequest& /*request*/) {}

 private:
  friend struct RoutineTransfers;
  void deliver(const plat::Data& body, int status, const plat::Error& error);
  void startTransfer();
  void stopTransfer();
  void timedOut();

  std::string method_ = "POST";
  std::string url_;
  plat::Value params_ = plat::Value::dictionary();
  plat::Value headers_ = plat::Value::dictionary();
  std::optional<plat::Data> body_;
  std::string bodyContentType_;
  std::optional<plat::URLRequest> sent_;
  std::string transferKey_;
  int statusCode_ = 0;
  plat::TimerHandle timeout_;
};

}  // namespace appfw
