/*
 * Maps a tab entry to and from JSON through one field table, which also drives the comparison.
 * "page" and "param" go through their setters, so reading an entry also builds its parsed address;
 * the other keys are written straight to their members.
 */
#include "components/main/KQPTabItemInfo.h"

#include "container/KQPPageUri.h"

namespace {

// "_stick": a text is YES unless it is exactly "false"; any other value by its Boolean value.
struct StickKind {
  const char* read(const plat::Value& member, bool& out) const {
    // The comparison is case-sensitive: the text "false" gives false, while "FALSE", "0" and an
    // empty text all give true.
    out = member.isString() ? member.stringValue() != "false" : member.boolValue();
    return nullptr;
  }
  plat::Value write(bool value) const { return value; }
};

// "param": an object, anything else is read as none.
struct ParamKind {
  const char* read(const plat::Value& member, plat::Value& out) const {
    out = member.isDictionary() ? member : plat::Value::dictionary();
    return nullptr;
  }
  plat::Value write(const plat::Value& value) const { return value; }
};

}  // namespace

const ZXUFieldTable<KQPTabItemInfo>& KQPTabItemInfo::fields() {
  using T = KQPTabItemInfo;
  // Built once, at the first call; the language makes that initialisation thread-safe.
  static const auto table =
      ZXUFieldTable<T>("KQPTabItemInfo")
          .field("text", &T::showName)
          .field("image", &T::normalIconPath)
          .field("image_selected", &T::hightlightIconPath)
          .property<std::string>("page", &T::page, &T::setPage)
          .property<plat::Value>("param", &T::parameters, &T::setParameters, ParamKind{})
          .field("_stick", &T::stick, StickKind{});
  return table;
}

std::optional<KQPTabItemInfo> KQPTabItemInfo::fromJSON(const plat::Value& json) {
  if (!json.isDictionary()) return std::nullopt;
  return fields().fromJSON(json);
}

plat::Value KQPTabItemInfo::toJSON() const {
  return fields().write(*this);
}

bool operator==(const KQPTabItemInfo& a, const KQPTabItemInfo& b) {
  // isNew is not in the field table, so it has to be compared separately.
  return KQPTabItemInfo::fields().equal(a, b) && a.isNew == b.isNew;
}

void KQPTabItemInfo::setPage(std::string page) {
  // The same text is parsed again while there is no address, which covers a new entry given an
  // empty page and a page that gave no address before.
  if (page == page_ && currentURL_) return;
  page_ = std::move(page);
  rebuildURL();
}

void KQPTabItemInfo::setParameters(plat::Value parameters) {
  parameters_ = parameters.isDictionary() ? std::move(parameters) : plat::Value::dictionary();
  // Without an address there is nothing to update; parameters set first are picked up when setPage
  // builds it. The two setters can therefore run in either order.
  if (currentURL_) rebuildURL();
}

void KQPTabItemInfo::rebuildURL() {
  // Starts from the page text each time, so parameters merged in earlier do not linger after they
  // are replaced. With no parameters the address keeps just its own query.
  currentURL_ = KQPPageUri::pageURIWithURL(page_);
  if (!currentURL_ || parameters_.dictionaryItems().empty()) return;
  // The address's own query wins over "param" on equal keys.
  auto merged = parameters_;
  // With "param" {a: 1, b: 2} and a query of a=9, the result is {a: 9, b: 2}.
  const auto query = currentURL_->getParam();
  for (const auto& [key, value] : query.dictionaryItems())
    merged.set(key, value);
  currentURL_->setParam(merged);
}
