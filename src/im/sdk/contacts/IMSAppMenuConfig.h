#pragma once
// One server-configured entry of the chat input's more-function panel: its code, the title
// shown under its icon (also the key by which a tapped entry is found), the address it opens and
// the download address of its icon.

#include <optional>
#include <string>

namespace plat {
class Value;
}

struct IMSAppMenuConfig {
  std::string code;
  std::string name;
  std::string url;
  // The content-service download address of the file entry named by the answer's "icon"; empty
  // when the entry names none (such an entry is not shown).
  std::string icon;

  // One element of an answer's "items": "code", "name", "url" and "icon" (a file-entry id).
  // Nothing for anything but a dictionary; a member that is not text counts as absent.
  static std::optional<IMSAppMenuConfig> menuConfigWithDictionary(const plat::Value& dictionary);

  friend bool operator==(const IMSAppMenuConfig&, const IMSAppMenuConfig&) = default;
};
