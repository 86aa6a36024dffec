/*
 * Resolves smiley codes and tips against three catalogue units and builds the text codec and the
 * recent list on top. Look-ups by code go through resolve, which picks the unit by group and then
 * the record by id; look-ups by tip ask the units in turn. Encoding and decoding share one
 * bracket-run replacer and differ only in the look-up they pass in. The recent list lives in
 * memory and is written back to the user defaults after each addition, under the user id set by
 * the last load.
 */
#include "uikit/smiley/QYVSmileyManager.h"

#include <algorithm>

#include "foundation/ZXULog.h"
#include "foundation/ZXUWriteAnswer.h"
#include "foundation/categories/ZXUStringHelper.h"
#include "platform/app/Device.h"
#include "platform/base/SharedInstance.h"
#include "platform/base/Text.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/Bundle.h"
#include "platform/files/UserDefaults.h"
#include "platform/ui/RegularExpression.h"
#include "uikit/smiley/Smiley_AppearanceManager.h"

namespace {

// The match starts at the leftmost "[" and may contain further ones: "[a[b]" is one run with the
// inner text "a[b", so "b" is not looked up by itself. QYVRichTextCodec uses the same pattern, and
// both must agree on what a run is.
constexpr std::u16string_view kBracketRunPattern = u"\\[[^<]*?\\]";

// A missing or unreadable file gives an empty list, and items that are not strings are skipped.
std::vector<std::string> readEmojiList() {
  std::vector<std::string> emoji;
  const auto path = plat::Bundle::main().pathForResource(QYVSmileyManager::kEmojiListFile, {},
                                                         QYVSmileyUnit::kBundleFolder);
  const auto text = path.empty() ? std::nullopt : plat::AtomicFile::read(path).optional();
  if (!text) {
    ZXU_LOG_DEBUG("emoji list {} is missing", QYVSmileyManager::kEmojiListFile);
    return emoji;
  }
  const auto list = plat::Value::fromPropertyList(*text);
  for (const auto& item : list.arrayItems())
    if (const auto* s = item.asString()) emoji.push_back(*s);
  return emoji;
}

// Replaces each bracket run whose inner text `replace` maps to something, left to right; the
// rest of the text is copied unchanged.
template <class Replace>
std::string replaceBracketRuns(std::string_view text, Replace&& replace) {
  const std::u16string units = plat::text::toUTF16(text);
  std::u16string out;
  out.reserve(units.size());
  std::size_t copied = 0;
  for (const auto& run : plat::RegularExpression::matchesOfPattern(units, kBracketRunPattern)) {
    out.append(units, copied, run.location - copied);
    // Moving only to the start of the run leaves an unreplaced run to be copied by the next
    // append. In "a[sys:1]b" the run covers 1 to 8: with a replacement "hi" the output is "a[hi]"
    // and copying resumes at 8, without one it resumes at 1.
    copied = run.location;
    const auto inner =
        plat::text::fromUTF16(std::u16string_view(units).substr(run.location + 1, run.length - 2));
    if (const std::optional<std::string> replacement = replace(inner)) {
      out += u'[';
      out += plat::text::toUTF16(*replacement);
      out += u']';
      copied = run.end();
    }
  }
  out.append(units, copied);
  return plat::text::fromUTF16(out);
}

bool isEmojiKind(const std::string& kind) {
  return kind == kQYVSmileyTypeEmoji;
}
bool isCodeKind(const std::string& kind) {
  return kind == kQYVSmileyTypeTextPic || kind == kQYVSmileyTypePic;
}

}  // namespace

std::shared_ptr<QYVSmileyManager> QYVSmileyManager::instance() {
  return plat::SharedInstance<QYVSmileyManager>::get();
}

void QYVSmileyManager::resetInstance() {
  plat::SharedInstance<QYVSmileyManager>::reset();
}

// A unit is null when its file could not be found or read, so every use of the three units checks
// for null first.
QYVSmileyManager::QYVSmileyManager()
    : sysSmileyUnit_(QYVSmileyUnit::createObjWithContentsOfFile(kSysSmileyFile)),
      extSmileyUnit_(QYVSmileyUnit::createObjWithContentsOfFile(kExtSmileyFile)),
      cosSmileyUnit_(QYVSmileyUnit::createObjWithContentsOfFile(kCosSmileyFile)) {
  arrEmojiSmiley_ = readEmojiList();
}

// There are three outcomes: neither unit nor record when no group matches, a unit without a record
// when the id is unknown in its group, or both. Callers that need the smiley test the record,
// which implies the unit.
QYVSmileyManager::Resolved QYVSmileyManager::resolve(std::string_view strId) const {
  if (strId.empty()) {
    ZXU_LOG_DEBUG("smiley look-up without a code");
    return {};
  }
  // "5" gives group "sys" and id "5"; "g:5:x" gives group "g" and id "5:x", since only the first
  // colon splits.
  const auto colon = strId.find(':');
  const std::string_view group =
      colon == std::string_view::npos ? std::string_view(kSysGroupId) : strId.substr(0, colon);
  const std::string_view id = colon == std::string_view::npos ? strId : strId.substr(colon + 1);
  for (const auto* unit : {&sysSmileyUnit_, &extSmileyUnit_, &cosSmileyUnit_}) {
    if (!*unit || (*unit)->groupIdstr != group) continue;
    auto record = (*unit)->recordForId(id);
    if (!record) ZXU_LOG_DEBUG("smiley {} is not in its group", strId);
    // The first unit of the group settles the answer; an id missing there is not sought in later
    // units.
    return {*unit, std::move(record)};
  }
  ZXU_LOG_DEBUG("smiley {} names no group", strId);
  return {};
}

std::shared_ptr<QYVSmileyUnit> QYVSmileyManager::findSmileyUnitBystrId(std::string_view strId) const {
  return resolve(strId).unit;
}

std::optional<std::string> QYVSmileyManager::smileyTipForStrId(std::string_view strId) const {
  const auto resolved = resolve(strId);
  if (!resolved.record) return std::nullopt;
  // The reference points into the record, which the local resolved keeps alive until the tip is
  // copied out.
  const auto& tip = resolved.record->tip(getCurrentLanguage());
  if (!tip) {
    ZXU_LOG_DEBUG("smiley {} has no tip", strId);
    return std::nullopt;
  }
  // An empty tip differs from an absent one: it still names a known smiley, so callers get a
  // visible placeholder.
  return tip->empty() ? std::string(kEmptyTip) : *tip;
}

std::optional<std::string> QYVSmileyManager::smileyIdForTip(std::string_view tip) const {
  for (const auto* unit : {&sysSmileyUnit_, &extSmileyUnit_, &cosSmileyUnit_}) {
    if (!*unit) continue;
    // The id can be read without a check because the unit leaves out smileys without one before it
    // files their tips.
    if (const auto record = (*unit)->recordForTip(tip)) return (*unit)->groupIdstr + ":" + *record->id;
  }
  return std::nullopt;
}

std::optional<std::string> QYVSmileyManager::smileyImageNameForStrId(std::string_view strId) const {
  const auto resolved = resolve(strId);
  if (!resolved.record) return std::nullopt;
  if (!resolved.record->filename) {
    ZXU_LOG_DEBUG("smiley {} has no image", strId);
    return std::nullopt;
  }
  return *resolved.record->filename + "." + resolved.unit->imageTypeExt;
}

std::optional<std::string> QYVSmileyManager::smileyImageNameWithBundlePathForStrId(
    std::string_view strId) const {
  auto name = smileyImageNameForStrId(strId);
  if (!name) return std::nullopt;
  return std::string(QYVSmileyUnit::kBundleFolder) + "/" + *name;
}

plat::Image QYVSmileyManager::smileyForStrId(std::string_view strId) const {
  const auto name = smileyImageNameForStrId(strId);
  return name ? Smiley_AppearanceManager::imageNamed(*name) : plat::Image();
}

std::size_t QYVSmileyManager::smileyIndexForStrId(std::string_view strId) const {
  const auto resolved = resolve(strId);
  // The first smiley of a group also has index 0, so this result alone does not prove that the
  // code is known.
  return resolved.record ? resolved.record->index : 0;
}

std::size_t QYVSmileyManager::smileyCount() const {
  return sysSmileyUnit_ ? sysSmileyUnit_->smileyInfo.size() : 0;
}

std::size_t QYVSmileyManager::extSmileyCount() const {
  return extSmileyUnit_ ? extSmileyUnit_->smileyInfo.size() : 0;
}

std::size_t QYVSmileyManager::emojSmileyCount() const {
  return arrEmojiSmiley_.size();
}

std::string QYVSmileyManager::getCurrentLanguage() const {
  const auto languages = plat::Device::current(&plat::DeviceFacts::preferredLanguages);
  const std::string first = languages.empty() ? std::string() : languages.front();
  // Only the part before the first "-" counts: "zh-Hans-CN" becomes "zh" and selects "def". With
  // no preferred language the string is empty and "en" is used.
  const std::string language = first.substr(0, first.find('-'));
  if (language == "zh") return "def";
  if (language == "id") return "ID";
  return "en";
}

// Replaces the list in memory, including entries added before any user was loaded; those are not
// merged into the user's stored list.
void QYVSmileyManager::loadRecentSmileyForLoginUser(std::uint64_t uid) {
  uid_ = uid;
  const auto defaults = plat::UserDefaults::standard();
  const auto stored = defaults->dictionaryForKey(kRecentSmileyKey);
  std::vector<QYVRecentSmiley> list;
  // The first load on a device writes an empty dictionary; the list is still set below, to empty.
  if (stored.isNull()) {
    ZXU_LOG_IF_UNWRITTEN(defaults->setObject(plat::Value::dictionary(), kRecentSmileyKey));
    ZXU_LOG_IF_UNWRITTEN(defaults->synchronize());
  } else {
    for (const auto& item : stored[std::to_string(uid)].arrayItems())
      if (item.isDictionary()) list.push_back(QYVRecentSmiley::fromValue(item));
  }
  arrRecentSmiley_ = std::move(list);
}

void QYVSmileyManager::addRecentSmiley(const QYVRecentSmiley& entry) {
  auto& list = arrRecentSmiley_ ? *arrRecentSmiley_ : arrRecentSmiley_.emplace();
  // The earlier entry of the same smiley, searched from the oldest; an emoji entry matches only
  // emoji, a code entry only codes.
  const auto same = [&](const QYVRecentSmiley& e) {
    // "TEXT_PIC" and "PIC" entries match each other when their codes are equal. Emoji entries all
    // carry the id "0", so they have to be compared by the emoji itself.
    if (isCodeKind(entry.smileyType)) return isCodeKind(e.smileyType) && e.smileyId == entry.smileyId;
    if (isEmojiKind(entry.smileyType)) return isEmojiKind(e.smileyType) && e.emoji == entry.emoji;
    return false;
  };
  // The search runs backwards, and next(it).base() turns the reverse iterator into the forward one
  // for the same element; it.base() would point one past it.
  if (const auto it = std::find_if(list.rbegin(), list.rend(), same); it != list.rend())
    list.erase(std::next(it).base());
  list.insert(list.begin(), entry);
  // The list is newest first, so the cut drops the oldest entries: a full list of 24 grows to 25
  // and loses its last.
  if (list.size() > kMaxRecentSmileys) list.resize(kMaxRecentSmileys);
  storeRecentList();
}

void QYVSmileyManager::storeRecentList() {
  // Without a signed-in user there is nobody to keep the list for.
  if (uid_ == 0 || !arrRecentSmiley_) return;
  const auto defaults = plat::UserDefaults::standard();
  // The dictionary holds the lists of all users under their ids. It is read again and only this
  // user's member is replaced, so the other lists survive.
  auto stored = defaults->dictionaryForKey(kRecentSmileyKey);
  if (stored.isNull()) stored = plat::Value::dictionary();
  plat::Value entries = plat::Value::array();
  for (const auto& e : *arrRecentSmiley_)
    entries.push_back(e.toValue());
  stored.set(std::to_string(uid_), std::move(entries));
  ZXU_LOG_IF_UNWRITTEN(defaults->setObject(stored, kRecentSmileyKey));
  ZXU_LOG_IF_UNWRITTEN(defaults->synchronize());
}

void QYVSmileyManager::addRecentSmileyFromTmpRecentSmileyArray() {
  // Entries go in oldest first, each to the front: A, B, A ends as A, B. Each one also stores the
  // list, so three entries mean three writes.
  const auto pending = std::move(arrRecentSmileyTmp_);
  arrRecentSmileyTmp_.clear();
  for (const auto& entry : pending)
    addRecentSmiley(entry);
}

std::string QYVSmileyManager::encodeRichText(std::string_view text) {
  if (text.empty()) return {};
  const auto manager = instance();
  return replaceBracketRuns(text, [&](const std::string& code) -> std::optional<std::string> {
    auto tip = manager->smileyTipForStrId(code);
    // Returning nothing leaves the run as it stands, so ordinary bracketed text passes through
    // unchanged.
    if (!tip || zxu_stringIsEmpty(*tip)) return std::nullopt;
    return tip;
  });
}

std::optional<std::string> QYVSmileyManager::decodeRichText(std::string_view text) {
  if (text.empty()) return std::nullopt;
  const auto manager = instance();
  // Tips are matched in all their language forms, so a draft written under one display language
  // still decodes under another. The result always carries the group, even if the text was encoded
  // from a bare id.
  return replaceBracketRuns(text, [&](const std::string& tip) { return manager->smileyIdForTip(tip); });
}
