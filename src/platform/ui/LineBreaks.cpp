#include "platform/ui/LineBreaks.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <memory>

namespace plat {

std::vector<bool> lineBreakOpportunities(std::u16string_view text) {
  std::vector<bool> out(text.size() + 1, false);
  out.front() = true;
  out.back() = true;
  if (text.empty()) return out;
  UErrorCode status = U_ZERO_ERROR;
  // One iterator per thread: making one loads the rules, which is slow next to using one.
  thread_local std::unique_ptr<icu::BreakIterator> iterator(
      icu::BreakIterator::createLineInstance(icu::Locale::getRoot(), status));
  if (!iterator || U_FAILURE(status)) return out;
  const icu::UnicodeString units(false, text.data(), static_cast<int32_t>(text.size()));
  iterator->setText(units);
  for (int32_t at = iterator->first(); at != icu::BreakIterator::DONE; at = iterator->next())
    if (at >= 0 && static_cast<std::size_t>(at) <= text.size()) out[static_cast<std::size_t>(at)] = true;
  return out;
}

}  // namespace plat
