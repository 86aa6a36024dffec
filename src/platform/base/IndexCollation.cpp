/*
 * Files a text under one of 27 index sections and decides which of two texts sorts first. The
 * section comes from transliterating the text to ASCII Latin and reading its first letter, while
 * sorting hands the original texts to an ICU collator. Section numbers are positions in the title
 * list, which the constructor fills once.
 */
#include "platform/base/IndexCollation.h"

#include <unicode/coll.h>
#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <memory>
#include <mutex>

#include "platform/app/Device.h"

namespace plat {

namespace {

// The transliterator is made on first use and shared under the mutex. If ICU cannot make it, the
// text comes back without transliteration and the next call tries again.
std::string latinOf(const std::string& text) {
  static std::mutex mutex;
  static std::unique_ptr<icu::Transliterator> toLatin;
  std::lock_guard lock(mutex);
  if (!toLatin) {
    UErrorCode status = U_ZERO_ERROR;
    toLatin.reset(icu::Transliterator::createInstance("Any-Latin; Latin-ASCII", UTRANS_FORWARD, status));
    if (U_FAILURE(status)) toLatin.reset();
  }
  icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(text);
  if (toLatin) toLatin->transliterate(unicode);
  std::string out;
  unicode.toUTF8String(out);
  return out;
}

}  // namespace

const IndexCollation& IndexCollation::current() {
  static const IndexCollation collation;
  return collation;
}

IndexCollation::IndexCollation() {
  for (char c = 'A'; c <= 'Z'; ++c)
    titles_.emplace_back(1, c);
  titles_.emplace_back("#");
}

std::size_t IndexCollation::sectionForString(const std::string& text) const {
  const std::string latin = latinOf(text);
  // The first character that is not a space or tab decides: " bob" gives 1, "7up" gives 26, the
  // last section.
  for (const char c : latin) {
    if (c == ' ' || c == '\t') continue;
    if (c >= 'A' && c <= 'Z') return static_cast<std::size_t>(c - 'A');
    if (c >= 'a' && c <= 'z') return static_cast<std::size_t>(c - 'a');
    break;
  }
  return titles_.size() - 1;
}

bool IndexCollation::less(const std::string& a, const std::string& b) const {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(
      icu::Locale(Device::current(&plat::DeviceFacts::localeIdentifier).c_str()), status));
  // Without a collator the order falls back to comparing bytes.
  if (U_FAILURE(status) || !collator) return a < b;
  return collator->compareUTF8(a, b, status) == UCOL_LESS;
}

}  // namespace plat
