#pragma once
// Which long-press menu items a message offers, by class, status, sender and the components the
// app carries. Worked out afresh on every ask: the recall window closes by itself 300 seconds
// after the message's time on the server clock.

#include <cstdint>

#include "im/sdk/conversation/IMSMessage.h"

enum IMSMessageMenuType : std::uint64_t {
  IMSMessageMenuTypeNone = 0x2,  // nothing is offered; adds no item
  IMSMessageMenuTypeCopy = 0x4,
  IMSMessageMenuTypeCopyText = 0x8,
  IMSMessageMenuTypeForward = 0x10,
  IMSMessageMenuTypeDelete = 0x20,
  IMSMessageMenuTypeErpTask = 0x40,
  IMSMessageMenuTypeSaveToNetDisk = 0x80,
  IMSMessageMenuTypeRecall = 0x100,
  IMSMessageMenuTypeCollection = 0x200,
};

// -[IMSMessage(Cell) getMenuTypeMask]
std::uint64_t getMenuTypeMask(const IMSMessage& message);
