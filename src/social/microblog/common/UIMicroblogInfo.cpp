/*
 * Turns a server record into a post model ready for display. The share card is read first, because
 * it decides which text is parsed into the document; the forwarded root follows as a second model.
 * List and detail posts go through one builder and differ in the text they choose, while roots and
 * placeholders get no root of their own, so the nesting is one level deep. Voice and video are
 * left out of that work: they are derived from the record on first read and then kept.
 */
#include "social/microblog/common/UIMicroblogInfo.h"

#include <algorithm>

#include "contentservice/CSDentry.h"
#include "foundation/categories/ZXUStringHelper.h"
#include "platform/base/TextFormat.h"
#include "social/microblog/common/MicroBlogComponentHelper.h"
#include "social/microblog/common/MicroblogPostText.h"
#include "uikit/richtext/QYVDocument.h"

namespace {

using plat::Value;

std::string localized(const char* key) {
  return MicroBlogComponentHelper::localizedString(key);
}

// The addition as a dictionary; an absent, empty or malformed one reads as empty.
Value additionObject(const std::string& addition) {
  if (addition.empty()) return Value::dictionary();
  plat::Error error;
  Value parsed = Value::fromJSON(addition, &error);
  // Valid JSON that is not an object, such as "[1]", also reads as empty, so callers can look up
  // keys without checking the kind.
  return !error && parsed.isDictionary() ? parsed : Value::dictionary();
}

std::string textOf(const Value& value) {
  return value.isNull() ? std::string() : value.stringValue();
}

// Accepts integers, decimals and text. Negative input is clamped before the cast: -5 gives 0
// instead of wrapping to a huge unsigned number, and 3.7 gives 3.
std::uint64_t countOf(const Value& value) {
  if (value.isNull()) return 0;
  if (value.isString() || value.type() == Value::Type::Int)
    return static_cast<std::uint64_t>(std::max<std::int64_t>(value.integerValue(), 0));
  if (value.type() == Value::Type::Double)
    return static_cast<std::uint64_t>(std::max(value.doubleValue(), 0.0));
  return value.unsignedLongLongValue();
}

std::string downloadAddress(const std::string& dentryId, std::int64_t size) {
  return CSDentry::getDownURLWithSession("", dentryId, "", size).value_or("");
}

}  // namespace

bool UIMicroblogInfo::getMicroblogTypeWithAddition(const std::string& addition) {
  const Value object = additionObject(addition);
  const Value& share = object["share"];
  // Leaves before a field is touched, so card values set earlier survive a call that answers
  // false.
  if (!share.isDictionary()) return false;
  shareContent = textOf(share["content"]);
  shareFrom = textOf(share["from"]);
  shareURL = textOf(share["cmp_url"]);
  iconString = textOf(share["icon"]);
  shareWebURL = textOf(share["url"]);
  shareInputContent = textOf(share["input_content"]);
  if (shareInputContent.empty()) shareInputContent = localized(kShareTipKey);
  return true;
}

UIMicroblogInfo::Ptr UIMicroblogInfo::build(MicroblogInfo record, std::uint64_t orgId, std::uint64_t vOrgId,
                                            bool detail) {
  auto post = create();
  post->orgId = orgId;
  post->vOrgId = vOrgId;
  // Must come before the record is moved into the post, so that the steps below read the tip in
  // place of the deleted text. The detail page replaces the article as well, since a truncated
  // post takes its text from there.
  if (record.status == 2) {
    record.content = localized(kForwardTipKey);
    if (detail) record.article = record.content;
  }
  post->microblog = std::move(record);
  post->type = 0;
  // From here on the stored record is read; the parameter has been moved from.
  const MicroblogInfo& m = post->microblog;
  post->microblogType = post->getMicroblogTypeWithAddition(m.addition) ? 1 : 0;
  const bool share = post->microblogType == 1;
  if (detail) {
    // A truncated post with content "abc" and article "abcdef" is parsed as "abcdef" here, while
    // the list branch parses "abc" and asks for the long-article element.
    const std::string& text = share ? post->shareInputContent : (m.isTruncated ? m.article : m.content);
    post->document = MicroblogPostText::document(text, false, m.scopeType, m.scopeID);
  } else {
    post->document = MicroblogPostText::document(share ? post->shareInputContent : m.content,
                                                 !share && m.isTruncated, m.scopeType, m.scopeID);
  }
  // Needs the record and both organisation ids in place, because the root model is given the same
  // ids.
  post->setRootFromRecord();
  return post;
}

void UIMicroblogInfo::setRootFromRecord() {
  switch (microblog.rootMicroBlogStatus) {
    case 1:
      // Status 1 without a root record leaves no root at all, not a placeholder. The root is
      // passed as a copy, so the post's record keeps its own.
      uiRootMicroblog = microblog.rootMicroBlog
                            ? initWithRootMicroBlogInfo(*microblog.rootMicroBlog, orgId, vOrgId)
                            : nullptr;
      break;
    case 2:
      uiRootMicroblog = initWithContent(localized(kRootLoadingKey), orgId, vOrgId);
      break;
    case 3:
      uiRootMicroblog = initWithContent(localized(kRootGoneKey), orgId, vOrgId);
      break;
    default:
      uiRootMicroblog = nullptr;
  }
}

UIMicroblogInfo::Ptr UIMicroblogInfo::initWithMicroBlogInfoInListPage(MicroblogInfo record,
                                                                      std::uint64_t orgId,
                                                                      std::uint64_t vOrgId) {
  return build(std::move(record), orgId, vOrgId, false);
}

UIMicroblogInfo::Ptr UIMicroblogInfo::initWithMicroBlogInfoInDetailPage(MicroblogInfo record,
                                                                        std::uint64_t orgId,
                                                                        std::uint64_t vOrgId) {
  return build(std::move(record), orgId, vOrgId, true);
}

UIMicroblogInfo::Ptr UIMicroblogInfo::initWithRootMicroBlogInfo(MicroblogInfo root, std::uint64_t orgId,
                                                                std::uint64_t vOrgId) {
  auto post = create();
  post->orgId = orgId;
  post->vOrgId = vOrgId;
  post->microblog = std::move(root);
  const MicroblogInfo& m = post->microblog;
  post->microblogType = post->getMicroblogTypeWithAddition(m.addition) ? 1 : 0;
  // The name is made markup-safe because it is placed between the tags of the mention, where
  // markup characters of its own would disturb the parsing.
  const std::string name = MicroblogPostText::markupSafeName(MicroblogPostText::displayName(m.userID));
  const std::string& text = post->microblogType == 1 ? post->shareInputContent : m.content;
  // For uid 42, name "Ann" and text "hi" this gives "<M 42>@Ann</M>:hi".
  const std::string markup = plat::formatText(kRootTextFormat, {std::to_string(m.userID), name, text});
  post->document = MicroblogPostText::document(markup, false, m.scopeType, m.scopeID);
  post->type = 0;
  return post;
}

UIMicroblogInfo::Ptr UIMicroblogInfo::initWithContent(const std::string& content, std::uint64_t orgId,
                                                      std::uint64_t vOrgId) {
  // Only the content, the ids and the document are set; the other fields keep their defaults, so
  // the placeholder counts as an ordinary post from the server.
  auto post = create();
  post->orgId = orgId;
  post->vOrgId = vOrgId;
  post->microblog.content = content;
  post->document = MicroblogPostText::document(content, false, "", "");
  return post;
}

std::shared_ptr<MicroblogAudio> UIMicroblogInfo::audio() {
  // An object given through setAudio wins over the record; otherwise the first one built is handed
  // to later callers, so they share one instance.
  if (audio_) return audio_;
  if (zxu_isEmpty(microblog.audioId)) return nullptr;
  auto audio = std::make_shared<MicroblogAudio>();
  audio->audioId = microblog.audioId;
  audio->filePath = MicroBlogComponentHelper::wavFilePathByName(microblog.audioId).value_or("");
  if (!microblog.addition.empty()) {
    // Taken by value, because the parsed dictionary is a temporary that is gone after this
    // statement.
    const Value details = additionObject(microblog.addition)["audio"];
    audio->duration = countOf(details["duration"]);
    audio->size = countOf(details["size"]);
  }
  audio_ = audio;
  return audio_;
}

std::shared_ptr<MicroblogVideo> UIMicroblogInfo::microblogVideo() {
  // Works like audio(): a video already set or built is returned as it is, and later changes to
  // the record no longer affect it.
  if (microblogVideo_) return microblogVideo_;
  if (zxu_isEmpty(microblog.videoId)) return nullptr;
  auto video = std::make_shared<MicroblogVideo>();
  video->videoId = microblog.videoId;
  video->video.filePath = MicroBlogComponentHelper::videoPathByName(microblog.videoId).value_or("");
  if (!microblog.addition.empty()) {
    const Value details = additionObject(microblog.addition)["video"];
    video->video.duration = static_cast<double>(countOf(details["duration"]));
    video->video.size = countOf(details["size"]);
    const Value& image = details["image"];
    // Without an image dictionary no preview is assigned, though the video itself is still built.
    if (image.isDictionary()) {
      MicroBlogImage preview;
      preview.image_width = image["width"].doubleValue();
      preview.image_height = image["height"].doubleValue();
      const std::string id = textOf(image["imageid"]);
      preview.image_big = downloadAddress(id, 960);
      preview.image_small = downloadAddress(id, 160);
      video->previewImage = std::move(preview);
    }
  }
  microblogVideo_ = video;
  return microblogVideo_;
}
