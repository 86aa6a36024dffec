/*
 * Trims text, tests it for blankness and builds component ids from two trimmed parts.
 */
#include "container/KQPProtocolUtils.h"

namespace {

bool isBlank(unsigned char c) {
  // Only ASCII white space counts; a UTF-8 no-break space stays in the text.
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

}  // namespace

std::string kqpTrim(std::string_view text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && isBlank(static_cast<unsigned char>(text[begin])))
    ++begin;
  while (end > begin && isBlank(static_cast<unsigned char>(text[end - 1])))
    --end;
  return std::string(text.substr(begin, end - begin));
}

bool kqpStringIsEmpty(const plat::Value& value) {
  const std::string* text = value.asString();
  return !text || kqpTrim(*text).empty();
}

std::optional<std::string> KQPProtocolUtils::getComId(const plat::Value& nameSpace, const plat::Value& name) {
  // This check also guards the asString() dereferences below. " a.b " and "c\n" give "a.b.c".
  if (kqpStringIsEmpty(nameSpace) || kqpStringIsEmpty(name)) return std::nullopt;
  return kqpTrim(*nameSpace.asString()) + "." + kqpTrim(*name.asString());
}
