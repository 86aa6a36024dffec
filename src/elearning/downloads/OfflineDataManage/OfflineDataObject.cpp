/*
 * Turns a server call into a record that can be stored, and a stored record back into a call that
 * can be sent. A routine gets its key from giveRecordKey, offlineDataObjectWithApiRoutine copies
 * the call into named fields, fromStored rebuilds those fields from JSON, and getApiRoute makes a
 * fresh routine from them. Both ways into a record drop withheld headers and empty the credential
 * values in the address; sendingUrl fills in the current access token as the call is rebuilt. The
 * record key stays the same throughout, so a call and its replays can be matched.
 */
#include "elearning/downloads/OfflineDataManage/OfflineDataObject.h"

#include <uuid/uuid.h>

#include <algorithm>
#include <functional>

#include "elearning/account/sdk/OZBSDK.h"
#include "platform/base/Text.h"
#include "platform/net/URLEncoding.h"

const appfw::ActiveClass& OfflineDataObject::activeClass() {
  // Built once, on the first call. The names are the same strings that text, setText and value()
  // use below and that fromStored looks up in the stored JSON, so a rename must be made in all of
  // these places and would leave records already stored under the old name.
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<OfflineDataObject>(
      "OfflineDataObject", &ActiveObject::activeClass(),
      {{"request", appfw::PropertyKind::Object, "RequestActiveObject"},
       {"resClassName", appfw::PropertyKind::Text},
       {"requestMode", appfw::PropertyKind::Text},
       {"httpBaseUrl", appfw::PropertyKind::Text},
       {"requestUrl", appfw::PropertyKind::Text},
       {"postBodyString", appfw::PropertyKind::Text},
       {"account", appfw::PropertyKind::Text},
       {"recordKey", appfw::PropertyKind::Text}});
  return cls;
}

std::string OfflineDataObject::newRecordKey() {
  uuid_t uuid;
  uuid_generate_random(uuid);
  // Room for the 36 characters of a UUID's text and the zero byte that uuid_unparse_lower writes
  // after them.
  char text[37];
  uuid_unparse_lower(uuid, text);
  return text;
}

bool OfflineDataObject::isWithheldHeader(std::string_view name) {
  const std::string folded = plat::text::lowercase(name);
  constexpr std::string_view kToken = "token";
  // The first two names must match whole, the last rule is a suffix: "X-Access-Token" is withheld,
  // "Token-Id" is not. The size test has to come before compare, because for a name shorter than
  // five characters the subtraction would wrap round and compare would throw.
  return folded == "authorization" || folded == "cookie" ||
         (folded.size() >= kToken.size() &&
          folded.compare(folded.size() - kToken.size(), kToken.size(), kToken) == 0);
}

namespace {

// The address with each credential parameter's value made by `value` from its name.
std::string withCredentialValues(const std::string& url,
                                 const std::function<std::string(const std::string&)>& value) {
  const auto query = url.find('?');
  if (query == std::string::npos) return url;
  std::string out = url.substr(0, query + 1);
  std::size_t start = query + 1;
  // With "/a?accessToken=abc&x=1" and an empty value this gives "/a?accessToken=&x=1". The bound
  // is <= so that an empty last item is visited too: "?a=1&" keeps its closing "&".
  while (start <= url.size()) {
    const auto end = std::min(url.find('&', start), url.size());
    const std::string item = url.substr(start, end - start);
    const auto equals = item.find('=');
    const std::string name = item.substr(0, equals);
    if (start > query + 1) out += '&';
    // Query names are judged by the same rule as header names. An item without "=" has no value to
    // replace and is copied as it stands, as are items with other names, so their order and
    // spelling survive.
    out += equals != std::string::npos && OfflineDataObject::isWithheldHeader(name) ? name + "=" + value(name)
                                                                                    : item;
    start = end + 1;
  }
  return out;
}

// Narrower than isWithheldHeader: "refresh_token" is withheld there but does not match here, so
// sendingUrl leaves its value empty.
bool namesAccessToken(const std::string& name) {
  const std::string folded = plat::text::lowercase(name);
  return folded == "accesstoken" || folded == "access_token";
}

}  // namespace

std::string OfflineDataObject::withoutCredentialValues(const std::string& url) {
  return withCredentialValues(url, [](const std::string&) { return std::string(); });
}

std::optional<std::string> OfflineDataObject::sendingUrl() const {
  const auto url = requestUrl();
  if (!url) return std::nullopt;
  // Read at each call and not stored, so a replay carries the token of the session that is current
  // when the routine is built.
  const auto token = OZBSDK::accessToken();
  // Escaped because it is pasted into the query as text; a raw "&" in it would end the parameter
  // early.
  const std::string access = token ? plat::percentEscapeQueryValue(*token) : std::string();
  // Only the access token is the sender's to give; any other secret stays out.
  return withCredentialValues(
      *url, [&](const std::string& name) { return namesAccessToken(name) ? access : std::string(); });
}

std::shared_ptr<RequestActiveObject> OfflineDataObject::copyWithoutCredentials(const plat::Value& params,
                                                                               const plat::Value& headers) {
  auto copy = std::make_shared<RequestActiveObject>();
  if (params.isDictionary()) copy->setValue("dictParam", params);
  plat::Value kept = plat::Value::dictionary();
  for (const auto& [name, value] : headers.dictionaryItems())
    if (!isWithheldHeader(name)) kept[name] = value;
  copy->setValue("dictHeader", std::move(kept));
  return copy;
}

std::shared_ptr<RequestActiveObject> OfflineDataObject::copyWithoutCredentials(
    const RequestActiveObject* request) {
  // A missing request becomes an empty one, so a record always has a request and getApiRoute has
  // an object to add its headers to.
  if (!request) return std::make_shared<RequestActiveObject>();
  return copyWithoutCredentials(request->dictParam(), request->dictHeader());
}

std::optional<std::string> OfflineDataObject::text(std::string_view field) const {
  if (const auto* text = value(field).asString()) return *text;
  return std::nullopt;
}

void OfflineDataObject::setText(const std::string& field, const std::optional<std::string>& text) {
  // A missing text is written as a default Value and not as "", which keeps "absent" apart from
  // "empty"; for `account` the two mean different things.
  setValue(field, text ? plat::Value(*text) : plat::Value());
}

namespace {

// The record key a call was sent with, or "".
std::string sentRecordKey(const ::ApiRoutine& routine) {
  const auto& request = routine.request();
  const std::string* key =
      request ? request->dictHeader()[OfflineDataObject::kRecordKeyHeader].asString() : nullptr;
  return key ? *key : std::string();
}

}  // namespace

void OfflineDataObject::giveRecordKey(::ApiRoutine& routine) {
  // A key already present is left alone, so calling this twice on one routine does not change it.
  // Without a request there is nowhere to put the header and nothing happens.
  if (!routine.request() || !sentRecordKey(routine).empty()) return;
  // addHeader takes the value first and the name second.
  routine.request()->addHeader(newRecordKey(), kRecordKeyHeader);
}

std::shared_ptr<OfflineDataObject> OfflineDataObject::offlineDataObjectWithApiRoutine(
    const ::ApiRoutine& routine, const std::string& account) {
  auto record = std::make_shared<OfflineDataObject>();
  record->setText("account", account);
  // The key must be the one the call went out with, or the service would count the replay as a
  // second call. A new one is made only when the call carried none.
  const std::string sentKey = sentRecordKey(routine);
  record->setText("recordKey", sentKey.empty() ? newRecordKey() : sentKey);
  record->setValue("request", copyWithoutCredentials(routine.request().get()));
  record->setText("resClassName", routine.resClassName());
  record->setText("requestMode", routine.requestMode());
  record->setText("httpBaseUrl", routine.httpBaseUrl());
  record->setText("requestUrl", withoutCredentialValues(routine.requestUrl()));
  record->setText("postBodyString", routine.postBodyString());
  return record;
}

std::shared_ptr<OfflineDataObject> OfflineDataObject::fromStored(const plat::Value& object) {
  auto record = fromDictionaryAs<OfflineDataObject>(object);
  if (!record) return nullptr;
  // Read from the text itself: a lost map comes back empty, and a file edited by hand cannot
  // smuggle a credential into a replayed call.
  const plat::Value& request = object["request"];
  record->setValue("request", copyWithoutCredentials(request["dictParam"], request["dictHeader"]));
  // A record kept by an earlier version may hold its sender's token in its address.
  if (const auto url = record->requestUrl()) record->setText("requestUrl", withoutCredentialValues(*url));
  // A record kept before records had keys gets one now; the queue stores it at once.
  if (!record->recordKey() || record->recordKey()->empty()) record->setText("recordKey", newRecordKey());
  return record;
}

std::shared_ptr<::ApiRoutine> OfflineDataObject::getApiRoute() const {
  auto routine = ::ApiRoutine::create(nullptr);
  // A fresh copy for each routine, so the headers added below and those written while sending do
  // not end up in the record.
  auto sent = copyWithoutCredentials(request().get());
  if (const auto key = recordKey()) sent->addHeader(*key, kRecordKeyHeader);
  sent->addHeader("1", kKeptRecordHeader);
  routine->setRequest(std::move(sent));
  // Each setter runs only when the field is present, so the routine's own default stays for a
  // field the record lacks.
  if (auto base = httpBaseUrl()) routine->setHttpBaseUrl(*base);
  if (auto path = sendingUrl()) routine->setRequestUrl(*path);
  if (auto mode = requestMode()) routine->setRequestMode(*mode);
  if (auto body = postBodyString(); body && !body->empty()) routine->setPostBodyString(*body);
  // Unlike the fields above, this one is passed on even when it is absent.
  routine->setResClassName(resClassName());
  return routine;
}
