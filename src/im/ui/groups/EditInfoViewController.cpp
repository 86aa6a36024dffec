/*
 * Runs a page that edits one text, in a single-line field or a multi-line view; viewDidLoad builds
 * both and hides one according to type_. Typing reaches refreshPlaceholder and
 * refreshInputStringCount by a notification for the field and by textViewDidChange for the view,
 * and both read the text back through editorText. The header button and the field's Return key
 * meet in rightHeaderButtonClick, which enters edit mode or validates the text, hands it over and
 * pops. type_ and role_ have to be set before the view loads, since the page is built from them.
 */
#include "im/ui/groups/EditInfoViewController.h"

#include "im/ui/shell/CommonMethods.h"
#include "im/ui/shell/IMBundleManager.h"
#include "im/ui/shell/IMFormat.h"
#include "im/ui/shell/IMTrackEventManager.h"
#include "im/ui/shell/UIViewControllerCore.h"
#include "platform/base/Text.h"
#include "platform/ui/Layer.h"
#include "uikit/QYVCommon.h"
#include "uikit/QYVHexColors.h"
#include "uikit/QYVNavigationExtensions.h"
#include "uikit/QYVToastHud.h"

namespace {

std::string text(const char* key) {
  return IMBundleManager::localizedText(key);
}
plat::Color color(const char* key) {
  return IMBundleManager::colorWithKey(key);
}
plat::Font font(const char* key) {
  return IMBundleManager::fontWithKey(key);
}

// Units after replacing `range` of `current` with `replacement`.
std::size_t lengthAfter(const std::string& current, plat::Range range, const std::string& replacement) {
  // Adding before subtracting keeps the unsigned sum from wrapping as long as the range lies
  // inside the text: 5 units with 2 replaced by 3 give 5 + 3 - 2 = 6.
  return plat::text::utf16Length(current) + plat::text::utf16Length(replacement) - range.length;
}

}  // namespace

// The page has to be owned by a shared_ptr, because viewDidLoad calls shared_from_this for its
// delegates and callbacks.
std::shared_ptr<EditInfoViewController> EditInfoViewController::initWithEditTitle(
    const std::string& title, const std::string& modifyString, std::uint64_t inputLimit, FinishBlock block) {
  return JWBaseViewController::create<EditInfoViewController>(title, modifyString, inputLimit,
                                                              std::move(block));
}

EditInfoViewController::EditInfoViewController(std::string title, std::string modifyString,
                                               std::uint64_t inputLimit, FinishBlock block)
    : titleString_(std::move(title)),
      infoString_(std::move(modifyString)),
      finishBlock_(std::move(block)),
      inputLimit_(inputLimit) {}

EditInfoViewController::~EditInfoViewController() {
  // textView_ is null if the view never loaded; observing_ likewise guards a token that was never
  // handed out.
  if (textView_) textView_->setDelegate({});
  if (observing_) plat::NotificationCenter::defaultCenter()->removeObserver(textFieldToken_);
}

// Maps the action name that updateHeaderButton puts in the header item to the overload without
// arguments. The two strings have to stay identical. The table is built once and shared by all
// pages of this class, so the handler takes the page from self and captures nothing.
const plat::SelectorTable& EditInfoViewController::classSelectors() {
  static const auto table = [] {
    plat::SelectorTable t;
    t.add("rightHeaderButtonClick:", [](plat::Object& self, const plat::Value&, const plat::Value&) {
      static_cast<EditInfoViewController&>(self).rightHeaderButtonClick();
      return plat::Value();
    });
    return t;
  }();
  return table;
}

std::string EditInfoViewController::placeholderKey(std::int64_t type) {
  switch (type) {
    case kTypeName:
      return "GroupChatManageViewController_group_name_edit";
    case kTypeNotice:
      return "EditInfoViewController_Group_Bulletin_PlaceHolder";
    case kTypeFreeText:
      return "EditInfoViewController_Please_Enter_Content";
    case kTypeIntroduction:
      return "EditInfoViewController_Group_Intro_PlaceHolder";
    default:
      return "";
  }
}

// Works on UTF-16 because the limit counts those units, not bytes. With limit 3, "ab" plus an
// emoji is 4 units; the third is a high surrogate, so n drops to 2 and "ab" remains. A limit of 0
// gives an empty string.
std::string EditInfoViewController::cutToLimit(const std::string& input, std::uint64_t limit) {
  std::u16string units = plat::text::toUTF16(input);
  if (units.size() <= limit) return input;
  std::size_t n = static_cast<std::size_t>(limit);
  // Never keep the first half of a surrogate pair alone.
  if (n > 0 && units[n - 1] >= 0xD800 && units[n - 1] <= 0xDBFF) --n;
  units.resize(n);
  return plat::text::fromUTF16(units);
}

void EditInfoViewController::viewDidLoad() {
  JWBaseViewController::viewDidLoad();
  isEditing_ = false;
  const auto root = view();
  root->setAutoresizingMask(plat::kFlexibleSize);
  root->setBackgroundColor(color(type_ == kTypeName ? "color_10" : "color_7"));
  navigationItem().setTitle(titleString_);

  // The callbacks below hold the page weakly: the page owns the button and the tap recognizer, so
  // a strong capture would form a cycle and the destructor would never run.
  const std::weak_ptr<EditInfoViewController> weak =
      std::static_pointer_cast<EditInfoViewController>(shared_from_this());
  // No particular field is named here, so the handler does not rely on the sender; it recomputes
  // both labels from this page's own editor.
  textFieldToken_ = plat::NotificationCenter::defaultCenter()->addObserver(
      plat::kTextFieldTextDidChangeNotification, [weak](const plat::Notification&) {
        if (const auto self = weak.lock()) {
          self->refreshPlaceholder();
          self->refreshInputStringCount();
        }
      });
  observing_ = true;

  textView_ = std::make_shared<plat::TextView>();
  textView_->setBackgroundColor(color("color_7"));
  textView_->setFont(font("character_4"));
  textView_->setTextColor(color("color_1"));
  textView_->setReturnKeyType(plat::ReturnKeyType::Default);
  textView_->setScrollEnabled(true);
  textView_->setTextContainerInset({10, 5, 0, 5});
  textView_->setClipsToBounds(true);
  // A notice or introduction starts read-only and becomes editable in enterEditMode.
  textView_->setEditable(type_ == kTypeFreeText);
  textView_->setDelegate(std::static_pointer_cast<plat::TextViewDelegate>(
      std::static_pointer_cast<EditInfoViewController>(shared_from_this())));
  root->addSubview(textView_);

  backGroundView_ = std::make_shared<plat::View>();
  backGroundView_->setBackgroundColor(color("color_7"));
  root->addSubview(backGroundView_);
  textField_ = std::make_shared<plat::TextField>();
  textField_->setBackgroundColor(plat::Color::clearColor());
  textField_->setFont(font("character_4"));
  textField_->setTextColor(color("color_1"));
  textField_->setDelegate(std::static_pointer_cast<plat::TextFieldDelegate>(
      std::static_pointer_cast<EditInfoViewController>(shared_from_this())));
  backGroundView_->addSubview(textField_);
  button_ = std::make_shared<plat::Button>();
  button_->setImage(IMBundleManager::imageNamed("general_search_icon_eliminate_normal.png"),
                    plat::kStateNormal);
  button_->setImage(IMBundleManager::imageNamed("general_search_icon_eliminate_pressed.png"),
                    plat::kStateHighlighted);
  button_->addTarget(
      [weak](plat::Control&) {
        if (const auto self = weak.lock()) self->clearButtonClick();
      },
      plat::kTouchUpInside);
  backGroundView_->addSubview(button_);

  // Both editors exist for every type, so later code can resign or lay out either one without a
  // null check; only visibility depends on the type.
  const bool multiLine = usesTextView();
  backGroundView_->setHidden(multiLine);
  textView_->setHidden(!multiLine);

  lineView_ = std::make_shared<plat::View>();
  lineView_->setBackgroundColor(color("color_8"));
  lineView_->setHidden(type_ != kTypeFreeText);
  root->addSubview(lineView_);

  labelTip_ = std::make_shared<plat::Label>();
  labelTip_->setTextAlignment(plat::TextAlignment::Left);
  labelTip_->setFont(font("character_4"));
  labelTip_->setTextColor(color("color_2"));
  labelTip_->setBackgroundColor(plat::Color::clearColor());
  labelTip_->setText(IMBundleManager::localizedText(placeholderKey(type_)));
  // The placeholder becomes a child of the editor in use, so it shares that editor's coordinates.
  // The other editor stays empty.
  if (multiLine) {
    textView_->addSubview(labelTip_);
    textView_->setText(infoString_);
  } else {
    textField_->addSubview(labelTip_);
    textField_->setText(infoString_);
  }

  countlabel_ = std::make_shared<plat::Label>();
  countlabel_->setTextAlignment(plat::TextAlignment::Right);
  countlabel_->setFont(font("character_6"));
  countlabel_->setTextColor(color("color_5"));
  countlabel_->setBackgroundColor(plat::Color::clearColor());
  countlabel_->layer().setCornerRadius(10);
  // The counter means nothing while a notice or introduction is only read; enterEditMode reveals
  // it.
  countlabel_->setHidden(type_ == kTypeNotice || type_ == kTypeIntroduction);
  root->addSubview(countlabel_);

  // These three calls need every subview above to exist: layoutEditors uses them without null
  // checks, and the refreshes fill in the placeholder and counter for the initial text.
  layoutEditors();
  refreshPlaceholder();
  refreshInputStringCount();

  tap_ = std::make_shared<plat::TapGestureRecognizer>([weak](plat::GestureRecognizer&) {
    if (const auto self = weak.lock()) self->hideKeyBoard();
  });
  tap_->setDelegate(std::static_pointer_cast<plat::GestureRecognizerDelegate>(
      std::static_pointer_cast<EditInfoViewController>(shared_from_this())));
  root->addGestureRecognizer(tap_);

  updateHeaderButton();
}

double EditInfoViewController::contentTop() const {
  // The page's view reaches under the navigation bar; its content starts below it.
  const auto navigation = navigationController();
  return navigation && !navigation->isNavigationBarHidden() ? kUIScreen_TopBarHeight : 0;
}

// Places all editor views from the current bounds, type_ and isEditing_, so it has to run again
// when one of them changes. Both editors share the same top edge, as only one is visible.
void EditInfoViewController::layoutEditors() {
  const plat::Rect b = view()->bounds();
  const double W = b.size.width;
  const double top = contentTop();
  double height = kStripHeight;
  // isEditing_ is tested first so that a notice being edited shrinks from the full remaining
  // height to the free-text height, which brings the line and counter below it into view.
  if (type_ == kTypeFreeText || isEditing_)
    height = kFreeTextHeight;
  else if (type_ == kTypeNotice || type_ == kTypeIntroduction)
    height = b.size.height - top;
  textView_->setFrame({{0, top}, {W, height}});
  textView_->setAutoresizingMask(plat::kFlexibleWidth);
  backGroundView_->setFrame({{0, top}, {W, kStripHeight}});
  button_->setFrame({{W - 10 - 16, 0}, {16, kStripHeight}});
  // The subtractions are the left margin, the button, the gap before it and the right margin. At W
  // = 375 the field covers 10 to 339 and the button 349 to 365.
  textField_->setFrame({{10, 0}, {W - 10 - 16 - 10 - 10, kStripHeight}});
  lineView_->setFrame({{10, top + height + 1}, {W - 10, 1}});
  const double editorWidth = usesTextView() ? W : textField_->frame().size.width;
  labelTip_->setFrame({{10, 12}, {editorWidth - 10, 18}});
  countlabel_->setFrame({{10, top + height + 10}, {W - 10 - 30, 20}});
}

void EditInfoViewController::viewDidAppear(bool animated) {
  JWBaseViewController::viewDidAppear(animated);
  if (focused_) return;
  // The keyboard focus needs the window, which the page has from here on.
  focused_ = true;
  // The bounds or the navigation bar may have changed since viewDidLoad, so the frames are
  // computed again before the keyboard comes up. The focused_ flag limits this to the first
  // appearance; coming back from a covering page does not reopen the keyboard.
  layoutEditors();
  if (usesTextView() && textView_->isEditable())
    textView_->becomeFirstResponder();
  else if (type_ == kTypeName)
    textField_->becomeFirstResponder();
}

void EditInfoViewController::viewWillAppear(bool animated) {
  JWBaseViewController::viewWillAppear(animated);
  IMTrackEventManager::beginLogPageView(kPageName);
}

void EditInfoViewController::viewWillDisappear(bool animated) {
  // The toast is hidden only when the page is really leaving; being covered by another page leaves
  // it alone.
  if (isMovingFromParentViewController() || isBeingDismissed()) QYVToastHud::instance()->hide(true, view());
  JWBaseViewController::viewWillDisappear(animated);
  IMTrackEventManager::endLogPageView(kPageName);
}

// Has to be called after each change of isEditing_. Both icons carry the same action, and
// rightHeaderButtonClick decides by the same state whether a tap means edit or submit.
void EditInfoViewController::updateHeaderButton() {
  const bool viewing = (type_ == kTypeNotice || type_ == kTypeIntroduction) && !isEditing_;
  // Role 1 may read but not edit, so the button that leads to edit mode is removed. The other
  // types keep their submit button whatever the role.
  if (viewing && role_ == 1) {
    navigationItem().setRightBarButtonItems({});
    return;
  }
  plat::Value item = plat::Value::dictionary();
  if (viewing) {
    item.set("foreground_image", "general_top_icon_writing_normal.png");
    item.set("foreground_highlighted_image", "general_top_icon_writing_pressed.png");
  } else {
    item.set("foreground_image", "general_bottom_icon_erp_normal.png");
    item.set("foreground_highlighted_image", "general_bottom_icon_erp_pressed.png");
  }
  item.set("action", "rightHeaderButtonClick:");
  plat::Value header = plat::Value::dictionary();
  header.set("right_item", item);
  core_initialNavigationHeader(*this, header);
}

// Gives an empty string before the views exist and for a type outside the four known ones, so the
// refresh methods can call it at any time.
std::string EditInfoViewController::editorText() const {
  if (type_ == kTypeName) return textField_ ? textField_->text() : std::string();
  if (usesTextView()) return textView_ ? textView_->text() : std::string();
  return {};
}

void EditInfoViewController::refreshPlaceholder() {
  if (!labelTip_) return;
  const bool viewing = (type_ == kTypeNotice || type_ == kTypeIntroduction) && !isEditing_;
  // An empty notice or introduction being read says there is none, rather than showing a blank
  // page or asking to type where nothing can be typed.
  const std::string key = !viewing               ? placeholderKey(type_)
                          : type_ == kTypeNotice ? "EditInfoViewController_Group_Bulletin_Empty"
                                                 : "EditInfoViewController_Group_Intro_Empty";
  labelTip_->setText(IMBundleManager::localizedText(key));
  // The placeholder and the text that tells what is (not) there are both read: neither is faint.
  labelTip_->setTextColor(color("color_2"));
  labelTip_->setHidden(!editorText().empty());
}

void EditInfoViewController::refreshInputStringCount() {
  if (!countlabel_ || inputLimit_ == 0) return;
  const auto length = static_cast<long long>(plat::text::utf16Length(editorText()));
  // Signed arithmetic lets the count go below zero: an initial text of 12 units with a limit of 10
  // shows -2 instead of a huge unsigned number. Red starts when the limit is reached, so 0 left is
  // already red.
  const long long left = static_cast<long long>(inputLimit_) - length;
  countlabel_->setText(std::to_string(left));
  countlabel_->setTextColor(length < static_cast<long long>(inputLimit_) ? *qyv_colorWithHexString("#878787")
                                                                         : plat::Color::redColor());
}

void EditInfoViewController::clearButtonClick() {
  textField_->setText("");
  refreshInputStringCount();
  // The text is known to be empty here, so the placeholder is shown directly.
  labelTip_->setHidden(false);
}

void EditInfoViewController::hideKeyBoard() {
  // Either editor may hold the focus, so both give it up. The clear button goes too, and
  // textFieldDidBeginEditing brings it back.
  textView_->resignFirstResponder();
  textField_->resignFirstResponder();
  if (!button_->isHidden()) button_->setHidden(true);
}

void EditInfoViewController::enterEditMode() {
  // The flag comes first because layoutEditors, refreshPlaceholder and updateHeaderButton all read
  // it. The view also has to be editable before it asks for the focus, or the keyboard would not
  // appear.
  isEditing_ = true;
  textView_->setEditable(true);
  layoutEditors();
  textView_->becomeFirstResponder();
  countlabel_->setHidden(false);
  lineView_->setHidden(false);
  refreshPlaceholder();
  refreshInputStringCount();
  updateHeaderButton();
}

void EditInfoViewController::showToast(const std::string& message) {
  QYVToastHud::instance()->show(true, message, view(), QYVToastHud::kInViewDelay);
}

void EditInfoViewController::rightHeaderButtonClick(plat::Control&) {
  rightHeaderButtonClick();
}

// Each failed check returns with the page open and the typed text kept, so the user can correct it
// and submit again.
void EditInfoViewController::rightHeaderButtonClick() {
  if ((type_ == kTypeNotice || type_ == kTypeIntroduction) && !isEditing_) {
    enterEditMode();
    return;
  }
  if (!CommonMethods::isNetworkAvaible(true)) {
    if (usesTextView())
      textView_->resignFirstResponder();
    else
      textField_->resignFirstResponder();
    return;
  }
  std::string entered;
  if (usesTextView()) {
    // The text is copied before the focus is given up, so all later checks and the hand-off work
    // on this one copy.
    entered = textView_->text();
    textView_->resignFirstResponder();
  } else if (type_ == kTypeName) {
    entered = textField_->text();
    textField_->resignFirstResponder();
  }
  const std::size_t length = plat::text::utf16Length(entered);
  // A limit of 0 does not mean unlimited here: only an empty text gets past this check.
  if (length > inputLimit_) {
    showToast(imui::formatText(text("EditInfoViewController_progressHUD_content_exceed_limit"),
                               {std::to_string(inputLimit_)}));
    return;
  }
  // The comparison is exact and untrimmed, so one added space counts as a change.
  if (entered == infoString_) {
    showToast(text("EdinInfoViewController_No_Modification"));
    return;
  }
  // The stricter rules follow the localized word in the page title, not type_. A caller that
  // changes the title therefore also changes which checks apply.
  if (plat::text::find(titleString_, text(kAnnouncementKey)) != plat::text::npos) {
    const std::string trimmed = plat::text::trimWhitespaceAndNewlines(entered);
    if (trimmed.empty()) {
      showToast(text("EditInfoViewController_progressHUD_content_no_empty"));
      return;
    }
    // The bound is inclusive and counts the trimmed text: 14 units between spaces are refused, 15
    // pass.
    if (plat::text::utf16Length(trimmed) <= kAnnouncementMinimum) {
      showToast(text("EditInfoViewController_progressHUD_content_words_limit"));
      return;
    }
  }
  // One text, one hand-off: a second tap while the page leaves makes no second request.
  if (finished_) return;
  // Set before the block runs, so a submission started from inside the block stops at the check
  // above as well. Nothing resets it.
  finished_ = true;
  finishedHold_ = plat::RequestHold::take(navigationItem().rightBarButtonItem());
  // An empty std::function would throw when called, hence the test. The block's bool result is not
  // used: the page pops either way.
  if (finishBlock_) finishBlock_(entered);
  qyv_popViewControllerAnimated(*this, true, nullptr);
}

bool EditInfoViewController::shouldChangeCharacters(plat::TextField& field, plat::Range range,
                                                    const std::string& replacement) {
  // A lone newline is let through even at the limit, so the Return key is not refused as one
  // character too many.
  if (replacement == "\n") return true;
  return lengthAfter(field.text(), range, replacement) <= inputLimit_;
}

void EditInfoViewController::textFieldDidBeginEditing(plat::TextField&) {
  button_->setHidden(false);
}

void EditInfoViewController::textFieldDidEndEditing(plat::TextField&) {
  refreshInputStringCount();
}

bool EditInfoViewController::textFieldShouldReturn(plat::TextField&) {
  // Return takes the same path as the header button, with all its checks.
  rightHeaderButtonClick();
  return true;
}

bool EditInfoViewController::shouldChangeText(plat::TextView& view, plat::Range range,
                                              const std::string& replacement) {
  return lengthAfter(view.text(), range, replacement) <= inputLimit_;
}

void EditInfoViewController::textViewDidChange(plat::TextView& view) {
  // While an input method still has marked text the view is left alone, since replacing the text
  // would disrupt the composition. The cut comes before the refreshes so that the counter shows
  // the final length.
  if (!view.markedTextRange() && plat::text::utf16Length(view.text()) > inputLimit_)
    view.setText(cutToLimit(view.text(), inputLimit_));
  refreshPlaceholder();
  refreshInputStringCount();
}

void EditInfoViewController::textViewDidEndEditing(plat::TextView&) {
  refreshInputStringCount();
}

bool EditInfoViewController::shouldReceiveTouch(plat::GestureRecognizer&, const plat::Touch& touch) {
  // Keeps the tap recognizer off the top 50 points of the content, which cover the 40-point strip,
  // so tapping the field or its clear button does not dismiss the keyboard. With content starting
  // at 64, a touch at y = 100 gives 36 and is ignored; y = 114 gives 50 and is accepted.
  return touch.locationInView(view().get()).y - contentTop() >= kUntouchableTop;
}
