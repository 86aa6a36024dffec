#include "im/ui/addressbook/SearchTextRules.h"

#include <algorithm>

#include "platform/base/Text.h"
#include "platform/ui/Control.h"

bool acceptSearchTextChange(plat::TextField& field, plat::Range range, const std::string& replacement) {
  if (replacement.find(' ') == std::string::npos) return true;
  std::string stripped = replacement;
  std::erase(stripped, ' ');
  field.setText(plat::replaceRange(field.text(), range, stripped));
  field.setSelectedRange({range.location + plat::text::utf16Length(stripped), 0});
  // Written in code, the text tells no one by itself: let the search hear it as typed.
  field.sendActionsForControlEvents(plat::kEditingChanged);
  return false;
}
