#pragma once
// The rich-text element model: an ordered list of elements (text, links, mentions, topics,
// smiley faces, inline images, microblog text) that a document turns into one attributed string.
// Every unit of an element's string carries kQYVElementAttachmentName (the element's
// attachment), and links found inside a text element carry kQYVExtraElementName (the found
// link element), so that layout finds the element behind every run.
//
// Elements are made and used on the main thread. Other modules keep their own fields of an
// element in `extensions`.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/image/AnimatedImage.h"
#include "platform/image/Image.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/KeyValueObserving.h"
#include "uikit/richtext/QYVElementAttribute.h"

inline constexpr const char* kQYVElementAttachmentName = "kQYVElementAttachmentName";
inline constexpr const char* kQYVExtraElementName = "kQYVExtraElementName";

class QYVElement;

class QYVElementAttachment : public plat::Object {
 public:
  explicit QYVElementAttachment(std::weak_ptr<QYVElement> originElement);  // initWithOriginElement
  std::string className() const override { return "QYVElementAttachment"; }

  std::shared_ptr<QYVElement> originElement() const { return originElement_.lock(); }
  bool hasExtraElement() const { return hasExtraElement_; }
  void setHasExtraElement(bool has) { hasExtraElement_ = has; }
  void addAttachElement(const std::shared_ptr<QYVElement>& /*element*/) {}

  // The attachment a run's attributes carry, if any.
  static std::shared_ptr<QYVElementAttachment> from(const plat::TextAttributes& attributes);

 private:
  std::weak_ptr<QYVElement> originElement_;
  bool hasExtraElement_ = false;
};

class QYVElement : public plat::KeyValueObject {
 public:
  QYVElement() = default;
  std::string className() const override { return "QYVElement"; }

  // The glyph-run class that draws the element's runs (a name known to QYVGlyphRun::create).
  virtual std::string glyphRunClass() const { return "QYVGlyphRun"; }

  const std::string& text() const { return text_; }
  void setText(std::string text) { text_ = std::move(text); }

  void addSubElementAttribute(std::shared_ptr<QYVElementAttribute> attribute);
  // The element's string over the document's base attributes, built on the first call and then
  // returned unchanged whatever is passed.
  const plat::AttributedString& generateAttributeString(const plat::TextAttributes& base);
  virtual void decorateSubAttributes(plat::AttributedString& /*string*/,
                                     const std::shared_ptr<QYVElementAttachment>& /*attachment*/) {}
  // Called by the document before every layout.
  virtual void resetForBuild() {}

  // A range a caller may record; nothing here reads it.
  plat::Range range;
  std::shared_ptr<QYVElementAttribute> attribute;
  std::optional<plat::AttributedString> attributeString;
  std::optional<std::vector<std::shared_ptr<QYVElementAttribute>>> subElementAttributes;
  plat::Value extensions = plat::Value::dictionary();

 protected:
  // A weak reference to this element as its own class; empty when no shared pointer holds it.
  template <class T>
  std::weak_ptr<T> self() {
    return std::static_pointer_cast<T>(weak_from_this().lock());
  }

 private:
  std::string text_;
};
using QYVElementPtr = std::shared_ptr<QYVElement>;

class QYVLinkElement : public QYVElement {
 public:
  std::string className() const override { return "QYVLinkElement"; }
  std::string glyphRunClass() const override { return "QYVLinkGlyphRun"; }

  // Text and link text are the link; a fresh GUID.
  static std::shared_ptr<QYVLinkElement> elementWithLinkText(const std::string& linkText);
  static std::shared_ptr<QYVLinkElement> elementWithLinkString(const std::string& linkString);
  static std::shared_ptr<QYVLinkElement> elementWithLinkStudentNumber(const std::string& number);
  // A new random UUID in its 36-character text form.
  static std::string stringWithUUID();

  std::string linkText;
  std::string GUID;
  std::string linkString;
  std::string linkStudentNumber;
};

class QYVTextElement : public QYVElement {
 public:
  // The service numbers that become links, in the order they are tried.
  static const std::vector<std::string>& fiveDigitServiceNumbers();
  static const std::vector<std::string>& threeDigitServiceNumbers();

  std::string className() const override { return "QYVTextElement"; }
  std::string glyphRunClass() const override { return "QYVTextGlyphRun"; }

  static std::shared_ptr<QYVTextElement> elementWithText(const std::string& text);
  // Keywords are matched as plain text, never as patterns.
  static std::shared_ptr<QYVTextElement> elementWithText(const std::string& text,
                                                         std::vector<std::string> keywords);

  // Finds web links, phone numbers, service numbers and keywords.
  void decorateSubAttributes(plat::AttributedString& string,
                             const std::shared_ptr<QYVElementAttachment>& attachment) override;

  std::vector<std::shared_ptr<QYVLinkElement>> linkElementArray;
  std::vector<std::string> keywords;
  // The links' ink: blue, unless the text stands on a ground blue does not show on.
  std::optional<plat::Color> linkColor;

 private:
  void addLink(plat::AttributedString& string, const std::shared_ptr<QYVElementAttachment>& attachment,
               std::shared_ptr<QYVLinkElement> link, plat::Range coloured, plat::Range whole);
};

class QYVAtFriendElement : public QYVLinkElement {
 public:
  std::string className() const override { return "QYVAtFriendElement"; }
  std::string glyphRunClass() const override { return "QYVAtFriendGlyphRun"; }
  static std::shared_ptr<QYVAtFriendElement> elementWithFriendId(const std::string& friendId,
                                                                 const std::string& friendName);
  std::string friendId;
  std::string friendName;
};

class QYVTopicElement : public QYVLinkElement {
 public:
  std::string className() const override { return "QYVTopicElement"; }
  std::string glyphRunClass() const override { return "QYVTopicGlyghRun"; }
  static std::shared_ptr<QYVTopicElement> elementWithTopic(const std::string& topic);
  std::string topic;
};

class QYVWeiboTextElement : public QYVElement {
 public:
  std::string className() const override { return "QYVWeiboTextElement"; }
  std::string glyphRunClass() const override { return "QYVWeiboTextGlyphRun"; }
  static std::shared_ptr<QYVWeiboTextElement> elementWithText(const std::string& text);
};

// The text of faces and images: one object replacement character.
inline constexpr const char* kQYVObjectReplacement = "\xEF\xBF\xBC";

class QYVFaceElement : public QYVElement {
 public:
  // Faces larger than this on either side are shown at this size.
  static constexpr double kMaxFaceSide = 80;

  std::string className() const override { return "QYVFaceElement"; }
  std::string glyphRunClass() const override { return "QYVFaceGlyphRun"; }
  // Loads the image named by the key (a bundle image path).
  static std::shared_ptr<QYVFaceElement> elementWithKey(const std::string& key, bool isGif);

  void decorateSubAttributes(plat::AttributedString& string,
                             const std::shared_ptr<QYVElementAttachment>& attachment) override;
  std::shared_ptr<plat::RunDelegate> createRunDelegate();

  std::string key;
  plat::Image image;
  std::string desc;
  bool isGif = false;
  plat::Size entitySize;
};

class QYVImageElement : public QYVElement {
 public:
  std::string className() const override { return "QYVImageElement"; }
  std::string glyphRunClass() const override { return "QYVImageGlyphRun"; }
  static const plat::KeyTable& classKeys();
  const plat::KeyTable* keyTable() const override { return &classKeys(); }

  static std::shared_ptr<QYVImageElement> elementWithImageName(const std::string& imageName,
                                                               plat::Size maxSize);
  static std::shared_ptr<QYVImageElement> elementWithKey(const std::string& key, bool isGif,
                                                         plat::Size maxSize);

  // entitySize from the image, scaled down to fit maxSize; 0 × 0 without an image.
  void setImageSize();
  // Reads the image, then setImageSize. The base reads the bundle image named by the key (with
  // its frames when it is a GIF) when the element has no image yet; a subclass may supply it
  // otherwise.
  virtual void reset();
  void resetForBuild() override { reset(); }

  void decorateSubAttributes(plat::AttributedString& string,
                             const std::shared_ptr<QYVElementAttachment>& attachment) override;
  std::shared_ptr<plat::RunDelegate> createRunDelegate();

  // Observable under "downloadStatus".
  std::uint64_t downloadStatus() const { return downloadStatus_; }
  void setDownloadStatus(std::uint64_t status);

  std::string key;
  bool isGif = false;
  bool isShowGifTag = false;
  plat::Size maxSize;
  plat::Image image;
  // The frames of a GIF image read by reset (unset for still pictures).
  std::shared_ptr<const plat::AnimatedImage> animatedImage;
  plat::Size entitySize;
  std::string imageName;

 private:
  std::uint64_t downloadStatus_ = 0;
};

// The sizes the run delegates of faces and images report.
double QYVFaceRunDelegateAscentCallback(const QYVFaceElement& face);
double QYVFaceRunDelegateDescentCallback(const QYVFaceElement& face);
double QYVFaceRunDelegateWidthCallback(const QYVFaceElement& face);
double QYVImageRunDelegateAscentCallback(const QYVImageElement& image);
double QYVImageRunDelegateDscentCallback(const QYVImageElement& image);
double QYVImageRunDelegateWidthCallback(const QYVImageElement& image);
