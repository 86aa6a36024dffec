// Message text as a peer sent it: the smiley codec both ways, the split into text and face
// elements, link, phone and service-number detection, and layout with a line limit.
#include <cstddef>
#include <cstdint>
#include <string>

#include "uikit/richtext/QYVDocument.h"
#include "uikit/richtext/QYVRichTextCodec.h"
#include "uikit/smiley/QYVSmileyManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  (void)QYVSmileyManager::encodeRichText(text);
  (void)QYVSmileyManager::decodeRichText(text);
  const auto elements = QYVRichTextCodec::separateRichText(text, {"[", "a.b"});
  if (!elements) return 0;
  auto document = std::make_shared<QYVDocument>();
  document->childElements = *elements;
  document->builder = std::make_shared<QYVAttributedStringBuilder>(document, plat::Size{120, 5000});
  document->numberOfLines = 3;
  document->build();
  (void)document->size();
  return 0;
}
