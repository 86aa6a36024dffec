#pragma once
// What both document readers take from an opener in another module (the course home): the
// inputs they share by key, and the mini mode by the selector "setMiniShowMode:".

#include <utility>

#include "platform/base/SelectorTable.h"
#include "platform/base/Value.h"
#include "platform/ui/KeyValueObserving.h"

namespace document_reader {

template <class Reader>
void addSharedKeys(plat::KeyTable& keys) {
  keys.add<Reader>(
      "documentTitle", [](const Reader& r) { return plat::Value(r.documentTitle); },
      [](Reader& r, const plat::Value& v) { r.documentTitle = v.stringValue(); });
  for (const auto& [name, field] :
       {std::pair{"courseId", &Reader::courseId}, std::pair{"catalogId", &Reader::catalogId},
        std::pair{"documentId", &Reader::documentId}, std::pair{"targetId", &Reader::targetId}})
    keys.add<Reader>(
        name, [field](const Reader& r) { return plat::Value(static_cast<long long>(r.*field)); },
        [field](Reader& r, const plat::Value& v) { r.*field = v.integerValue(); });
}

template <class Reader>
plat::SelectorTable miniModeSelectors() {
  plat::SelectorTable selectors(nullptr);
  selectors.add("setMiniShowMode:", [](plat::Object& self, const plat::Value&, const plat::Value& param) {
    static_cast<Reader&>(self).setMiniShowMode(param.boolValue());
    return plat::Value();
  });
  return selectors;
}

}  // namespace document_reader
