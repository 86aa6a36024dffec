/*
 * Builds the screen for writing a forum post and carries the post from typed text to a finished
 * request. sendPost checks the input and packs it into a record, startSending moves the record to
 * a background queue, and there onPostSendWithSending uploads the pictures before sendNewPost
 * creates the post. Outcomes return to the main queue as notifications, because the screen may
 * already have closed by then. Picked and pasted mentions share one table from visible key to
 * markup, which processAtMsg reads when the record is made. Text and pictures set before the view
 * loads are taken over by viewDidLoad.
 */
#include "social/forum/editor/PostEditorViewController.h"

#include <algorithm>

#include "foundation/ZXULog.h"
#include "foundation/ZXUWriteAnswer.h"
#include "foundation/categories/ZXUJSONSerialization.h"
#include "foundation/categories/ZXUStringHelper.h"
#include "platform/base/Text.h"
#include "platform/base/TextFormat.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/files/UserDefaults.h"
#include "platform/image/ImageObject.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Font.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/RegularExpression.h"
#include "platform/ui/Screen.h"
#include "social/forum/common/ForumComponentHelper.h"
#include "social/forum/common/ForumComponentSettings.h"
#include "social/forum/common/ForumPostProgress.h"
#include "social/forum/common/ForumScreenFactory.h"
#include "social/forum/common/UIForumImageSession.h"
#include "social/forum/common/UIImageForum.h"
#include "social/forum/editor/ForumCurrentUser.h"
#include "social/forum/editor/ForumTextRules.h"
#include "social/forum/sdk/ForumServiceManager.h"
#include "social/forum/sdk/ForumTimeCostRecord.h"
#include "uikit/QYVNavigationExtensions.h"
#include "uikit/QYVToastHud.h"
#include "uikit/richtext/QYVDocument.h"
#include "uikit/smiley/QYVSmileyManager.h"

namespace {

std::string text(const std::string& key) {
  return ForumComponentHelper::localizedString(key);
}

// A skin that has no colour for the key leaves the label's present colour as it is.
void setSkinTextColor(plat::Label& label, const char* key) {
  if (auto color = ForumComponentHelper::colorWithKey(key)) label.setTextColor(*color);
}

void setSkinTextColor(plat::TextView& view, const char* key) {
  if (auto color = ForumComponentHelper::colorWithKey(key)) view.setTextColor(*color);
}

// The block owns both arguments, so the caller may return before it runs. Even a call made on the
// main thread is queued rather than run at once, and blocks queued earlier are delivered first.
void postOnMain(std::string name, plat::Value object) {
  plat::DispatchQueue::main()->async([name = std::move(name), object = std::move(object)] {
    plat::NotificationCenter::defaultCenter()->post(name, object);
  });
}

plat::Value recordValue(const std::shared_ptr<UIForumSendingPostInfo>& record) {
  return plat::Value(std::static_pointer_cast<plat::Object>(record));
}

bool isDigit(char16_t c) {
  return c >= u'0' && c <= u'9';
}

// Picture upload: the ids joined by "," and their metadata, or the failure's text.
struct UploadResult {
  // Starts as true so that a post without pictures counts as a successful upload with no ids.
  bool ok = true;
  std::string ids;
  plat::Value metadata;
  std::string errorMessage;
};

// Uploads one picture after another and gives up at the first failure, returning no ids at all, so
// a post is never created with part of its pictures after a failed upload. Two pictures stored as
// "a" and "b" give the ids "a,b" and the metadata {"a": "jpg", "b": "jpg", "imageSize": {"a":
// {...}, "b": {...}}}.
UploadResult sendImages(const std::vector<plat::Image>& images) {
  UploadResult result;
  if (images.empty()) return result;
  ZXU_LOG_DEBUG("论坛-上传图片开始");
  plat::Error error;
  auto session =
      std::make_shared<UIForumImageSession>()->getUIForumImageSessionWithUid(forumCurrentUid(), &error);
  if (!session) {
    // The error may name the upload address, which holds the session: only its domain and code.
    ZXU_LOG_DEBUG("论坛-上传图片失败，错误信息 = {} {}", error.domain, error.code);
    return {false, {}, {}, text("ForumCommon_SendImage_Failed")};
  }
  plat::Value metadata = plat::Value::dictionary();
  plat::Value sizes = plat::Value::dictionary();
  const long n = static_cast<long>(images.size());
  for (long i = 1; i <= n; ++i) {
    const plat::Image& image = images[static_cast<std::size_t>(i - 1)];
    plat::Error failed;
    const auto entry = upLoadImageWithImagesession(image, session, "jpg", &failed);
    if (!entry) {
      ZXU_LOG_ERROR("论坛发帖 上传 {}/{} 张图片失败，错误信息 = {} {}", i, n, failed.domain, failed.code);
      return {false, {}, {}, text("ForumCommon_SendImage_Failed")};
    }
    ZXU_LOG_DEBUG("论坛发帖 上传 {}/{} 个图片成功", i, n);
    // An entry without an id adds neither a list item nor metadata, which keeps empty items and
    // stray commas out of the joined ids.
    if (entry->dentryId.empty()) continue;
    if (!result.ids.empty()) result.ids += ",";
    result.ids += entry->dentryId;
    metadata.set(entry->dentryId, "jpg");
    sizes.set(entry->dentryId,
              plat::Value::dictionary({{"height", image.height()}, {"width", image.width()}}));
  }
  ZXU_LOG_DEBUG("论坛-上传图片结束");
  // Metadata is filled in only when there is at least one id. Otherwise it keeps its default
  // value, and sendNewPost adds the field only for a dictionary.
  if (!result.ids.empty()) {
    metadata.set("imageSize", sizes);
    result.metadata = metadata;
  }
  return result;
}

}  // namespace

PostEditorViewController::PostEditorViewController() {
  sectionInfo.uuid = "";
  sectionInfo.name = "";
}

PostEditorViewController::PostEditorViewController(const std::string& sectionId,
                                                   const std::string& sectionName) {
  sectionInfo.uuid = sectionId;
  sectionInfo.name = sectionName;
}

std::size_t PostEditorViewController::lengthOfContentInPost(const std::string& content) {
  return forumLengthOfContent(content);
}

// The key carries the user id, so the posting interval is counted separately for each account on
// the device: user 42 is stored under "42_timestampkey".
std::string PostEditorViewController::timestampKey(std::uint64_t uid) {
  return std::to_string(uid) + "_timestampkey";
}

// The order of the steps matters: the input view must exist before the component that is built
// around it, and the limit label before the counter that is placed beside it. The screen must
// already be owned by a shared_ptr, since shared_from_this is used here and in buildHeader.
void PostEditorViewController::viewDidLoad() {
  plat::ViewController::viewDidLoad();
  const auto root = view();
  const double w = root->bounds().width();
  const double h = root->bounds().height();
  if (auto color = ForumComponentHelper::colorWithKey("forum_mygroupview_background"))
    root->setBackgroundColor(*color);
  buildHeader();

  auto background = ForumComponentHelper::getBgViewImageWithImageKey("social_forum_bg_image",
                                                                     "forum_mygroupview_background");
  background->setFrame({0, 64, w, h - 64});
  root->addSubview(background);

  contentView_ = ForumComponentHelper::getBgViewImageWithImageKey("social_forum_editview_bg_image",
                                                                  "fourm_posteditorvc_background");
  const double contentHeight = plat::Screen::main().bounds().height() <= 480 ? 115 : 171;
  contentView_->setFrame({5, 74, w - 10, contentHeight});
  contentView_->layer().setCornerRadius(2);
  contentView_->setClipsToBounds(true);
  contentView_->setUserInteractionEnabled(true);
  root->addSubview(contentView_);

  const plat::Rect inner = contentView_->bounds();
  // fillPostContent may have run before the view loaded and left its text in a plain text view.
  // That text is saved here, because the next line replaces the view with one that has its proper
  // frame.
  const std::string kept = inputAreaView_ ? inputAreaView_->text() : std::string();
  inputAreaView_ = std::make_shared<plat::TextView>(plat::Rect{2, 2, inner.width() - 4, inner.height() - 29});
  inputAreaView_->setText(kept);
  inputAreaView_->setAutoresizingMask(plat::kFlexibleHeight);
  inputAreaView_->setPlaceholder(text("PostEditorViewController.TextPlaceHolder"));
  setSkinTextColor(*inputAreaView_, "forum_postedtiorvc_inputareaview_text");
  inputAreaView_->setFont(plat::Font::systemFont(14));
  inputAreaView_->setShowsVerticalScrollIndicator(false);
  inputAreaView_->setBackgroundColor(plat::Color::clearColor());
  contentView_->addSubview(inputAreaView_);

  maxNumLabel_ = std::make_shared<plat::Label>();
  maxNumLabel_->setText("/" + std::to_string(kMaxLength));
  maxNumLabel_->setFont(plat::Font::systemFont(10));
  maxNumLabel_->setTextAlignment(plat::TextAlignment::Right);
  setSkinTextColor(*maxNumLabel_, "forum_postedtiorvc_inputareaview_text");
  maxNumLabel_->sizeToFit();
  const double maxWidth = maxNumLabel_->frame().width();
  // Sits 10 points from the right and 9 from the bottom of the box. In a box 171 high the label
  // covers 152 to 162, while the input view ends at 2 + 142 = 144, so text and label do not
  // overlap.
  maxNumLabel_->setFrame({inner.width() - 10 - maxWidth, inner.height() - 9 - 10, maxWidth, 10});
  contentView_->addSubview(maxNumLabel_);

  countLabel_ = std::make_shared<plat::Label>();
  countLabel_->setFont(plat::Font::systemFont(14));
  countLabel_->setTextAlignment(plat::TextAlignment::Right);
  contentView_->addSubview(countLabel_);
  // Must come after maxNumLabel_ has its frame: the counter is positioned from that frame, and
  // refreshInputStringCount tests only countLabel_ and the input view for null.
  refreshInputStringCount();

  postEditorComponent_ = PostEditorComponent::create(
      inputAreaView_, std::static_pointer_cast<plat::ViewController>(shared_from_this()));
  postEditorComponent_->setSectionId(sectionInfo.uuid.value_or(""));
  postEditorComponent_->setDelegate(std::static_pointer_cast<PostEditorViewController>(shared_from_this()));
  // Pictures set before loading have to be handed to the component, because once it exists
  // sendPost takes the photos from it and not from pictureArray_.
  if (!pictureArray_.empty()) postEditorComponent_->pictures()->replaceWithPictures(pictureArray_);
  setSendButtonCouldBeUse();
}

void PostEditorViewController::buildHeader() {
  navigationItem().setTitle(text("PostEditorViewController.Title"));
  // The button handlers hold the screen weakly. The screen owns the button, so a strong pointer in
  // its handler would form a cycle and the screen would never be freed.
  std::weak_ptr<PostEditorViewController> weakSelf =
      std::static_pointer_cast<PostEditorViewController>(shared_from_this());
  qyv_setLeftBarButtonItemWithImage(*this, ForumComponentHelper::imageNamed("general_top_icon_back_normal"),
                                    ForumComponentHelper::imageNamed("general_top_icon_back_press"),
                                    [weakSelf] {
                                      if (auto self = weakSelf.lock()) self->leftHeaderButtonClick();
                                    });
  editButton_ = std::make_shared<plat::Button>(plat::Rect{0, 0, 35, 35}, plat::Button::Type::Custom);
  editButton_->setImageEdgeInsets({5, 5, 5, 5});
  editButton_->setImage(ForumComponentHelper::imageNamed("post_nav_send"), plat::kStateNormal);
  editButton_->setImage(ForumComponentHelper::imageNamed("type_selected"), plat::kStateHighlighted);
  editButton_->addTarget(
      [weakSelf](plat::Control&) {
        if (auto self = weakSelf.lock()) self->rightHeaderButtonClick();
      },
      plat::kTouchUpInside);
  // Disabled, the platform fades the button: a fade of the screen's own on top of it left the icon
  // unreadable.
  editButton_->setEnabled(false);
  navigationItem().setRightBarButtonItem(std::make_shared<plat::BarButtonItem>(editButton_));
}

void PostEditorViewController::viewDidAppear(bool animated) {
  plat::ViewController::viewDidAppear(animated);
  // Keyboard observation is paired with viewDidDisappear, so the component follows the keyboard
  // only while this screen is showing.
  if (!postEditorComponent_) return;
  postEditorComponent_->addObserverForUIKeyboard();
  postEditorComponent_->showMainPanel();
}

void PostEditorViewController::viewDidDisappear(bool animated) {
  plat::ViewController::viewDidDisappear(animated);
  if (postEditorComponent_) postEditorComponent_->removeObserverForUIKeyboard();
}

// Right-aligns the count against the left edge of the "/5000" label and lines up their bottom
// edges. Does nothing until the label exists, so it can be called before the view has loaded.
void PostEditorViewController::refreshInputStringCount() {
  if (!countLabel_) return;
  const std::size_t n = lengthOfContentInPost(inputAreaView_ ? inputAreaView_->text() : std::string());
  countLabel_->setText(std::to_string(n));
  // The colour changes as soon as the limit is reached, not when it is passed: 4999 still has the
  // normal colour and 5000 has the other, though sendPost accepts 5000 and refuses from 5001.
  setSkinTextColor(*countLabel_, n > kMaxLength - 1 ? "forum_postedtiorvc_countlabel_r"
                                                    : "forum_postedtiorvc_countlabel_o");
  countLabel_->sizeToFit();
  const plat::Rect limit = maxNumLabel_->frame();
  const double width = countLabel_->frame().width();
  countLabel_->setFrame({limit.x() - width, limit.maxY() - 14, width, 14});
}

// One picture is enough to allow sending. Without pictures the text needs at least one character
// that survives trimming, so spaces and line breaks alone keep the button off, matching the empty
// check in sendPost.
void PostEditorViewController::setSendButtonCouldBeUse() {
  bool enabled = !pictureArray_.empty();
  if (!enabled && inputAreaView_) {
    const std::string current = inputAreaView_->text();
    enabled = !current.empty() && !plat::text::trimWhitespaceAndNewlines(current).empty();
  }
  setSendButtonEnable(enabled);
}

// Keeps the bar item, the button inside it and the send button of the smiley panel in the same
// state. The change is queued, so it is not yet visible when this returns, and calls take effect
// in the order they were made. The weak pointer lets a closed screen go without waiting for the
// block.
void PostEditorViewController::setSendButtonEnable(bool enabled) {
  std::weak_ptr<PostEditorViewController> weakSelf =
      std::static_pointer_cast<PostEditorViewController>(shared_from_this());
  plat::DispatchQueue::main()->async([weakSelf, enabled] {
    auto self = weakSelf.lock();
    if (!self || !self->editButton_) return;
    if (auto item = self->navigationItem().rightBarButtonItem()) item->setEnabled(enabled);
    self->editButton_->setEnabled(enabled);
    if (self->postEditorComponent_) self->postEditorComponent_->setSmileySendButtonEnable(enabled);
  });
}

void PostEditorViewController::showToast(const std::string& message) {
  QYVToastHud::instance()->show(true, message, view());
}

void PostEditorViewController::fillPostContent(const std::vector<plat::Image>& images,
                                               const std::string& content) {
  if (!inputAreaView_) inputAreaView_ = std::make_shared<plat::TextView>();
  inputAreaView_->setText(content);
  pictureArray_ = images;
}

void PostEditorViewController::resend(const std::shared_ptr<UIForumSendingPostInfo>& record) {
  if (!record) return;
  startSending(record);
}

void PostEditorViewController::startSending(const std::shared_ptr<UIForumSendingPostInfo>& record) {
  // The start goes onto the main queue before anything the procedure posts there.
  postOnMain(kSendPostStart, recordValue(record));
  // The strong pointer keeps the screen alive for the whole background procedure. sendPost closes
  // the screen straight after this call, and onPostSendWithSending still needs a living object for
  // shared_from_this.
  auto self = std::static_pointer_cast<PostEditorViewController>(shared_from_this());
  plat::DispatchQueue::global()->async([self, record] { self->onPostSendWithSending(record); });
}

void PostEditorViewController::rightHeaderButtonClick() {
  if (postEditorComponent_) postEditorComponent_->hideInputPanel();
  sendPost(inputAreaView_ ? inputAreaView_->text() : std::string(),
           postEditorComponent_ ? postEditorComponent_->photoArray() : pictureArray_, {});
}

// The text and mention ids passed in are not used: the text is read from the input view and
// mentions are resolved through the table. The checks for interval, length and emptiness come
// first and return before anything is changed, so a refused post leaves the user's input in place.
void PostEditorViewController::sendPost(const std::string&, const std::vector<plat::Image>& images,
                                        const std::vector<std::uint64_t>&) {
  const plat::Value stored = plat::UserDefaults::standard()->objectForKey(timestampKey(forumCurrentUid()));
  // A user with no stored time, as before the first successful post, skips the interval check.
  if (stored.isDate() || stored.isNumber()) {
    const double elapsed = plat::Date::now().secondsSince1970 - stored.dateValue().secondsSince1970;
    // The bound itself is still refused: with an interval of 30, a try exactly 30 seconds after
    // the last success gets the toast, and one at 30.5 seconds goes through.
    if (elapsed <= static_cast<double>(ForumComponentSettings::current().ForumCreatePostSpacingInterval)) {
      showToast(text("ForumCreatePostSpacingInterval"));
      return;
    }
  }
  const std::string current = inputAreaView_ ? inputAreaView_->text() : std::string();
  // Measured before trimming and before mentions become markup, so the limit applies to the same
  // number the counter shows.
  if (lengthOfContentInPost(current) > kMaxLength) {
    auto alert = std::make_shared<plat::AlertView>(
        text("ForumCommon.TipTitle"),
        plat::formatText(text("PostEditorViewController.PostLengthLimit"), {std::to_string(kMaxLength)}),
        text("ForumCommon_YES"));
    alert->show();
    return;
  }
  const std::string trimmed = plat::text::trimWhitespaceAndNewlines(current);
  const std::vector<plat::Image> photos = postEditorComponent_ ? postEditorComponent_->photoArray() : images;
  if (zxu_isEmpty(trimmed) && photos.empty()) {
    showToast(text("ForumCreatePostContentEmpty"));
    return;
  }
  setSendButtonEnable(false);
  ForumTimeCostRecord::shareInstance()->beginRecordTimeKey(kTimingLabel);
  pictureArray_ = images;
  const auto record = createSendingPostInfoWithSendStr(trimmed, photos);
  startSending(record);
  std::weak_ptr<PostEditorViewController> weakSelf =
      std::static_pointer_cast<PostEditorViewController>(shared_from_this());
  // Queued behind the start notification, so listeners learn of the post before the screen leaves.
  // Clearing the input view then does no harm, as the record already holds its own text and
  // pictures.
  plat::DispatchQueue::main()->async([weakSelf] {
    if (auto self = weakSelf.lock()) self->leftHeaderButtonClick();
  });
}

std::shared_ptr<UIForumSendingPostInfo> PostEditorViewController::createSendingPostInfoWithSendStr(
    const std::string& trimmed, const std::vector<plat::Image>& images) {
  auto record = std::make_shared<UIForumSendingPostInfo>();
  // The author is fixed now and kept in the record, so a success is credited to this user even if
  // another account is signed in by the time the answer arrives.
  record->uid = forumCurrentUid();
  for (const auto& image : images)
    record->imageArr.push_back(plat::ImageObject::value(image));
  record->isFailed = false;
  record->sectionId = sectionInfo.uuid.value_or("");
  record->sectionName = sectionInfo.name.value_or("");
  if (zxu_isEmpty(trimmed) && !images.empty()) {
    record->contentText = text(kOnlyImageKey);
  } else {
    // Mentions are replaced first, then smileys are decoded, and the text before the smiley step
    // is kept if decoding yields nothing. processAtMsg turns line feeds into carriage returns, so
    // the last step turns them back: "a\nb" becomes "a\rb" and ends as "a\nb".
    std::string content = processAtMsg(trimmed);
    content = QYVSmileyManager::decodeRichText(content).value_or(content);
    plat::text::replaceAll(content, "\r", "\n");
    record->contentText = content;
  }
  // The document is set even when parsing gives nothing; its child list is then empty.
  record->document = std::make_shared<QYVDocument>();
  record->document->childElements = ForumPostProgress::parsePostComment(record->contentText)
                                        .value_or(std::vector<std::shared_ptr<QYVElement>>{});
  return record;
}

// Scans the text once in UTF-16 units and copies the plain stretches between mentions unchanged.
// With the keys "@Ann" and "@Ann(42)", the text "@Ann(42) hi" matches the longer key, so the two
// users are not mixed up. Inserted markup is not scanned again, so a key that occurs inside it is
// not replaced a second time.
std::string PostEditorViewController::processAtMsg(const std::string& content) const {
  const std::u16string units = plat::text::toUTF16(content);
  std::vector<std::pair<std::u16string, std::string>> keys;
  for (const auto& [key, markup] : atNamesDictionary_)
    keys.emplace_back(plat::text::toUTF16(key), markup);
  std::string out;
  // Start of the text not yet copied to the output. A key that is kept as typed does not move it,
  // so that key is copied along with the next plain stretch.
  std::size_t plainStart = 0;
  std::size_t i = 0;
  while (i < units.size()) {
    const std::pair<std::u16string, std::string>* best = nullptr;
    for (const auto& entry : keys)
      if (!entry.first.empty() && units.compare(i, entry.first.size(), entry.first) == 0 &&
          (!best || entry.first.size() > best->first.size()))
        best = &entry;
    if (!best) {
      ++i;
      continue;
    }
    // A match lies wholly inside the text, so this is at most units.size() and the subtraction
    // below cannot wrap. For the key "@Ann", "@Ann123" has three units left and stays as typed,
    // while "@Ann12" has two and is replaced, with "12" following the markup.
    const std::size_t after = i + best->first.size();
    // A key followed by a digit or "(" (with at least three characters behind it) may be the
    // start of another name: it stays as typed.
    const bool kept = units.size() - after >= 3 && (isDigit(units[after]) || units[after] == u'(');
    if (kept) {
      ++i;
      continue;
    }
    out += plat::text::fromUTF16(std::u16string_view(units).substr(plainStart, i - plainStart));
    out += best->second;
    i = after;
    plainStart = i;
  }
  out += plat::text::fromUTF16(std::u16string_view(units).substr(plainStart));
  plat::text::replaceAll(out, "\n", "\r");
  return out;
}

// backUpInputStr_ still holds the text from before this change when the smiley helper gets it, so
// it must be updated last. Counter and button are refreshed after the helper, so they reflect the
// text it leaves in the view.
void PostEditorViewController::refreshCountLabelAndSendButton(plat::TextView& textView) {
  ForumPostProgress::processDeleteSmilelyToTextView(textView, backUpInputStr_);
  refreshInputStringCount();
  setSendButtonCouldBeUse();
  backUpInputStr_ = textView.text();
}

void PostEditorViewController::didSelectedAtCompleteWithUserId(std::uint64_t uid,
                                                               const std::string& pickedName) {
  // A name must neither open nor close markup, in the text shown as in the mention.
  const std::string userName = forumMentionName(pickedName);
  // The first "Ann" gets the key "@Ann"; a later pick with id 7 gets "@Ann(7)", so the earlier
  // entry is not overwritten. The space is inserted but is not part of the key: it keeps a digit
  // typed next from touching the name, which would make processAtMsg leave the mention as plain
  // text.
  std::string inserted;
  if (!userName.empty()) {
    const std::string markup = forumMentionMarkup(uid, userName);
    std::string key = "@" + userName;
    if (atNamesDictionary_.count(key)) {
      key += "(" + std::to_string(uid) + ")";
      inserted = key + " ";
    } else {
      inserted = key + " ";
    }
    atNamesDictionary_[key] = markup;
  }
  if (inputAreaView_) {
    const std::u16string units = plat::text::toUTF16(inputAreaView_->text());
    const plat::Range selection = inputAreaView_->selectedRange();
    // Location and length count UTF-16 units and are cut to the text: with 5 units, a location of
    // 9 becomes 5 and the length 0. Selected text is replaced, and the cursor lands just after the
    // inserted mention.
    const std::size_t location = std::min(selection.location, units.size());
    const std::size_t length = std::min(selection.length, units.size() - location);
    const std::u16string add = plat::text::toUTF16(inserted);
    inputAreaView_->setText(
        plat::text::fromUTF16(units.substr(0, location) + add + units.substr(location + length)));
    inputAreaView_->setSelectedRange({location + add.size(), 0});
    // The next edit must be compared with the text that includes the mention, not with the one
    // before it.
    backUpInputStr_ = inputAreaView_->text();
  }
  refreshInputStringCount();
  setSendButtonCouldBeUse();
}

// The list replaces the former one, so removing the last picture leaves it empty and the text
// alone then decides whether sending is allowed.
void PostEditorViewController::isHaveImage(const std::vector<plat::Image>& images) {
  pictureArray_ = images;
  setSendButtonCouldBeUse();
}

// Replaces each mention's markup in pasted text by its visible name and files the markup in the
// mention table, so that processAtMsg can restore it on sending. A name already in the table gets
// the user id in brackets, as with a picked mention. Text without mentions is returned unchanged.
std::string PostEditorViewController::preparePastString(const std::string& pasted) {
  if (pasted.empty()) return "";
  const std::u16string units = plat::text::toUTF16(pasted);
  const auto matches = plat::RegularExpression::matchesOfPattern(std::u16string_view(units),
                                                                 plat::text::toUTF16(kForumMentionPattern));
  if (matches.empty()) return pasted;
  std::u16string out;
  std::size_t p = 0;
  for (const auto& match : matches) {
    if (match.location < p) continue;
    const std::u16string markup = units.substr(match.location, match.length);
    out += units.substr(p, match.location - p);
    // The user id is the first run of digits that does not begin with zero, so leading zeros are
    // stepped over: "0042" gives "42".
    const auto digits =
        plat::RegularExpression::matchesOfPattern(std::u16string_view(markup), u"[1-9][0-9]*");
    const std::u16string uid =
        digits.empty() ? u"" : markup.substr(digits.front().location, digits.front().length);
    // The name lies between the first ">" and the last "<". In "<x>Ann</x>" these are at 2 and 6,
    // giving the three units from 3 on, "Ann". If either is missing or they are out of order, the
    // name is empty.
    const std::size_t open = markup.find(u'>');
    const std::size_t close = markup.rfind(u'<');
    const std::u16string name = open != std::u16string::npos && close != std::u16string::npos && close > open
                                    ? markup.substr(open + 1, close - open - 1)
                                    : u"";
    std::string key = plat::text::fromUTF16(name);
    if (atNamesDictionary_.count(key)) key += "(" + plat::text::fromUTF16(uid) + ")";
    atNamesDictionary_[key] = plat::text::fromUTF16(markup);
    out += plat::text::toUTF16(key);
    p = match.location + match.length;
  }
  out += units.substr(std::min(p, units.size()));
  return plat::text::fromUTF16(out);
}

void PostEditorViewController::recordSuccessTimestamp() {
  ZXU_LOG_IF_UNWRITTEN(plat::UserDefaults::standard()->setObject(plat::Value(plat::Date::now()),
                                                                 timestampKey(forumCurrentUid())));
}

// Runs on the background queue, so everything that touches views or posts a notification is sent
// to the main queue. The network is tested before the upload begins, and each failure ends the
// procedure with a notification that carries the record, which can then be sent again.
void PostEditorViewController::onPostSendWithSending(const std::shared_ptr<UIForumSendingPostInfo>& record) {
  auto self = std::static_pointer_cast<PostEditorViewController>(shared_from_this());
  if (!ForumPostProgress::isNetworkAvaible(true)) {
    const std::string message = text("Status.STATUS_NETWORK_CONNECTION_FAILED");
    plat::DispatchQueue::main()->async([self, record, message] {
      self->setSendButtonEnable(true);
      plat::NotificationCenter::defaultCenter()->post(
          kCreatePostFailed,
          plat::Value::dictionary({{"sending", recordValue(record)}, {"errorMsg", message}}));
    });
    return;
  }
  plat::DispatchQueue::main()->async(
      [] { QYVSmileyManager::instance()->addRecentSmileyFromTmpRecentSmileyArray(); });
  std::vector<plat::Image> images;
  // Stored values that do not yield an image are left out of the upload.
  for (const auto& value : record->imageArr)
    if (auto image = plat::ImageObject::imageFrom(value)) images.push_back(*image);
  const UploadResult uploaded = sendImages(images);
  if (!uploaded.ok) {
    plat::DispatchQueue::main()->async([self, record, message = uploaded.errorMessage] {
      self->showToast(message);
      plat::NotificationCenter::defaultCenter()->post(
          kCreatePostFailed,
          plat::Value::dictionary({{"sending", recordValue(record)}, {"errorMsg", message}}));
    });
    return;
  }
  sendNewPost(record->contentText, uploaded.ids, uploaded.metadata, record);
}

// Called on the background queue because createPostSync holds the thread until the answer is
// there. The title is cut from the content itself, and article and addition stay unset when there
// is nothing to put in them.
void PostEditorViewController::sendNewPost(const std::string& content, const std::string& imageList,
                                           const plat::Value& addition,
                                           const std::shared_ptr<UIForumSendingPostInfo>& record) {
  ForumPostInfo request;
  ForumSectionSummary summary;
  summary.uuid = record->sectionId;
  summary.name = record->sectionName;
  request.forumSummary = summary;
  request.geo = ForumGeographyInfo{};
  request.title = ForumPostProgress::cutOutContent(content, kTitleWidth);
  if (!content.empty()) request.article = content;
  request.imageList = imageList;
  request.content_category = "TEXT";
  if (addition.isDictionary()) request.addition = zxu_jsonRepresentation(addition);
  // Only the title: the article is the user's whole text.
  ZXU_LOG_DEBUG("发送的帖子title:{}", request.title.value_or(""));

  plat::Error error;
  std::optional<ForumPostInfo> created;
  // Without a post service, created stays empty and the post takes the same failure path as a
  // refused request.
  if (auto service = ForumServiceManager::currentManager()->postService())
    created = service->createPostSync(request, &error);
  // From here the block need not keep the screen alive: the notifications go out whether or not it
  // still exists, and only the button and the messages shown on it depend on self.
  std::weak_ptr<PostEditorViewController> weakSelf =
      std::static_pointer_cast<PostEditorViewController>(shared_from_this());
  plat::DispatchQueue::main()->async([weakSelf, record, request, created, error] {
    auto center = plat::NotificationCenter::defaultCenter();
    auto self = weakSelf.lock();
    if (!created) {
      center->post(kCreatePostFailed,
                   plat::Value::dictionary({{"sending", recordValue(record)},
                                            {"result", request.JSONDictionary()},
                                            {"errorMsg", ForumComponentHelper::parseError(error)}}));
      if (self) {
        self->setSendButtonEnable(true);
        ForumComponentHelper::showForumError(error, self->view());
      }
    } else {
      if (self) self->setSendButtonEnable(true);
      center->post(kCreatePostSuccess, plat::Value::dictionary({{"sending", recordValue(record)},
                                                                {"result", created->JSONDictionary()}}));
      if (self) self->showToast(text("PostEditorViewController.PostSendSuccess"));
      // The interval starts from a successful creation only, so a failed post can be retried at
      // once. The id comes from the record and not from the current user, as the account may have
      // changed meanwhile.
      ZXU_LOG_IF_UNWRITTEN(plat::UserDefaults::standard()->setObject(plat::Value(plat::Date::now()),
                                                                     timestampKey(record->uid)));
    }
    ForumTimeCostRecord::shareInstance()->endRecordTimeKey(kTimingLabel, "", 1000);
  });
}

// Serves both the back button and the closing after a post is handed over, so in both cases the
// text is cleared and the keyboard dismissed before the screen is popped.
void PostEditorViewController::leftHeaderButtonClick() {
  if (inputAreaView_) {
    if (inputAreaView_->isFirstResponder()) inputAreaView_->resignFirstResponder();
    inputAreaView_->setText("");
  }
  if (auto navigation = navigationController()) navigation->popViewController(true);
}

void PostEditorViewController::fillPostContentForResend(const std::vector<plat::Value>& imageArr,
                                                        const std::string& text) {
  std::vector<plat::Image> images;
  for (const auto& value : imageArr)
    if (auto image = plat::ImageObject::imageFrom(value)) images.push_back(*image);
  fillPostContent(images, text);
}

void ForumEditorScreens::registerScreens() {
  ForumScreenFactory::registerScreen("PostEditorViewController", [](const plat::Value& arguments) {
    const auto textOf = [&](const char* key) {
      // A missing or non-string argument becomes an empty string, so the screen can be opened
      // without a section.
      return arguments[key].isString() ? arguments[key].stringValue() : std::string();
    };
    return std::make_shared<PostEditorViewController>(textOf("sectionId"), textOf("sectionName"));
  });
}
