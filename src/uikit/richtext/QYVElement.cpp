/*
 * Turns each kind of rich-text element into an attributed string that the typesetter can lay out
 * and that leads back to its element. The shared generator marks the string with an attachment,
 * applies the element's style and calls a hook that differs by kind. Text elements use the hook to
 * find links, numbers and keywords; faces and images use it to install a run delegate that reports
 * their size. The string is cached, so a changed element needs a reset before it is generated
 * again.
 */
#include "uikit/richtext/QYVElement.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>
#include <uuid/uuid.h>

#include <algorithm>
#include <array>
#include <random>

#include "platform/base/Text.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/Bundle.h"
#include "platform/ui/RegularExpression.h"
#include "uikit/richtext/QYVDataDetector.h"
#include "uikit/smiley/QYVSmileyUnit.h"
#include "uikit/smiley/Smiley_AppearanceManager.h"

namespace {

// The range counts units of the element's own string, not of the whole document. Without a given
// ink the link is blue.
std::shared_ptr<QYVElementAttribute> linkAttribute(plat::Range range, const std::optional<plat::Color>& ink) {
  auto attribute = std::make_shared<QYVElementAttribute>();
  attribute->textColor = ink.value_or(plat::Color(0, 0, 1));
  attribute->underLineStyle = 1;
  attribute->minimunLineSpacing = 6;
  attribute->maximunLineSpacing = 6;
  attribute->range = range;
  return attribute;
}

// Lets the typesetter ask an element for its measures. The callbacks run at the time of asking, so
// they report the element's current size rather than a copy taken when the delegate was made.
template <class Element>
class ElementRunDelegate : public plat::RunDelegate {
 public:
  using Callback = double (*)(const Element&);
  ElementRunDelegate(std::weak_ptr<Element> element, Callback ascent, Callback descent, Callback width)
      : element_(std::move(element)), ascent_(ascent), descent_(descent), width_(width) {}
  double ascent() const override { return read(ascent_); }
  double descent() const override { return read(descent_); }
  double width() const override { return read(width_); }

 private:
  double read(Callback callback) const {
    const auto element = element_.lock();
    // A run that outlives its element takes up no room.
    return element ? callback(*element) : 0;
  }
  // Weak: the element owns the string that holds the delegate.
  std::weak_ptr<Element> element_;
  Callback ascent_, descent_, width_;
};

// The groups of N decimal digits a left-to-right search for "\\d{N}" finds, for each N of
// `counts` in one pass over the text: each run of digits cut into whole groups from its start, the
// rest of the run left over. Ranges in units, one list per count.
template <std::size_t K>
std::array<std::vector<plat::Range>, K> digitGroups(std::u16string_view units,
                                                    const std::array<std::size_t, K>& counts) {
  // For counts 5 and 3, "1008611" gives "10086" with "11" left over, and "100" and "861" with "1"
  // left over.
  std::array<std::vector<plat::Range>, K> groups;
  std::array<std::size_t, K> groupStart{};
  std::array<std::size_t, K> inGroup{};
  for (std::size_t at = 0; at < units.size();) {
    const std::size_t start = at;
    UChar32 c;
    U16_NEXT(units.data(), at, units.size(), c);
    if (!QYVDataDetector::isDecimalDigit(static_cast<char32_t>(c))) {
      // A non-digit ends the run for every count, so "100 86" holds no group of five.
      inGroup.fill(0);
      continue;
    }
    for (std::size_t k = 0; k < K; ++k) {
      // The start is noted before the code point is read. A digit outside the basic plane takes
      // two units, so a group's length in units can exceed its count of digits.
      if (inGroup[k] == 0) groupStart[k] = start;
      if (++inGroup[k] == counts[k]) {
        groups[k].push_back({groupStart[k], at - groupStart[k]});
        inGroup[k] = 0;
      }
    }
  }
  return groups;
}

void setRunDelegate(plat::AttributedString& string, std::shared_ptr<const plat::RunDelegate> delegate) {
  plat::TextAttributes attributes;
  attributes.runDelegate = std::move(delegate);
  string.addAttributes({0, string.length()}, attributes);
}

}  // namespace

// ---- attachment

QYVElementAttachment::QYVElementAttachment(std::weak_ptr<QYVElement> originElement)
    : originElement_(std::move(originElement)) {}

std::shared_ptr<QYVElementAttachment> QYVElementAttachment::from(const plat::TextAttributes& attributes) {
  const auto it = attributes.custom.find(kQYVElementAttachmentName);
  // Null for a run that no element has marked.
  return it == attributes.custom.end() ? nullptr : it->second.as<QYVElementAttachment>();
}

// ---- element

void QYVElement::addSubElementAttribute(std::shared_ptr<QYVElementAttribute> attribute) {
  if (!attribute) return;
  if (!subElementAttributes) subElementAttributes.emplace();
  subElementAttributes->push_back(std::move(attribute));
}

const plat::AttributedString& QYVElement::generateAttributeString(const plat::TextAttributes& base) {
  // While a string is cached the base attributes passed in are not looked at; another base takes
  // effect only after the cache is cleared.
  if (attributeString) return *attributeString;
  plat::AttributedString string(text_, base);
  // An element that no shared pointer holds gets an attachment without an element: its runs are
  // then neither drawn nor covered.
  auto attachment = std::make_shared<QYVElementAttachment>(self<QYVElement>());
  const plat::Range whole{0, string.length()};
  plat::TextAttributes marked;
  marked.custom[kQYVElementAttachmentName] = plat::Value(attachment);
  string.addAttributes(whole, marked);
  // Applied over the base attributes, and before the sub-attributes, so that a link's colour wins
  // over the element's own.
  if (attribute) string.addAttributes(whole, attribute->generateCoreTextAttributes());
  // Must run before the loop below: for text it adds the link styles to subElementAttributes, and
  // the loop is what applies them.
  decorateSubAttributes(string, attachment);
  if (subElementAttributes)
    for (const auto& sub : *subElementAttributes)
      string.addAttributes(sub->range, sub->generateCoreTextAttributes());
  attributeString = std::move(string);
  return *attributeString;
}

// ---- links

std::string QYVLinkElement::stringWithUUID() {
  // A link's identity within the process, not a secret: a generator seeded once per thread
  // spares every link a read of the system's entropy.
  thread_local std::mt19937_64 generator{std::random_device{}()};
  uuid_t uuid;
  const std::uint64_t high = generator();
  const std::uint64_t low = generator();
  for (int i = 0; i < 8; ++i) {
    // Takes the bytes from the highest down: the shift is 56 for i = 0 and 0 for i = 7.
    uuid[i] = static_cast<unsigned char>(high >> (56 - 8 * i));
    uuid[8 + i] = static_cast<unsigned char>(low >> (56 - 8 * i));
  }
  uuid[6] = static_cast<unsigned char>((uuid[6] & 0x0F) | 0x40);  // version 4: random
  uuid[8] = static_cast<unsigned char>((uuid[8] & 0x3F) | 0x80);  // the standard variant
  // 36 characters and the closing null.
  char text[37];
  uuid_unparse_upper(uuid, text);
  return text;
}

// For detected web addresses. Of the link makers here this one alone gives the link a text and a
// GUID.
std::shared_ptr<QYVLinkElement> QYVLinkElement::elementWithLinkText(const std::string& linkText) {
  auto element = std::make_shared<QYVLinkElement>();
  element->linkText = linkText;
  element->setText(linkText);
  element->GUID = stringWithUUID();
  return element;
}

// For phone numbers, service numbers and keywords. The link travels as an attribute of text that
// is already there, so it needs no text of its own.
std::shared_ptr<QYVLinkElement> QYVLinkElement::elementWithLinkString(const std::string& linkString) {
  auto element = std::make_shared<QYVLinkElement>();
  element->linkString = linkString;
  return element;
}

std::shared_ptr<QYVLinkElement> QYVLinkElement::elementWithLinkStudentNumber(const std::string& number) {
  auto element = std::make_shared<QYVLinkElement>();
  element->linkStudentNumber = number;
  return element;
}

std::shared_ptr<QYVAtFriendElement> QYVAtFriendElement::elementWithFriendId(const std::string& friendId,
                                                                            const std::string& friendName) {
  auto element = std::make_shared<QYVAtFriendElement>();
  element->friendId = friendId;
  element->friendName = friendName;
  element->setText(friendName);
  return element;
}

std::shared_ptr<QYVTopicElement> QYVTopicElement::elementWithTopic(const std::string& topic) {
  auto element = std::make_shared<QYVTopicElement>();
  element->topic = topic;
  element->setText(topic);
  return element;
}

std::shared_ptr<QYVWeiboTextElement> QYVWeiboTextElement::elementWithText(const std::string& text) {
  auto element = std::make_shared<QYVWeiboTextElement>();
  element->setText(text);
  return element;
}

// ---- text and its links

const std::vector<std::string>& QYVTextElement::fiveDigitServiceNumbers() {
  // Compared with whole groups of five digits, so an entry of another length would never match.
  static const std::vector<std::string> numbers = {"10000", "10086", "10010", "95588", "95599", "95566",
                                                   "95533", "95559", "95555", "95568", "95508", "95501",
                                                   "95528", "95561", "95595", "95577", "95558", "96169",
                                                   "95511", "96528", "96561", "11185", "12306"};
  return numbers;
}

const std::vector<std::string>& QYVTextElement::threeDigitServiceNumbers() {
  static const std::vector<std::string> numbers = {"110", "119", "120", "122", "999", "114"};
  return numbers;
}

std::shared_ptr<QYVTextElement> QYVTextElement::elementWithText(const std::string& text) {
  return elementWithText(text, {});
}

std::shared_ptr<QYVTextElement> QYVTextElement::elementWithText(const std::string& text,
                                                                std::vector<std::string> keywords) {
  auto element = std::make_shared<QYVTextElement>();
  element->setText(text);
  element->keywords = std::move(keywords);
  return element;
}

void QYVTextElement::addLink(plat::AttributedString& string,
                             const std::shared_ptr<QYVElementAttachment>& attachment,
                             std::shared_ptr<QYVLinkElement> link, plat::Range coloured, plat::Range whole) {
  // The coloured range only gets the look, and is applied later by generateAttributeString(). The
  // whole range carries the link itself, so characters left uncoloured still belong to it.
  addSubElementAttribute(linkAttribute(coloured, linkColor));
  attachment->setHasExtraElement(true);
  plat::TextAttributes extra;
  extra.custom[kQYVExtraElementName] = plat::Value(link);
  string.addAttributes(whole, extra);
  // Moved last, since the attribute above still needs the pointer.
  linkElementArray.push_back(std::move(link));
}

void QYVTextElement::decorateSubAttributes(plat::AttributedString& string,
                                           const std::shared_ptr<QYVElementAttachment>& attachment) {
  // Decorating again starts from an empty list, so links of an earlier pass do not pile up.
  linkElementArray.clear();
  const std::u16string& units = string.units();
  // Ranges already linked: a service number inside one of them is not linked again.
  std::vector<plat::Range> linked;

  for (const auto& match : QYVDataDetector::matches(units)) {
    std::size_t offset = 0;
    std::shared_ptr<QYVLinkElement> link;
    if (match.type == QYVDataDetector::Type::Link) {
      link = QYVLinkElement::elementWithLinkText(match.url);
    } else {
      // Drops what stands before the first ASCII digit from the link and its colour. "+86 10..."
      // at {4, 14} has offset 1, so {5, 13} is coloured while {4, 14} carries the link. Without
      // such a digit the number is kept whole.
      const auto digit = match.phoneNumber.find_first_of(u"0123456789");
      offset = digit == std::u16string::npos ? 0 : digit;
      link = QYVLinkElement::elementWithLinkString(
          plat::text::fromUTF16(std::u16string_view(match.phoneNumber).substr(offset)));
    }
    addLink(string, attachment, std::move(link), {match.range.location + offset, match.range.length - offset},
            match.range);
    linked.push_back(match.range);
  }

  const auto overlapsLink = [&](plat::Range r) {
    return std::any_of(linked.begin(), linked.end(),
                       [&](plat::Range l) { return r.location < l.end() && l.location < r.end(); });
  };
  // Groups are cut from the start of a digit run, so a service number is found at the head of a
  // longer run but not at an arbitrary place inside it.
  const auto groups = digitGroups<2>(units, {5, 3});
  const auto serviceNumbers = [&](const std::vector<plat::Range>& found,
                                  const std::vector<std::string>& list) {
    for (const auto& range : found) {
      const auto number =
          plat::text::fromUTF16(std::u16string_view(units).substr(range.location, range.length));
      // The lists hold ASCII digits, so a group written in another script's digits finds no entry.
      if (std::find(list.begin(), list.end(), number) == list.end() || overlapsLink(range)) continue;
      addLink(string, attachment, QYVLinkElement::elementWithLinkString(number), range, range);
      linked.push_back(range);
    }
  };
  // Five digits go first and claim their range. Where no detected link covers "955110", 95511 at
  // {0, 5} is linked, and 110 at {3, 3} is then skipped as overlapping.
  serviceNumbers(groups[0], fiveDigitServiceNumbers());
  serviceNumbers(groups[1], threeDigitServiceNumbers());

  for (const auto& keyword : keywords) {
    if (keyword.empty()) continue;
    // Literal matching, so a keyword such as "a.b" does not match "axb". Keywords do not consult
    // the linked ranges: one inside a link gets a link of its own over those units.
    for (const auto& range : plat::RegularExpression::matchesOfPattern(units, plat::text::toUTF16(keyword),
                                                                       plat::RegularExpression::kLiteral)) {
      const auto text =
          plat::text::fromUTF16(std::u16string_view(units).substr(range.location, range.length));
      addLink(string, attachment, QYVLinkElement::elementWithLinkString(text), range, range);
    }
  }
}

// ---- faces

std::shared_ptr<QYVFaceElement> QYVFaceElement::elementWithKey(const std::string& key, bool isGif) {
  auto element = std::make_shared<QYVFaceElement>();
  element->key = key;
  element->isGif = isGif;
  // The text is only a placeholder; its room on the line comes from the run delegate.
  element->setText(kQYVObjectReplacement);
  // Smileys come through the smiley image cache: every message shows the same few.
  const std::string smileyFolder = std::string(QYVSmileyUnit::kBundleFolder) + "/";
  // The cache is asked for the name without the folder, any other key goes to the general image
  // lookup.
  element->image = key.rfind(smileyFolder, 0) == 0
                       ? Smiley_AppearanceManager::imageNamed(key.substr(smileyFolder.size()))
                       : plat::Image::named(key);
  if (!element->image.isEmpty()) {
    const double w = element->image.width();
    const double h = element->image.height();
    // A face too large on either side becomes a square of the maximum side, whatever its
    // proportions. Smaller faces keep their own size, and a missing image leaves entitySize
    // untouched.
    element->entitySize =
        (w > kMaxFaceSide || h > kMaxFaceSide) ? plat::Size{kMaxFaceSide, kMaxFaceSide} : plat::Size{w, h};
  }
  return element;
}

std::shared_ptr<plat::RunDelegate> QYVFaceElement::createRunDelegate() {
  return std::make_shared<ElementRunDelegate<QYVFaceElement>>(
      self<QYVFaceElement>(), &QYVFaceRunDelegateAscentCallback, &QYVFaceRunDelegateDescentCallback,
      &QYVFaceRunDelegateWidthCallback);
}

void QYVFaceElement::decorateSubAttributes(plat::AttributedString& string,
                                           const std::shared_ptr<QYVElementAttachment>& /*attachment*/) {
  // Covers the whole string, so the typesetter takes the face's measures instead of the
  // placeholder's glyph.
  setRunDelegate(string, createRunDelegate());
}

double QYVFaceRunDelegateAscentCallback(const QYVFaceElement& face) {
  return face.entitySize.height;
}
double QYVFaceRunDelegateDescentCallback(const QYVFaceElement& /*face*/) {
  // Nothing hangs below the baseline: the face stands on it and its full height is ascent.
  return 0;
}
double QYVFaceRunDelegateWidthCallback(const QYVFaceElement& face) {
  return face.entitySize.width;
}

// ---- images

const plat::KeyTable& QYVImageElement::classKeys() {
  // Adds downloadStatus to the inherited keys, which lets it be read, set and observed by name.
  static const plat::KeyTable table =
      plat::KeyTable(&plat::KeyValueObject::classKeys())
          .add<QYVImageElement>(
              "downloadStatus", [](const QYVImageElement& e) { return plat::Value(e.downloadStatus()); },
              [](QYVImageElement& e, const plat::Value& v) {
                // Goes through the setter, so a write by key notifies observers as well.
                e.setDownloadStatus(v.unsignedLongLongValue());
              });
  return table;
}

void QYVImageElement::setDownloadStatus(std::uint64_t status) {
  // The assignment happens inside the call so that observers get the values before and after it.
  // Equal values are not filtered out here.
  changeValueForKey("downloadStatus", [&] { downloadStatus_ = status; });
}

std::shared_ptr<QYVImageElement> QYVImageElement::elementWithImageName(const std::string& imageName,
                                                                       plat::Size maxSize) {
  auto element = std::make_shared<QYVImageElement>();
  // Loaded at once by name. The key is not set, so a later reset() has nothing to load and only
  // measures again.
  element->image = plat::Image::named(imageName);
  element->setText(kQYVObjectReplacement);
  element->maxSize = maxSize;
  element->imageName = imageName;
  element->setImageSize();
  return element;
}

std::shared_ptr<QYVImageElement> QYVImageElement::elementWithKey(const std::string& key, bool isGif,
                                                                 plat::Size maxSize) {
  auto element = std::make_shared<QYVImageElement>();
  element->key = key;
  element->isGif = isGif;
  element->setText(kQYVObjectReplacement);
  element->maxSize = maxSize;
  // Loads and measures the picture, so key, isGif and maxSize have to be set before it.
  element->reset();
  return element;
}

void QYVImageElement::setImageSize() {
  if (image.isEmpty()) {
    entitySize = {0, 0};
    return;
  }
  double w = image.width();
  double h = image.height();
  const double W = maxSize.width;
  const double H = maxSize.height;
  // Fits the picture inside maxSize and keeps its proportions; smaller pictures are not enlarged.
  // A maxSize side of 0 or less turns fitting off and avoids a division by zero.
  if ((w > W || h > H) && W > 0 && H > 0) {
    // The side that exceeds its limit more decides. 400 by 200 in 100 by 100 compares 4 with 2 and
    // gives 100 by 50; 100 by 400 in 100 by 200 compares 1 with 2 and gives 50 by 200.
    if (w / W > h / H) {
      // Computed before w is overwritten, as it needs the original width.
      h = h * W / w;
      w = W;
    } else {
      w = w * H / h;
      h = H;
    }
  }
  entitySize = {w, h};
}

void QYVImageElement::reset() {
  // A picture already present is kept, so repeated resets do not read and decode the file again.
  if (image.isEmpty() && !key.empty()) {
    if (isGif) {
      const auto path = plat::Bundle::main().pathForResource(key);
      const auto bytes = path.empty() ? std::nullopt : plat::AtomicFile::read(path).optional();
      if (bytes) {
        auto frames = plat::AnimatedImage::decode(plat::Data(bytes->begin(), bytes->end()));
        // A file that is missing, unreadable or without frames leaves image empty, and the lookup
        // by name below takes over.
        if (!frames.isEmpty()) {
          image = frames.image().withName(key);
          animatedImage = std::make_shared<const plat::AnimatedImage>(std::move(frames));
        }
      }
    }
    if (image.isEmpty()) image = plat::Image::named(key);
  }
  // Measured even when nothing was loaded, since image or maxSize may have changed in the
  // meantime.
  setImageSize();
}

std::shared_ptr<plat::RunDelegate> QYVImageElement::createRunDelegate() {
  return std::make_shared<ElementRunDelegate<QYVImageElement>>(
      self<QYVImageElement>(), &QYVImageRunDelegateAscentCallback, &QYVImageRunDelegateDscentCallback,
      &QYVImageRunDelegateWidthCallback);
}

void QYVImageElement::decorateSubAttributes(plat::AttributedString& string,
                                            const std::shared_ptr<QYVElementAttachment>& /*attachment*/) {
  setRunDelegate(string, createRunDelegate());
}

double QYVImageRunDelegateAscentCallback(const QYVImageElement& image) {
  // This cap holds even where setImageSize() did no fitting: a maxSize height of 0 gives an ascent
  // of 0.
  return std::min(image.entitySize.height, image.maxSize.height);
}
double QYVImageRunDelegateDscentCallback(const QYVImageElement& /*image*/) {
  return 0;
}
double QYVImageRunDelegateWidthCallback(const QYVImageElement& image) {
  return std::min(image.entitySize.width, image.maxSize.width);
}
