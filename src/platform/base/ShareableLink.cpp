#include "platform/base/ShareableLink.h"

#include "platform/base/CredentialNames.h"
#include "platform/base/Text.h"

namespace plat {
namespace {

// Form items ("a=1&b=2") without those named as a credential, the rest as written.
std::string withoutCredentialItems(std::string_view items) {
  std::string kept;
  while (true) {
    const auto amp = items.find('&');
    const std::string_view item = items.substr(0, amp);
    if (!item.empty() && !isCredentialItem(item)) {
      if (!kept.empty()) kept += '&';
      kept.append(item);
    }
    if (amp == std::string_view::npos) break;
    items.remove_prefix(amp + 1);
  }
  return kept;
}

// Appends `separator` and the items kept, when any is.
void appendKept(std::string& shared, char separator, std::string_view items) {
  const std::string kept = withoutCredentialItems(items);
  if (!kept.empty()) shared.append(1, separator).append(kept);
}

}  // namespace

std::string shareableLink(std::string_view link) {
  std::string_view rest = link;
  std::string shared;
  // The user-info of "scheme://user:password@host" goes: it is a password in the address. A mail
  // address's "@" names its recipient.
  if (const auto scheme = rest.find("://"); scheme != std::string_view::npos) {
    const bool mail = text::equalsIgnoringCase(rest.substr(0, scheme), "mailto");
    shared.append(rest.substr(0, scheme + 3));
    rest.remove_prefix(scheme + 3);
    const auto authorityEnd = rest.find_first_of("/?#");
    const auto at = rest.substr(0, authorityEnd).rfind('@');
    if (at != std::string_view::npos && !mail) rest.remove_prefix(at + 1);
  }
  const auto hash = rest.find('#');
  const std::string_view fragment =
      hash == std::string_view::npos ? std::string_view() : rest.substr(hash + 1);
  rest = rest.substr(0, hash);
  const auto question = rest.find('?');
  shared.append(rest.substr(0, question));
  if (question != std::string_view::npos) appendKept(shared, '?', rest.substr(question + 1));
  if (hash == std::string_view::npos) return shared;
  // A page's route keeps its query after the fragment's "?", and a sign-in may answer with its
  // token as the whole fragment: both are read as a query is.
  if (const auto routeQuery = fragment.find('?'); routeQuery != std::string_view::npos) {
    shared.append("#").append(fragment.substr(0, routeQuery));
    appendKept(shared, '?', fragment.substr(routeQuery + 1));
  } else if (fragment.find('=') != std::string_view::npos) {
    appendKept(shared, '#', fragment);
  } else {
    shared.append("#").append(fragment);
  }
  return shared;
}

}  // namespace plat
