#pragma once
// One queued server call: its parameters and headers (`request`), response class name, method,
// base address, path and JSON body text, each optional. Nothing else of the call is kept: not its
// responder, state, error or answer.
//
// The record holds its own copy of the call's maps, so a caller that adds parameters to its
// routine later does not change what was queued. Credentials are never part of it: the headers
// "Authorization" and "Cookie" and every header whose name ends in "token" (any case) are left
// out; a replayed call is signed again when it is sent.
//
// Two fields are the queue's own: `account`, the person who was studying (the user-centre uid of
// the user signed in then; "" while that is not known: nobody was signed in, or the session's
// user was not read yet; absent in a record kept before it was noted), for the record is sent
// only under that person's session; and `recordKey`, a random key made once per call and sent as
// kRecordKeyHeader with the call itself and with every replay of its record, by which the service
// keeps it once however often it arrives (a call the service took whose answer was lost is kept
// and goes again; so does a call on the wire when the app stopped).

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "appframework/ActiveObject.h"
#include "elearning/shell/core/ApiRoutine.h"
#include "elearning/shell/core/RequestActiveObject.h"

class OfflineDataObject : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  static constexpr const char* kRecordKeyHeader = "Idempotency-Key";
  // Sent with every replay of a record: what it reports was counted as credited on the device
  // when it was kept, so the service counts it for what it says, not as a report just read.
  static constexpr const char* kKeptRecordHeader = "X-Kept-Record";

  // Gives a call the queue may keep its record key before it is first sent (kept when it has one):
  // the service then counts the call and every replay of its record as one.
  static void giveRecordKey(::ApiRoutine& routine);
  // A record of the routine's call, saved by `account`, under the key the call was sent with (a
  // new one when it carried none).
  static std::shared_ptr<OfflineDataObject> offlineDataObjectWithApiRoutine(const ::ApiRoutine& routine,
                                                                            const std::string& account);
  // A record read back from its stored JSON object; none for anything but an object. A missing
  // request or map comes back empty, a missing key is made.
  static std::shared_ptr<OfflineDataObject> fromStored(const plat::Value& object);
  // Whether a header is a credential that a record never keeps.
  static bool isWithheldHeader(std::string_view name);
  // The address with the value of every query parameter named as a credential (as a withheld
  // header is) left empty: a record keeps no token on the disk.
  static std::string withoutCredentialValues(const std::string& url);
  // The record's address as the session sending it asks: its access-token parameter carries the
  // e-learning token of whoever is signed in now (the queue sends a record only in its owner's
  // session), empty when there is none; any other credential parameter stays empty.
  std::optional<std::string> sendingUrl() const;

  // A new routine (no responder yet) with the routine's defaults, then the record's request (a
  // copy: sending writes headers into it) with the record's key, base address, path, method, body
  // text (an empty text counts as none) and response class name.
  std::shared_ptr<::ApiRoutine> getApiRoute() const;

  std::shared_ptr<RequestActiveObject> request() const { return value("request").as<RequestActiveObject>(); }
  std::optional<std::string> resClassName() const { return text("resClassName"); }
  std::optional<std::string> requestMode() const { return text("requestMode"); }
  std::optional<std::string> httpBaseUrl() const { return text("httpBaseUrl"); }
  std::optional<std::string> requestUrl() const { return text("requestUrl"); }
  std::optional<std::string> postBodyString() const { return text("postBodyString"); }
  std::optional<std::string> account() const { return text("account"); }
  void setAccount(const std::string& account) { setText("account", account); }
  std::optional<std::string> recordKey() const { return text("recordKey"); }

 private:
  static std::string newRecordKey();
  std::optional<std::string> text(std::string_view field) const;
  void setText(const std::string& field, const std::optional<std::string>& text);
  static std::shared_ptr<RequestActiveObject> copyWithoutCredentials(const plat::Value& params,
                                                                     const plat::Value& headers);
  static std::shared_ptr<RequestActiveObject> copyWithoutCredentials(const RequestActiveObject* request);
};
