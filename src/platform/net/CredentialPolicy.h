#pragma once
// The one rule for where a credential may go: the MAC "Authorization" header, the organisation
// header, a token or a session in a request or its body, and a password in any form (a digest
// replays as well as the password), an SMS code or a refresh token in a request's body or address.
//
// A credential goes only to a configured service host, and only over https. A request that carries
// one is marked so once where the credential is put in (URLRequest::credentialHosts); the loading
// system then checks every hop of it, so no caller repeats the check beside its own address. A
// request of the app that is not marked is still known by what it carries (carriesCredential): it
// goes only over an acceptable transport, and a redirect elsewhere drops every credential header
// and is refused while its body holds one (a 307 or 308 keeps the body). Plain http is
// accepted for a loopback host (127.0.0.0/8, ::1, "localhost") while plain loopback is allowed:
// the tests and the development servers run on 127.0.0.1 without TLS. The allowance starts from
// the environment variable CAMPUS_ALLOW_PLAIN_LOOPBACK ("1" allows) and is off otherwise.

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Error.h"

namespace plat {

struct URLRequest;

class CredentialPolicy {
 public:
  // True when `url` may carry a credential: it is bound for one of `serviceHosts` and its
  // transport is acceptable. An entry is a host name (any port) or an address (its host and
  // port); hosts compare without case.
  static bool mayCarryCredentials(std::string_view url, const std::vector<std::string>& serviceHosts);
  // The check before a request that carries a credential in its body or address: true when `url`
  // may carry it (as mayCarryCredentials). Otherwise false with `error` set to the refusal (URL
  // loading domain, kURLErrorSecureConnectionRequired, naming the address's origin only: its path
  // may hold the credential), and the caller sends nothing.
  static bool permitsCredentialSend(std::string_view url, const std::vector<std::string>& serviceHosts,
                                    Error* error);
  // The check the loading system makes before every hop of a request: for a request marked as
  // carrying a credential (URLRequest::credentialHosts), as permitsCredentialSend for the host the
  // request is sent to (its "Host" field when it names one). A request not marked that carries
  // one (carriesCredential, its address included) must have an acceptable transport. A web page's
  // own requests (mainDocumentURL set) carry the page's fields, not the app's: they pass.
  static bool permitsRequest(const URLRequest& request, Error* error);
  // Whether the request carries a credential by the one list of credential names
  // (plat::isCredentialName): a header, a field of its body (a form, JSON members at any depth,
  // the parts of a multipart form) and, with `inAddress`, an item of its address's query.
  static bool carriesCredential(const URLRequest& request, bool inAddress = true);
  // A link as it may leave the app (copied, shared, opened in another app): without the
  // user-info of its address and without every item named as a credential
  // (plat::isCredentialName), in its query and in its fragment alike (the query of a page's route,
  // "#/x?token=...", and a fragment of items, "#access_token=..."), the rest as written. What a
  // page signs its own address with stays on the page; a link pasted elsewhere hands no one a way
  // in on the user's behalf. The platform's exits apply it themselves (the pasteboard's address,
  // opening an address in another app, the share and compose sheets).
  static std::string shareableLink(std::string_view link);
  // True for https, and for http to a loopback host while plain loopback is allowed.
  static bool isAcceptableTransport(std::string_view url);
  static bool isLoopbackHost(std::string_view host);

  static bool allowsPlainLoopback();
  static void setAllowsPlainLoopback(bool allowed);
};

}  // namespace plat
