/*
 * Walks the bracket runs of a message from left to right and emits faces for the codes the smiley
 * manager knows, with the text between them as text elements. Everything before the cursor has
 * already been emitted.
 */
#include "uikit/richtext/QYVRichTextCodec.h"

#include "foundation/categories/ZXUStringHelper.h"
#include "platform/base/Text.h"
#include "platform/ui/RegularExpression.h"
#include "uikit/smiley/QYVSmileyManager.h"

std::optional<std::vector<QYVElementPtr>> QYVRichTextCodec::separateRichText(const std::string& text) {
  return separateRichText(text, {});
}

std::optional<std::vector<QYVElementPtr>> QYVRichTextCodec::separateRichText(
    const std::string& text, const std::vector<std::string>& keywords) {
  if (text.empty()) return std::nullopt;
  // Match ranges count UTF-16 units, so the cutting is done on units and not on the bytes of the
  // text.
  const std::u16string units = plat::text::toUTF16(text);
  const auto manager = QYVSmileyManager::instance();
  std::vector<QYVElementPtr> elements;
  std::size_t cursor = 0;
  const auto appendText = [&](std::size_t from, std::size_t to) {
    elements.push_back(QYVTextElement::elementWithText(
        plat::text::fromUTF16(std::u16string_view(units).substr(from, to - from)), keywords));
  };
  // Text without a bracket holds no smiley run and needs no pattern pass.
  const auto runs = units.find(u'[') == std::u16string::npos
                        ? std::vector<plat::Range>{}
                        : plat::RegularExpression::matchesOfPattern(units, u"\\[[^<]*?\\]");
  for (const auto& run : runs) {
    // For "hi[sys:1]yo" the run is at 2 with length 7 and the code is "sys:1"; the pieces are
    // "hi", the face, and "yo" from cursor 9.
    const auto code =
        plat::text::fromUTF16(std::u16string_view(units).substr(run.location + 1, run.length - 2));
    const auto tip = manager->smileyTipForStrId(code);
    // The cursor stays put here, so an unknown run joins the text around it in one element.
    if (!tip || zxu_stringIsEmpty(*tip)) continue;
    // The run's own place: an earlier, differently cased copy of it may be no smiley at all.
    if (run.location > cursor) appendText(cursor, run.location);
    const auto path = manager->smileyImageNameWithBundlePathForStrId(code).value_or("");
    const auto dot = path.rfind('.');
    const bool gif = dot != std::string::npos && plat::text::lowercase(path.substr(dot + 1)) == "gif";
    auto face = QYVFaceElement::elementWithKey(path, gif);
    face->entitySize = {kFaceSide, kFaceSide};
    elements.push_back(std::move(face));
    cursor = run.end();
  }
  if (cursor < units.size()) appendText(cursor, units.size());
  return elements;
}
