/*
 * Builds the form's two text blocks and decides, on edits, whether their failure frame shows. Both
 * follow one path: the changed text is reduced to its committed part while a Chinese keyboard
 * composes, kept in stringBefore_ and handed to judgeString, which sets the frame and raises the
 * message. The name hears of edits through a notification, the introduction through its text
 * view's delegate call. Views must come from create, because build needs a shared owner to
 * register them as delegates.
 */
#include "social/forum/sectioncreate/SectionCreateEntryViews.h"

#include "platform/ui/Layer.h"

#include "platform/base/Text.h"
#include "platform/base/TextFormat.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Font.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Shared.h"
#include "social/forum/common/ForumComponentHelper.h"
#include "uikit/QYVMessageHud.h"

namespace {

constexpr const char* kViewColorKey = "forum_section_views_background";
constexpr const char* kNameLineColorKey = "forum_sectioncreateview_background_color";
constexpr const char* kIntroLineColorKey = "forum_emptycell_background";

void message(const std::string& text, double delay) {
  QYVMessageHud::instance()->showMsg(text, false, delay);
}

// What a composing keyboard leaves to judge: the committed text in front of the marked text, or
// the last judged text while composing starts at the beginning. Nothing when nothing is marked.
std::optional<std::string> committedPart(const std::string& text, const std::optional<plat::Range>& marked,
                                         const std::string& before) {
  if (!marked) return std::nullopt;
  const std::size_t b = marked->location;
  const std::size_t m = marked->length;
  if (b == 0 && m == 0) return text;
  // With "ab" typed and "ni" being composed after it, the text is "abni" and the mark {2, 2}, so
  // "ab" is judged. Text behind the mark is left out too.
  if (b > 0 || m == 0) return plat::text::substring(text, 0, b);
  // Composing in front of everything leaves no prefix: for "niab" with the mark {0, 2} the earlier
  // "ab" stands in. In a field that was empty the earlier text is empty too, and the callers then
  // clear the failure frame.
  return before;
}

}  // namespace

std::shared_ptr<SectionCreateNameView> SectionCreateNameView::create(plat::Rect frame,
                                                                     const std::string& title) {
  // Two steps, because build asks for a shared pointer to the view, which does not exist yet
  // inside the constructor.
  auto view = std::make_shared<SectionCreateNameView>(frame);
  view->build(title);
  return view;
}

SectionCreateNameView::~SectionCreateNameView() {
  plat::NotificationCenter::defaultCenter()->removeObserver(this);
}

void SectionCreateNameView::build(const std::string& title) {
  const double w = frame().width();
  setBackgroundColor(ForumComponentHelper::colorWithKey(kViewColorKey));
  nameLineView_ = SectionSeperatorLineView::create({0, 0, w, SectionSeperatorLineView::kHeight}, title);
  nameLineView_->setBackgroundColor(ForumComponentHelper::colorWithKey(kNameLineColorKey));
  addSubview(nameLineView_);
  // The failure frame spans y 32 to 70 and the field y 34 to 68, so it shows two points above and
  // below. It is added first so that the field lies on top.
  nameFaileImageView_ = std::make_shared<plat::ImageView>(plat::Rect{0, 32, w, 38});
  nameFaileImageView_->setImage(ForumComponentHelper::imageNamed(kFailImage));
  nameFaileImageView_->setHidden(true);
  addSubview(nameFaileImageView_);
  nameTextField_ = std::make_shared<plat::TextField>(plat::Rect{31, 34, w - 38, 34});
  nameTextField_->setFont(plat::Font::systemFont(14));
  // A box and a prompt: a person sees where the name goes before typing it.
  nameTextField_->setBorderStyle(plat::TextField::BorderStyle::RoundedRect);
  nameTextField_->setPlaceholder(ForumComponentHelper::localizedString(kNamePlaceholderKey));
  nameTextField_->setReturnKeyType(plat::ReturnKeyType::Next);
  const auto self = std::static_pointer_cast<SectionCreateNameView>(plat::shared(this));
  nameTextField_->setDelegate(std::static_pointer_cast<plat::TextFieldDelegate>(self));
  addSubview(nameTextField_);
  // The closure holds the view weakly and uses the raw field pointer for comparison alone. The
  // comparison is needed because other text fields post the same notification.
  std::weak_ptr<SectionCreateNameView> weak = self;
  const auto field = nameTextField_.get();
  plat::NotificationCenter::defaultCenter()->addObserver(
      self, plat::kTextFieldTextDidChangeNotification, [weak, field](const plat::Notification& note) {
        const auto view = weak.lock();
        if (view && note.object.as<plat::TextField>().get() == field) view->textFiledEditChanged();
      });
}

// Works on UTF-16 units: a character beyond U+FFFF arrives as two surrogates, both outside the
// accepted ranges, and fails. The empty string passes, so a caller that needs a name must test for
// that itself.
bool SectionCreateNameView::isMatchRegex(const std::string& text) {
  for (const char16_t unit : plat::text::toUTF16(text)) {
    const bool ascii = (unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z') ||
                       (unit >= u'0' && unit <= u'9') || unit == u'_';
    if (!ascii && !(unit >= 0x4E00 && unit <= 0x9FA5)) return false;
  }
  return true;
}

// The pattern outranks the length: 31 letters bring the length message, 31 characters with a space
// among them the illegal one. Exactly 30 units pass.
void SectionCreateNameView::judgeString(const std::string& text) {
  const bool matches = isMatchRegex(text);
  if (matches && plat::text::utf16Length(text) > kMaxLength) {
    message(plat::formatText(ForumComponentHelper::localizedString(kLengthKey), {std::to_string(kMaxLength)}),
            kHudDelay);
    nameFaileImageView_->setHidden(false);
  } else if (!matches) {
    message(ForumComponentHelper::localizedString(kIllegalKey), kHudDelay);
    nameFaileImageView_->setHidden(false);
  } else {
    nameFaileImageView_->setHidden(true);
  }
}

void SectionCreateNameView::textFiledEditChanged() {
  const std::string text = nameTextField_->text();
  // Without this, composing from the start would bring back a verdict on deleted text.
  if (text.empty()) stringBefore_.clear();
  const std::string& language = plat::Keyboard::shared().primaryLanguage();
  const auto marked = nameTextField_->markedTextRange();
  if ((language == "zh-Hans" || language == "zh-Hant") && marked) {
    const std::string judged = committedPart(text, marked, stringBefore_).value_or("");
    stringBefore_ = judged;
    if (!judged.empty()) return judgeString(judged);
    isShowTipView_ = false;
    stringBefore_.clear();
    // Nothing committed is no failure, so a frame left from earlier text goes away.
    nameFaileImageView_->setHidden(true);
    return;
  }
  // Kept for a later change that composes at the very start and has no other text to judge.
  stringBefore_ = text;
  judgeString(text);
}

// The Next key hands over to the form, which drops the keyboard and scrolls to the category tree.
bool SectionCreateNameView::textFieldShouldReturn(plat::TextField&) {
  if (const auto delegate = delegate_.lock()) delegate->gotoNextEvent();
  return true;
}

void SectionCreateNameView::textFieldDidBeginEditing(plat::TextField&) {
  const std::string text = nameTextField_->text();
  if (!isShowTipView_ || plat::text::utf16Length(text) > kMaxLength || !isMatchRegex(text)) return;
  if (const auto delegate = delegate_.lock()) delegate->showNameLimitMessage();
  isShowTipView_ = false;
}

std::shared_ptr<SectionCreateIntroView> SectionCreateIntroView::create(plat::Rect frame,
                                                                       const std::string& title) {
  auto view = std::make_shared<SectionCreateIntroView>(frame);
  view->build(title);
  return view;
}

void SectionCreateIntroView::build(const std::string& title) {
  const double w = frame().width();
  setBackgroundColor(ForumComponentHelper::colorWithKey(kViewColorKey));
  lineView_ = SectionSeperatorLineView::create({0, 0, w, SectionSeperatorLineView::kHeight}, title);
  lineView_->setBackgroundColor(ForumComponentHelper::colorWithKey(kIntroLineColorKey));
  addSubview(lineView_);
  // In the 162 points the form gives, 130 remain below the title; the text view, inset 15 above
  // and below, gets 100 of them, from y 47 to 147.
  const double frameHeight = frame().height() - 32;
  introFaileImageView_ = std::make_shared<plat::ImageView>(plat::Rect{0, 32, w, frameHeight});
  introFaileImageView_->setImage(ForumComponentHelper::imageNamed(SectionCreateNameView::kFailImage));
  introFaileImageView_->setHidden(true);
  addSubview(introFaileImageView_);
  introTextView_ = std::make_shared<plat::TextView>(plat::Rect{31, 32 + 15, w - 45, frameHeight - 30});
  // Boxed and hinted like the name field above it: a bare text area read as no entry at all.
  introTextView_->setBackgroundColor(plat::Color::whiteColor());
  introTextView_->layer().setBorderWidth(1);
  introTextView_->layer().setBorderColor(plat::Color::white(0.8));
  introTextView_->layer().setCornerRadius(5);
  introTextView_->setPlaceholder(ForumComponentHelper::localizedString(kPlaceholderKey));
  introTextView_->setFont(plat::Font::systemFont(14));
  introTextView_->setDelegate(std::static_pointer_cast<plat::TextViewDelegate>(
      std::static_pointer_cast<SectionCreateIntroView>(plat::shared(this))));
  addSubview(introTextView_);
}

// 140 units pass and 141 fail; a character beyond U+FFFF counts as two. There is no pattern test
// here.
void SectionCreateIntroView::judgeString(const std::string& text) {
  if (plat::text::utf16Length(text) > kMaxLength) {
    introFaileImageView_->setHidden(false);
    message(ForumComponentHelper::localizedString(kTipKey), kHudDelay);
  } else {
    introFaileImageView_->setHidden(true);
  }
}

void SectionCreateIntroView::textViewDidChange(plat::TextView& textView) {
  const std::string text = textView.text();
  if (text.empty()) stringBefore_.clear();
  const auto marked = textView.markedTextRange();
  // Only the simplified Chinese keyboard composes apart; with "zh-Hant" the whole text counts.
  if (plat::Keyboard::shared().primaryLanguage() == "zh-Hans" && marked) {
    const std::string judged = committedPart(text, marked, stringBefore_).value_or("");
    stringBefore_ = judged;
    if (!judged.empty()) return judgeString(judged);
    stringBefore_.clear();
    introFaileImageView_->setHidden(true);
    return;
  }
  stringBefore_ = text;
  judgeString(text);
}

void SectionCreateIntroView::textViewDidBeginEditing(plat::TextView& textView) {
  if (!isShowIntroTipView_ || plat::text::utf16Length(textView.text()) > kMaxLength) return;
  if (const auto delegate = delegate_.lock()) delegate->showIntroLimitMessage();
}
