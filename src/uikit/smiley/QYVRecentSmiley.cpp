/*
 * Converts a recent entry to its stored dictionary and back; both directions use the same three
 * keys and must change together.
 */
#include "uikit/smiley/QYVRecentSmiley.h"

namespace {
std::string text(const plat::Value& value) {
  const auto* s = value.asString();
  return s ? *s : std::string();
}
}  // namespace

plat::Value QYVRecentSmiley::toValue() const {
  return plat::Value::dictionary({{"smileyId", smileyId}, {"emoji", emoji}, {"smileyType", smileyType}});
}

QYVRecentSmiley QYVRecentSmiley::fromValue(const plat::Value& value) {
  return {text(value["smileyId"]), text(value["emoji"]), text(value["smileyType"])};
}
