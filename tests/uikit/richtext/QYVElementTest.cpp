/*
 * Checks how text becomes rich-text elements and how each element becomes an attributed string.
 * The codec splits smiley codes from plain text, text elements find links, numbers and keywords,
 * and pictures get their size from the bundle. Generating the string attaches the element and its
 * links as custom attributes, which the helpers here read back by position. Tests that swap the
 * resource folder or the device facts change state shared by the process.
 */
#include <gtest/gtest.h>

#include "RichTextTestSupport.h"
#include "platform/app/Device.h"
#include "platform/base/Text.h"
#include "platform/files/Bundle.h"
#include "support/TempSandbox.h"
#include "uikit/richtext/QYVDataDetector.h"
#include "uikit/richtext/QYVElement.h"
#include "uikit/richtext/QYVRichTextCodec.h"

namespace {

using richtext_test::writePicture;

// Writes the list as one string, such as "text:hi |face:...", so that a table row can state the
// kinds, the order and the exact blanks together.
std::string describe(const std::vector<QYVElementPtr>& elements) {
  std::string out;
  for (const auto& e : elements) {
    if (!out.empty()) out += "|";
    if (auto face = std::dynamic_pointer_cast<QYVFaceElement>(e)) {
      out += "face:" + face->key;
    } else {
      out += "text:" + e->text();
    }
  }
  return out;
}

TEST(QYVRichTextCodec, SplitsKnownSmileyRunsIntoFacesAndLeavesTheRestAsText) {
  TempSandbox sandbox;  // the shipped catalogue: sys:0 is "微笑"
  // Codes that are not in the catalogue do not split the text around them: "[nope:1] and [999]"
  // stays one element. "[0]" and "[sys:0]" lead to the same picture.
  const struct {
    const char* text;
    const char* elements;
  } cases[] = {
      {"hello", "text:hello"},
      {"[nope:1] and [999]", "text:[nope:1] and [999]"},
      {"[sys:0]", "face:QYVSmileyBundle.bundle/qyv_sys_000.png"},
      {"[0][sys:0]",
       "face:QYVSmileyBundle.bundle/qyv_sys_000.png|face:QYVSmileyBundle.bundle/qyv_sys_000.png"},
      {"a[<sys:0]b", "text:a[<sys:0]b"},
      {"hi [cat:1]!", "text:hi |face:QYVSmileyBundle.bundle/qyv_cat_01.gif|text:!"},
      // A differently cased copy that is no smiley stays text where it is.
      {"[SYS:0] [sys:0]", "text:[SYS:0] |face:QYVSmileyBundle.bundle/qyv_sys_000.png"},
  };
  for (const auto& c : cases) {
    const auto elements = QYVRichTextCodec::separateRichText(c.text);
    // Stops the test before the dereference below, since the codec may answer with no list at all.
    ASSERT_TRUE(elements) << c.text;
    EXPECT_EQ(describe(*elements), c.elements) << c.text;
  }
  // Empty text gives no list, not an empty one, so callers have to check before they use the
  // result.
  EXPECT_FALSE(QYVRichTextCodec::separateRichText(""));

  const auto faces = *QYVRichTextCodec::separateRichText("[sys:0][cat:1]");
  ASSERT_EQ(faces.size(), 2u);
  const auto first = std::dynamic_pointer_cast<QYVFaceElement>(faces[0]);
  const auto second = std::dynamic_pointer_cast<QYVFaceElement>(faces[1]);
  EXPECT_EQ(first->entitySize, (plat::Size{23, 23}));
  EXPECT_FALSE(first->isGif);
  EXPECT_TRUE(second->isGif);
  // The face occupies a single placeholder character in the text; its picture is carried by the
  // element.
  EXPECT_EQ(first->text(), kQYVObjectReplacement);
  EXPECT_FALSE(first->image.isEmpty());

  // The keywords are handed on to the text elements the codec makes; the last one here is the " y"
  // after the face.
  const auto withKeywords = *QYVRichTextCodec::separateRichText("x [sys:0] y", {"y"});
  EXPECT_EQ(std::dynamic_pointer_cast<QYVTextElement>(withKeywords.back())->keywords,
            std::vector<std::string>{"y"});
}

TEST(QYVFaceElement, LargeFacesShowAt80AndImagesFitTheirMaximum) {
  TempSandbox sandbox;
  const auto folder = sandbox.path("res");
  writePicture(folder, "long.png", 100, 40);
  writePicture(folder, "face.png", 30, 20);
  writePicture(folder, "wide.png", 200, 100);
  writePicture(folder, "tall.png", 100, 300);
  writePicture(folder, "small.png", 50, 50);
  plat::Bundle::main().setResourcePath(folder);

  // A large face becomes a fixed square, whatever its shape: 100 by 40 turns into 80 by 80, not 80
  // by 32.
  EXPECT_EQ(QYVFaceElement::elementWithKey("long.png", false)->entitySize, (plat::Size{80, 80}));
  EXPECT_EQ(QYVFaceElement::elementWithKey("face.png", false)->entitySize, (plat::Size{30, 20}));
  // A picture that is not found gives a zero size, and the element is still made.
  EXPECT_EQ(QYVFaceElement::elementWithKey("absent.png", false)->entitySize, (plat::Size{0, 0}));

  // One scale serves both sides: 200 by 100 is halved to 100 by 50, and 100 by 300 is divided by
  // three. Smaller pictures are not enlarged.
  const struct {
    const char* name;
    plat::Size max;
    plat::Size entity;
  } images[] = {{"wide.png", {100, 100}, {100, 50}},
                {"tall.png", {100, 100}, {100.0 / 3, 100}},
                {"small.png", {100, 100}, {50, 50}},
                {"absent.png", {100, 100}, {0, 0}},
                {"wide.png", {0, 0}, {200, 100}}};  // no maximum: kept
  // The two ways of making an image element must agree on the size for every row.
  for (const auto& c : images) {
    EXPECT_EQ(QYVImageElement::elementWithImageName(c.name, c.max)->entitySize, c.entity) << c.name;
    EXPECT_EQ(QYVImageElement::elementWithKey(c.name, false, c.max)->entitySize, c.entity) << c.name;
  }

  // The run delegate reads the element's current size at every layout.
  auto image = QYVImageElement::elementWithKey("wide.png", false, {100, 100});
  const auto& string = image->generateAttributeString({});
  const auto delegate = string.attributesAt(0).runDelegate;
  ASSERT_TRUE(delegate);
  EXPECT_EQ(delegate->width(), 100);
  // The whole height lies above the baseline, which is why the descent stays 0.
  EXPECT_EQ(delegate->ascent(), 50);
  EXPECT_EQ(delegate->descent(), 0);
  // The string is already built here, so the new numbers can only come from the delegate asking
  // the element again. The height of 30 is under the maximum and passes unchanged.
  image->entitySize = {300, 30};
  EXPECT_EQ(delegate->width(), 100);  // limited by the maximum
  EXPECT_EQ(delegate->ascent(), 30);
}

// ---- the element's string

std::shared_ptr<QYVLinkElement> extraAt(const plat::AttributedString& s, std::size_t i) {
  // Gives null both where the position has no custom entry and where the entry is of another type.
  const auto a = s.attributesAt(i);
  const auto it = a.custom.find(kQYVExtraElementName);
  return it == a.custom.end() ? nullptr : it->second.as<QYVLinkElement>();
}

// The ranges carrying each link, in the element's string.
std::vector<plat::Range> extraRanges(const plat::AttributedString& s) {
  std::vector<plat::Range> out;
  std::shared_ptr<QYVLinkElement> current;
  // Neighbouring positions with the same link pointer grow one range, while a gap or another link
  // starts a new one. A link on positions 4 to 20 comes out as {4, 17}.
  for (std::size_t i = 0; i < s.length(); ++i) {
    const auto link = extraAt(s, i);
    if (link && link == current) {
      ++out.back().length;
    } else if (link) {
      out.push_back({i, 1});
    }
    current = link;
  }
  return out;
}

TEST(QYVTextElement, FindsLinksPhoneNumbersAndServiceNumbers) {
  TempSandbox sandbox;
  const struct {
    const char* text;
    std::vector<std::string> links;  // linkText or linkString of each found link, in order
    // Ranges count characters, not bytes: three full-width digits and a blank put "110" at 4.
    std::vector<plat::Range> coloured;
    // The link may cover more than the coloured part. In the phone number the plus sign at 5
    // belongs to the link, but the colour starts at 6.
    std::vector<plat::Range> extra;
  } cases[] = {
      {"see http://a.cn/x?y=1, then", {"http://a.cn/x?y=1"}, {{4, 17}}, {{4, 17}}},
      {"www.b.com", {"http://www.b.com"}, {{0, 9}}, {{0, 9}}},
      {"call +86 138 0013 8000 now", {"86 138 0013 8000"}, {{6, 16}}, {{5, 17}}},
      {"dial 11000", {"110"}, {{5, 3}}, {{5, 3}}},
      {"bank 95588, not 1295588", {"95588"}, {{5, 5}}, {{5, 5}}},
      {"10086 and 120", {"10086", "120"}, {{0, 5}, {10, 3}}, {{0, 5}, {10, 3}}},
      // Numbers inside a link found earlier are not linked twice.
      {"http://x.cn/10086", {"http://x.cn/10086"}, {{0, 17}}, {{0, 17}}},
      {"www.a.cn/120 or 120", {"http://www.a.cn/120", "120"}, {{0, 12}, {16, 3}}, {{0, 12}, {16, 3}}},
      // Digits of every script are digits, but only the ASCII ones are service numbers.
      {"\xEF\xBC\x91\xEF\xBC\x92\xEF\xBC\x90 110", {"110"}, {{4, 3}}, {{4, 3}}},
      {"plain text", {}, {}, {}},
  };
  for (const auto& c : cases) {
    auto element = QYVTextElement::elementWithText(c.text);
    // The string is generated first, and the links and colours the search found are read from the
    // element afterwards.
    const auto& string = element->generateAttributeString({});
    std::vector<std::string> links;
    for (const auto& link : element->linkElementArray)
      links.push_back(link->linkText.empty() ? link->linkString : link->linkText);
    EXPECT_EQ(links, c.links) << c.text;
    std::vector<plat::Range> coloured;
    // Text without links may have no attribute list at all, which counts as no coloured ranges.
    if (element->subElementAttributes)
      for (const auto& sub : *element->subElementAttributes) {
        coloured.push_back(sub->range);
        EXPECT_EQ(sub->textColor, plat::Color(0, 0, 1));
        EXPECT_EQ(sub->underLineStyle, 1);
      }
    EXPECT_EQ(coloured, c.coloured) << c.text;
    EXPECT_EQ(extraRanges(string), c.extra) << c.text;
    for (const auto& r : c.coloured)
      EXPECT_EQ(string.attributesAt(r.location).underlineStyle, 1) << c.text;
    const auto attachment = QYVElementAttachment::from(string.attributesAt(0));
    ASSERT_TRUE(attachment);
    EXPECT_EQ(attachment->originElement(), element);
    EXPECT_EQ(attachment->hasExtraElement(), !c.links.empty()) << c.text;
  }
}

TEST(QYVDataDetector, ATextSeenBeforeFindsWhatItsRegionFindsNow) {
  const auto ranges = [](const std::u16string& text) {
    std::vector<std::pair<plat::Range, bool>> found;
    for (const auto& match : QYVDataDetector::matches(text))
      found.push_back({match.range, match.type == QYVDataDetector::Type::PhoneNumber});
    return found;
  };
  const std::u16string seen = u"call 650-253-0000 or 010-62751234, see www.a.cn";
  // Going back to the first region catches an answer kept from the second one, and asking twice in
  // each region compares a first answer with a repeated one.
  for (const char* locale : {"zh_CN", "en_US", "zh_CN"}) {
    auto facts = plat::Device::current();
    facts.localeIdentifier = locale;
    plat::Device::set(facts);
    // The same text with a blank after it has never been seen: what the detector finds afresh.
    auto fresh = ranges(seen + u" ");
    EXPECT_EQ(ranges(seen), fresh) << locale;
    EXPECT_EQ(ranges(seen), fresh) << locale;
  }
  // The device facts are shared, so without the reset later tests would run in the last region set
  // here.
  plat::Device::reset();
}

TEST(QYVTextElement, KeywordsAreMatchedAsPlainText) {
  // Read as a pattern, "a.c" would also match "abc", and "(" would not be valid at all.
  auto element = QYVTextElement::elementWithText("a.c abc (x) a.c", {"a.c", "(", "(x"});
  element->generateAttributeString({});
  std::vector<std::string> found;
  for (const auto& link : element->linkElementArray)
    found.push_back(link->linkString);
  // Matches come keyword by keyword, not by position: both "a.c" precede "(". Overlapping keywords
  // are each found, so "(" and "(x" share a character.
  EXPECT_EQ(found, (std::vector<std::string>{"a.c", "a.c", "(", "(x"}));
}

TEST(QYVElement, BuildsItsStringOnceWhateverComesLater) {
  auto element = QYVTextElement::elementWithText("abc");
  auto attribute = std::make_shared<QYVElementAttribute>();
  attribute->textColor = plat::Color(1, 0, 0);
  attribute->font = plat::Font::boldSystemFont(20);
  element->attribute = attribute;
  plat::TextAttributes base;
  base.font = plat::Font::systemFont(10);
  base.kern = 1;
  // Kept as a copy, so the later call is compared with the string as it was and not with itself.
  const auto first = element->generateAttributeString(base);
  EXPECT_EQ(first.attributesAt(1).foregroundColor, plat::Color(1, 0, 0));
  EXPECT_EQ(first.attributesAt(1).font, plat::Font::boldSystemFont(20));  // the element's own wins
  // The element sets no kern, so the value from the base attributes shows through.
  EXPECT_EQ(first.attributesAt(1).kern, 1);

  plat::TextAttributes other;
  other.font = plat::Font::systemFont(30);
  // Both inputs change, the base font and the element's colour, and neither may reach the string
  // already built.
  attribute->textColor = plat::Color(0, 1, 0);
  EXPECT_EQ(element->generateAttributeString(other), first);
  // The attribute's own dictionary is kept too.
  EXPECT_EQ(attribute->generateCoreTextAttributes().foregroundColor, plat::Color(1, 0, 0));

  // Sub-element attributes override the element's.
  auto sub = std::make_shared<QYVElementAttribute>();
  // Only the "b" of "abc" is covered, so its neighbour at 0 shows the colour of the element
  // itself.
  sub->range = {1, 1};
  sub->textColor = plat::Color(0, 0, 0);
  auto fresh = QYVTextElement::elementWithText("abc");
  fresh->attribute = attribute;
  fresh->addSubElementAttribute(sub);
  const auto& s = fresh->generateAttributeString({});
  EXPECT_EQ(s.attributesAt(0).foregroundColor, plat::Color(1, 0, 0));  // the attribute's kept dictionary
  EXPECT_EQ(s.attributesAt(1).foregroundColor, plat::Color(0, 0, 0));
}

TEST(QYVElement, AnElementNoSharedPointerHoldsBuildsWithoutAnOwner) {
  // An object on the stack has no shared pointer to hand out, so the attachment is made but names
  // no origin element.
  QYVFaceElement face;
  face.setText(kQYVObjectReplacement);
  const auto& string = face.generateAttributeString({});
  const auto attachment = QYVElementAttachment::from(string.attributesAt(0));
  ASSERT_TRUE(attachment);
  EXPECT_FALSE(attachment->originElement());
  // The run delegate works without an owner too and reports the zero width of a face that was
  // given no size.
  EXPECT_EQ(string.attributesAt(0).runDelegate->width(), 0);
}

TEST(QYVLinkElement, ConstructorsSetTheirOwnFields) {
  const auto link = QYVLinkElement::elementWithLinkText("http://a.cn");
  EXPECT_EQ(link->text(), "http://a.cn");
  // The usual text form of a GUID: 32 hex digits and 4 hyphens.
  EXPECT_EQ(link->GUID.size(), 36u);
  // Two links with the same address are still two links, so the address can't serve to tell them
  // apart.
  EXPECT_NE(link->GUID, QYVLinkElement::elementWithLinkText("http://a.cn")->GUID);
  EXPECT_EQ(QYVLinkElement::elementWithLinkString("110")->text(), "");
  EXPECT_EQ(QYVAtFriendElement::elementWithFriendId("7", "@Li")->text(), "@Li");
  // Glyph runs are made by looking this string up, and an unknown name yields no run, so it has to
  // match the registered spelling letter for letter.
  EXPECT_EQ(QYVTopicElement::elementWithTopic("#exam#")->glyphRunClass(), "QYVTopicGlyghRun");
}

}  // namespace
