/*
 * Turns a page address into the one to load. Private query parameters are cut out first, then the
 * two pseudo-hosts are mapped to folders on disk, and a path that leaves its folder is refused.
 */
#include "web/component/KQPWebComponentUtils.h"

#include <vector>

#include "foundation/ZXUBundlePaths.h"
#include "foundation/categories/ZXUStringHelper.h"
#include "platform/files/Bundle.h"
#include "platform/files/FileNames.h"

namespace {

constexpr const char* kBundlePrefix = "http://bundle";
constexpr const char* kLocalPrefix = "http://local";

bool startsWith(const std::string& text, const std::string& prefix) {
  // Searching backwards from position 0 can match only at the very start.
  return text.rfind(prefix, 0) == 0;
}

// A parameter the page must not see: a name of "_oqx" and at least one more character.
bool isOqxParameter(const std::string& piece) {
  const auto equals = piece.find('=');
  if (equals == std::string::npos) return false;
  const std::string name = piece.substr(0, equals);
  // The name must be longer than the prefix: "_oqx=1" stays, "_oqxa=1" goes.
  return name.size() > 4 && startsWith(name, "_oqx");
}

std::string removeOqxParameters(const std::string& url) {
  const auto question = url.find('?');
  if (question == std::string::npos) return url;
  const auto hash = url.find('#', question);
  const std::string query =
      url.substr(question + 1, hash == std::string::npos ? std::string::npos : hash - question - 1);
  const std::string fragment = hash == std::string::npos ? "" : url.substr(hash);
  std::string kept;
  std::size_t start = 0;
  while (start <= query.size()) {
    const auto amp = query.find('&', start);
    const std::string piece = query.substr(start, amp == std::string::npos ? std::string::npos : amp - start);
    if (!piece.empty() && !isOqxParameter(piece)) kept += (kept.empty() ? "" : "&") + piece;
    if (amp == std::string::npos) break;
    start = amp + 1;
  }
  return url.substr(0, question) + (kept.empty() ? "" : "?" + kept) + fragment;
}

}  // namespace

std::optional<std::string> KQPWebComponentUtils::getWebURL(const std::string& url) {
  if (zxu_stringIsEmpty(url)) return std::nullopt;
  std::string cleaned = removeOqxParameters(url);
  for (const auto& [prefix, folder] : std::vector<std::pair<std::string, std::string>>{
           {kBundlePrefix, getMainBundlePath()}, {kLocalPrefix, getDownloadPath()}}) {
    // The prefix is tested on the original address but cut from the cleaned one, which works
    // because cleaning changes nothing before the "?".
    if (!startsWith(url, prefix)) continue;
    const std::string rest = cleaned.substr(prefix.size());
    if (!rest.empty() && rest[0] != '/' && rest[0] != '?' && rest[0] != '#') break;  // another host
    // The folder check below gets the text undecoded, so an encoded dot is refused here, wherever
    // it stands in the rest.
    if (rest.find("%2e") != std::string::npos || rest.find("%2E") != std::string::npos) return std::nullopt;
    // Judged by the file it resolves to, so neither ".." nor a link in the folder leads out of it.
    if (!plat::isInsideFolder(folder + rest.substr(0, rest.find_first_of("?#")), folder, true))
      return std::nullopt;
    // The query and fragment were left out of the folder check but go back onto the result.
    return folder + rest;
  }
  return cleaned;
}

std::string KQPWebComponentUtils::getMainBundlePath() {
  return plat::Bundle::main().bundlePath();
}

std::string KQPWebComponentUtils::getDownloadPath() {
  return zxu_documentsDirectory();
}
