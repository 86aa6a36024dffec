/*
 * Sorts a scanned text into a kind and an identifier in narrowing steps: no http(s) scheme means
 * text, no short-link prefix means web address, and then the path after the prefix picks the kind.
 * The prefix is built from the component's host property on each parse, so a changed host takes
 * effect with the next model.
 */
#include "im/ui/component/IMEQRCodeModel.h"

#include <regex>

#include "container/KQPWendel.h"
#include "im/ui/component/IMSComponent.h"

namespace {

std::string trimmed(const std::string& text) {
  const char* blanks = " \t\n\r\v\f";
  const auto first = text.find_first_not_of(blanks);
  if (first == std::string::npos) return {};
  // Cannot fail, since a non-blank character was found above. For "  ab " first is 2 and last is
  // 3, giving a length of 2.
  const auto last = text.find_last_not_of(blanks);
  return text.substr(first, last - first + 1);
}

}  // namespace

IMEQRCodeModel::IMEQRCodeModel(const std::string& urlString) {
  parseUrl(urlString);
}

std::optional<std::string> IMEQRCodeModel::separateBaseString(const std::string& text,
                                                              const std::string& separator) {
  if (separator.empty()) return std::nullopt;
  const auto first = text.find(separator);
  if (first == std::string::npos) return std::nullopt;
  const auto rest = first + separator.size();
  // A second occurrence would make three pieces: "a/b" split at "/" gives "b", while "a/b/c" gives
  // nothing.
  if (text.find(separator, rest) != std::string::npos) return std::nullopt;
  return text.substr(rest);
}

std::string IMEQRCodeModel::shortLinkHost() {
  const auto component = KQPWendel::instance()->getComponent(IMSComponent::kComponentId);
  if (component) {
    const auto host = component->getProperty(kShortLinkHostProperty);
    if (const auto* text = host.asString(); text && !text->empty()) return *text;
  }
  return kDefaultHost;
}

std::string IMEQRCodeModel::shortLinkPrefix() {
  return "http://" + shortLinkHost() + "/s/";
}

void IMEQRCodeModel::parseUrl(const std::string& urlString) {
  const std::string text = trimmed(urlString);
  static const std::regex scheme("^http(s)?://", std::regex::icase);
  if (!std::regex_search(text, scheme)) {
    type_ = kText;
    return;
  }
  const std::string prefix = shortLinkPrefix();
  // The scheme test ignores case, but this comparison is exact, so an https link to the same host
  // counts as a web address.
  if (text.rfind(prefix, 0) != 0) {
    type_ = kWebAddress;
    return;
  }
  const auto rest = separateBaseString(text, prefix);
  struct Path {
    const char* path;
    Kind kind;
  };
  static constexpr Path kPaths[] = {{"friend/", kPerson}, {"group/", kGroup}, {"official/", kOfficialAccount},
                                    {"login/", kLogin},   {"file/", kFile},   {"account/ ", kAccount}};
  if (rest) {
    for (const auto& [path, kind] : kPaths) {
      // The path must open the rest. With "group/42" the kind is kGroup and the identifier "42";
      // "group/" alone gives an empty identifier.
      if (rest->rfind(path, 0) != 0) continue;
      type_ = kind;
      id_ = separateBaseString(*rest, path);
      return;
    }
  }
  // Also reached when the prefix occurs twice in the text, because then `rest` holds nothing.
  type_ = kUnknownShortLink;
  id_ = std::string();
}
