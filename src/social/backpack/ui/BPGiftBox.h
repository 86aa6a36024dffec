#pragma once
// One row of the gift box: the received-item record, its item type and sending business system,
// the wish as rich-text elements, the moment the row was made (the reference of its relative
// time) and the playable file of its voice message.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "social/backpack/sdk/BackpackModels.h"

class QYVDocument;

struct BPGiftBox {
  BPAddItemLog addItemlog;
  std::shared_ptr<BPItemType> bpItemType;
  std::shared_ptr<BPBusinessSystem> sourceSystem;
  std::shared_ptr<QYVDocument> document;
  std::uint64_t servertime = 0;  // milliseconds since 1970
  // Nothing without a voice message, and for a voice id that is not one plain file name.
  std::optional<std::string> voiceFilePath;

  // servertime from the clock now; the voice path from the record's voice id.
  static std::shared_ptr<BPGiftBox> instanceFromBPAddItemLog(const BPAddItemLog& log);
};
