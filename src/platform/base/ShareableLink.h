#pragma once
// The one rule for an address that leaves the app, copied, shared or opened in another app: it
// goes without what signs someone in. The platform's exits apply it themselves (the pasteboard's
// address, opening an address in another app, the share and compose sheets), so no caller can
// hand a signed address out beside it.

#include <string>
#include <string_view>

namespace plat {

// The link without the user-info of its address (with its scheme or without one:
// "//user:password@host", a backslash read as the slash a browser takes it for) and without every
// item named as a credential (isCredentialItem), in its path's parameters ("/app;jsessionid=..."),
// its query and its fragment alike: the query of a page's route after the fragment's "?"
// ("#/x?token=..."), and a fragment of items ("#access_token=..."), whose items end at each "&"
// and at each "?" wherever it stands; a query's items end at each "&" and ";" alike. The rest as
// written. A value that is itself an address ("?next=/x?token=...", "?next=//user:pw@host/x"),
// plain or escaped once or more ("%2Fx%3Ftoken%3D..."), is read by the same rule, four levels
// deep at most: an item whose value is nested deeper goes whole. A plain anchor ("#top") stays. Text that is
// no address loses only what would read as its query's credentials.
std::string shareableLink(std::string_view link);

}  // namespace plat
