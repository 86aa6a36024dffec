/*
 * Builds the smiley keyboard: a strip of tabs, a send button and a paged grid of keys for the open
 * tab. The panel makes one node per bit set in its type mask; a node owns its tab button and its
 * page view, and fills the latter with pages of keys from the shared smiley catalogue. A tap goes
 * from the page to its node, which passes it to the host and, except on the recent tab, also
 * records it. Panel, nodes and pages hand out shared pointers to themselves, so each is set up by
 * a second call after construction.
 */
#include "uikit/input/QYVInputSmileyMainPanel.h"

#include <algorithm>
#include <cmath>

#include "foundation/categories/ZXUImageHelper.h"
#include "foundation/categories/ZXUViewTag.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/Bundle.h"
#include "platform/image/AnimatedImage.h"
#include "platform/ui/Font.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "uikit/input/QYVUIReviewSmileyView.h"
#include "uikit/smiley/QYVSmileyManager.h"
#include "uikit/smiley/SmileyResourceBundle.h"
#include "uikit/smiley/Smiley_AppearanceManager.h"

namespace {

// Pages and the selected tab share this colour, so the open tab looks joined to its page.
const plat::Color kPanelGray = plat::Color::rgb255(245, 245, 245);

plat::Duration seconds(double s) {
  return std::chrono::duration_cast<plat::Duration>(std::chrono::duration<double>(s));
}

std::shared_ptr<QYVSmileyManager> catalogue() {
  return QYVSmileyManager::instance();
}

// The recent list as page items, newest first.
std::vector<QYVSmileyFaceItem> recentItems() {
  std::vector<QYVSmileyFaceItem> items;
  // The catalogue may have no recent list; the result is then empty and the recent tab shows its
  // label instead of pages.
  if (const auto& recent = catalogue()->arrRecentSmiley())
    for (const auto& e : *recent)
      items.push_back({e.smileyId, e.emoji, e.smileyType});
  return items;
}

// A key's code is the group id, a colon and the record id: group "3" with record "12" gives
// "3:12", and a record without an id gives "3:". A missing unit gives no items, hence a tab
// without pages.
std::vector<QYVSmileyFaceItem> groupItems(const std::shared_ptr<QYVSmileyUnit>& unit,
                                          const std::string& kind) {
  std::vector<QYVSmileyFaceItem> items;
  if (!unit) return items;
  for (const auto& record : unit->indexKeyArr)
    items.push_back({unit->groupIdstr + ":" + record->id.value_or(""), "", kind});
  return items;
}

// The smiley in the preview: a GIF file plays, anything else stands still.
void showEnlarged(plat::ImageView& view, const std::string& code) {
  const auto path = catalogue()->smileyImageNameWithBundlePathForStrId(code);
  // The length test comes first because size() - 4 would wrap around on a shorter name. The
  // extension is matched in lower case only, and a file that can't be read or decoded falls
  // through to the still picture.
  if (path && path->size() > 4 && path->compare(path->size() - 4, 4, ".gif") == 0) {
    if (const auto bytes = plat::AtomicFile::read(plat::Bundle::main().pathForResource(*path))) {
      const auto animated = plat::AnimatedImage::decode(plat::Data(bytes->begin(), bytes->end()));
      if (!animated.isEmpty()) {
        view.setAnimatedImage(animated);
        return;
      }
    }
  }
  // The image view comes from the shared preview, so the frames of an earlier smiley are cleared
  // before the still picture goes in.
  view.setAnimationImages({});
  view.setImage(catalogue()->smileyForStrId(code));
}

std::string titleOf(const plat::Button& key) {
  return key.titleForState(plat::kStateNormal);
}

// Settings the page views and the tab strip have in common; paging differs between them and is set
// by the callers.
void configurePageView(plat::ScrollView& view) {
  view.setContentInset({});
  view.setScrollsToTop(false);
  view.setShowsHorizontalScrollIndicator(false);
  view.setShowsVerticalScrollIndicator(false);
  view.panGestureRecognizer()->setDelaysTouchesBegan(false);
}

}  // namespace

// Tab and send buttons.

SmileyNodeButton::SmileyNodeButton(plat::Rect frame) : plat::Button(frame) {
  // Called for its side effect: it gives a new button the unselected background.
  setSelected(false);
}

void SmileyNodeButton::setSelected(bool selected) {
  plat::Button::setSelected(selected);
  setBackgroundColor(selected ? kPanelGray : plat::Color::whiteColor());
}

SmileySendButton::SmileySendButton(plat::Rect frame) : plat::Button(frame) {
  setEnabled(true);
}

void SmileySendButton::setEnabled(bool enabled) {
  plat::Button::setEnabled(enabled);
  // The white background of the disabled state goes with the grey disabled title that the panel
  // sets.
  setBackgroundColor(enabled ? plat::Color::rgb255(0, 147, 250) : plat::Color::whiteColor());
}

// A page of keys.

std::shared_ptr<QYVSmileyFaceContentView> QYVSmileyFaceContentView::create(
    plat::Rect frame, Layout layout, std::weak_ptr<SmileyFaceContentViewDelegate> delegate) {
  // The page must already be owned by a shared pointer when the keys are made, because
  // createSmileyButtons() calls shared_from_this(), which throws inside a constructor.
  auto page = std::make_shared<QYVSmileyFaceContentView>(frame, std::move(layout));
  page->delegate_ = std::move(delegate);
  page->createSmileyButtons();
  return page;
}

QYVSmileyFaceContentView::QYVSmileyFaceContentView(plat::Rect frame, Layout layout)
    : plat::View(frame), layout_(std::move(layout)) {
  setBackgroundColor(kPanelGray);
}

QYVSmileyFaceContentView::~QYVSmileyFaceContentView() {
  // Covers a page that goes away while its delete key is still held.
  if (timerForLongGesReturnBtn_) timerForLongGesReturnBtn_->invalidate();
  QYVUIReviewSmileyView::releaseIfMade();
}

int QYVSmileyFaceContentView::calculateSmileyContentNumber() const {
  const auto length = static_cast<std::int64_t>(layout_.data.size());
  // The number of items from this page's start, at most contentCount. With 45 items and 20 to a
  // page, the page starting at 40 fails this test (60 is not below 45) and gets 45 - 40 = 5; a
  // start past the end gives 0.
  if (layout_.fromSmileyFaceIndex + layout_.contentCount < length) return layout_.contentCount;
  return static_cast<int>(std::max<std::int64_t>(0, length - layout_.fromSmileyFaceIndex));
}

plat::ButtonPtr QYVSmileyFaceContentView::imageKey(const std::string& code, double box) {
  auto key = std::make_shared<plat::Button>();
  plat::Image image = catalogue()->smileyForStrId(code);
  // Pictures are only ever made smaller; one that fits the box keeps its size. An empty picture
  // leaves a blank key that still answers taps through its tag.
  if (!image.isEmpty() && (image.width() > box || image.height() > box))
    image = zxu_reSizeImage(image, {box, box});
  key->setImage(image, plat::kStateNormal);
  return key;
}

void QYVSmileyFaceContentView::createSmileyButtons() {
  const int n = calculateSmileyContentNumber();
  // At least one column and one row, so the cell sizes below never divide by zero.
  const int cols = std::max(1, layout_.cols);
  const int rows = std::max(1, layout_.rows);
  // Margins of 10 points are kept left, right and on top. A page of 320 by 160 with 7 columns and
  // 3 rows has cells of about 42.9 by 50, and key 8 (column 1, row 1) starts at about (52.9, 60).
  const double cellW = (bounds().width() - 20) / cols;
  const double cellH = (bounds().height() - 10) / rows;
  const auto cell = [&](int column, int row) {
    return plat::Rect{{10 + column * cellW, 10 + row * cellH}, {cellW, cellH}};
  };
  auto self = std::static_pointer_cast<QYVSmileyFaceContentView>(shared_from_this());
  const std::string& kind = layout_.smileyType;

  for (int k = 0; k < n; ++k) {
    const auto position = static_cast<std::size_t>(layout_.fromSmileyFaceIndex + k);
    const QYVSmileyFaceItem& item = layout_.data[position];
    plat::ButtonPtr key;
    std::string tag;
    // A recent page mixes kinds, so there each item brings its own; on other pages the page's kind
    // holds for all.
    const std::string itemKind = kind == kQYVSmileyTypeRecent ? item.kind : kind;
    if (itemKind == kQYVSmileyTypeEmoji) {
      key = std::make_shared<plat::Button>();
      key->setTitle(item.emoji, plat::kStateNormal);
      key->titleLabel()->setFont(plat::Font::named("Apple Color Emoji", 28));
      if (kind == kQYVSmileyTypeRecent) {
        tag = item.code;
      } else {
        // The tag counts from the start of the whole list, not of the page, so emoji keys on
        // different pages have different tags. These tags must stay clear of kDeleteKeyTag, by
        // which the emoji node recognises the delete key.
        key->setTag(static_cast<long>(position) + kEmojiTagBase);
        tag = std::to_string(key->tag());
      }
    } else {
      // Small text pictures get a 28-point box and the larger picture smileys one of 60.
      key = imageKey(item.code, itemKind == kQYVSmileyTypeTextPic ? 28 : 60);
      tag = item.code;
    }
    // The tag string is the key's identity from here on: taps, previews and the recent lookup read
    // the smiley's code back from it.
    zxu_setTagString(*key, tag);
    key->setFrame(cell(k % cols, k / cols));
    if (layout_.bNeedReviewView) {
      // The page owns the key and the key its recognizer, so the handler holds the page weakly; a
      // strong pointer would close a cycle and keep the page alive.
      auto press = std::make_shared<plat::LongPressGestureRecognizer>(
          [weak = std::weak_ptr(self)](plat::GestureRecognizer& g) {
            if (auto page = weak.lock()) page->handleLongGesture(g);
          });
      press->setMinimumPressDuration(kLongPressDuration);
      press->setDelaysTouchesBegan(true);
      key->addGestureRecognizer(press);
    }
    key->addTarget(self, &QYVSmileyFaceContentView::onBtnClick, plat::kTouchUpInside);
    addSubview(key);
    keys_.push_back(key);
  }

  // Only these two kinds edit the host's text and need a delete key. Their 20 items leave one of
  // the 21 cells free: 20 / 7 = 2 puts the key in the last column of the last row, while a page
  // with 5 items has it at the end of the first row.
  if (kind != kQYVSmileyTypeTextPic && kind != kQYVSmileyTypeEmoji) return;
  // The delete key takes the last column of the row that holds the first free cell (the last
  // row on a full page).
  deleteKey_ = std::make_shared<plat::Button>(cell(cols - 1, std::min(n / cols, rows - 1)));
  deleteKey_->setTag(kDeleteKeyTag);
  zxu_setTagString(*deleteKey_, std::to_string(kDeleteKeyTag));
  plat::Image normal = Smiley_AppearanceManager::imageNamed("chat_chatinterface_bottom_delete_normal.png");
  plat::Image pressed = Smiley_AppearanceManager::imageNamed("chat_chatinterface_bottom_delete_pressed.png");
  // The normal picture alone decides, and both are resized together so that a press doesn't switch
  // between a reduced and a full-size picture.
  if (normal.width() > 27 || normal.height() > 21) {
    normal = zxu_reSizeImage(normal, {27, 21});
    pressed = zxu_reSizeImage(pressed, {27, 21});
  }
  deleteKey_->setImage(normal, plat::kStateNormal);
  deleteKey_->setImage(pressed, plat::kStateHighlighted);
  deleteKey_->addTarget(self, &QYVSmileyFaceContentView::onBtnClick, plat::kTouchUpInside);
  auto hold = std::make_shared<plat::LongPressGestureRecognizer>(
      [weak = std::weak_ptr(self)](plat::GestureRecognizer& g) {
        if (auto page = weak.lock()) page->handleLongGestureForRecturnBtn(g);
      });
  hold->setMinimumPressDuration(kLongPressDuration);
  hold->setDelaysTouchesBegan(true);
  deleteKey_->addGestureRecognizer(hold);
  addSubview(deleteKey_);
  keys_.push_back(deleteKey_);
}

void QYVSmileyFaceContentView::onBtnClick(plat::Control& control) {
  auto* key = dynamic_cast<plat::Button*>(&control);
  auto d = delegate_.lock();
  if (!key || !d) return;
  std::string kind = layout_.smileyType;
  // Nodes act on the kind of the smiley, so "recent" is replaced by the kind stored with the entry
  // that has this key's tag. An entry that has left the list since the page was built counts as a
  // picture.
  if (kind == kQYVSmileyTypeRecent) {
    kind = kQYVSmileyTypePic;
    const std::string tag = zxu_tagString(*key).value_or("");
    if (const auto& recent = catalogue()->arrRecentSmiley()) {
      const auto it =
          std::find_if(recent->begin(), recent->end(), [&](const auto& e) { return e.smileyId == tag; });
      if (it != recent->end()) kind = it->smileyType;
    }
  }
  d->smileyDidSelected(*key, kind);
}

void QYVSmileyFaceContentView::deleteOnce() {
  // Takes the same path as a tap, so each repeat of a held key also updates the draft list and
  // tells the host.
  if (deleteKey_) onBtnClick(*deleteKey_);
}

void QYVSmileyFaceContentView::handleLongGestureForRecturnBtn(plat::GestureRecognizer& recognizer) {
  using State = plat::GestureRecognizer::State;
  switch (recognizer.state()) {
    case State::Began:
      // The first deletion comes at once and the timer adds the later ones.
      deleteOnce();
      startTimerForLongGesReturnBtn();
      break;
    case State::Changed: {
      const plat::Point p = recognizer.locationInView(deleteKey_.get());
      // The finger may stray a little from the key, in the key's own coordinates: (20, -3) keeps
      // deleting, (52, 10) stops it, and coming back starts the timer again.
      const auto inside = [](double v) { return v >= -5 && v <= 50; };
      if (inside(p.x) && inside(p.y))
        startTimerForLongGesReturnBtn();
      else
        stopTimerForLongGesReturnBtn();
      break;
    }
    case State::Ended:
    case State::Cancelled:
      stopTimerForLongGesReturnBtn();
      break;
    default:
      break;
  }
}

void QYVSmileyFaceContentView::startTimerForLongGesReturnBtn() {
  // A running timer is left alone. Every small move of the finger leads here, and starting afresh
  // each time would keep putting off the next deletion.
  if (timerForLongGesReturnBtn_) return;
  std::weak_ptr<QYVSmileyFaceContentView> weak =
      std::static_pointer_cast<QYVSmileyFaceContentView>(shared_from_this());
  timerForLongGesReturnBtn_ =
      plat::Timer::scheduledTimer(seconds(kDeleteRepeatInterval), true, [weak](plat::Timer& timer) {
        // The timer repeats and doesn't keep the page alive, so it ends itself once the page is
        // gone.
        if (auto page = weak.lock())
          page->returnSmileyForTimer();
        else
          timer.invalidate();
      });
}

void QYVSmileyFaceContentView::stopTimerForLongGesReturnBtn() {
  if (timerForLongGesReturnBtn_) timerForLongGesReturnBtn_->invalidate();
  // The pointer is cleared as well as the timer stopped, because startTimerForLongGesReturnBtn()
  // takes a non-null pointer for a running timer.
  timerForLongGesReturnBtn_.reset();
}

void QYVSmileyFaceContentView::returnSmileyForTimer() {
  deleteOnce();
}

// The long-press preview of system smileys.

void QYVSmileyFaceContentView::handleLongGesture(plat::GestureRecognizer& recognizer) {
  using State = plat::GestureRecognizer::State;
  auto review = QYVUIReviewSmileyView::instance();
  switch (recognizer.state()) {
    case State::Began: {
      // True means the finger hasn't moved since the press began; handlePanGesture() clears it.
      // The node reads it from the message when the finger is lifted.
      bAlwayStop_ = true;
      auto bubble = review->getReviewSmileyView(0);
      auto key = recognizer.view();
      if (layout_.smileyType == kQYVSmileyTypeTextPic && key) {
        auto image = review->getSmileyImageView(0);
        showEnlarged(*image, zxu_tagString(*key).value_or(""));
        bubble->setHidden(false);
        if (!image->isAnimating()) image->startAnimating();
      }
      const plat::Point p = recognizer.locationInView(nullptr);
      // The bubble starts 40 points to the left of the finger and 90 above it, so the hand doesn't
      // cover the smiley.
      bubble->setFrame(
          {{p.x - 40, p.y - 90}, {QYVUIReviewSmileyView::kBubbleSide, QYVUIReviewSmileyView::kBubbleSide}});
      break;
    }
    case State::Changed:
      handlePanGesture(recognizer, 0);
      break;
    default: {
      // Any state other than the two above takes the preview down, but only an ended or cancelled
      // press goes on to report a smiley.
      if (auto bubble = review->bgImageView()) bubble->setHidden(true);
      if (auto image = review->floatImageView()) image->stopAnimating();
      if (recognizer.state() != State::Ended && recognizer.state() != State::Cancelled) break;
      auto d = delegate_.lock();
      auto key = std::dynamic_pointer_cast<plat::Button>(recognizer.view());
      if (!layout_.bNeedReviewView || !d || !key) break;
      const std::string code = zxu_tagString(*key).value_or("");
      std::string text;
      if (layout_.smileyType == kQYVSmileyTypeTextPic)
        text = catalogue()->smileyTipForStrId(code).value_or("");
      else if (layout_.smileyType == kQYVSmileyTypeEmoji)
        text = titleOf(*key);
      plat::Value message = plat::Value::dictionary();
      message[kQYVSmileyIdKey] = code;
      message[kQYVSmileyStringKey] = text;
      message[kQYVSmileyAlwaysTopKey] = bAlwayStop_;
      message[kQYVSmileyNeedSendKey] = true;
      message[kQYVSmileyTypeKey] = layout_.smileyType;
      // The page reports the press without judging it; the node decides from the place of release
      // whether the smiley is inserted, handed on whole or dropped.
      d->reviewSmileyViewDidDismiss(recognizer, message);
      break;
    }
  }
}

void QYVSmileyFaceContentView::handlePanGesture(plat::GestureRecognizer& recognizer, int viewType) {
  bAlwayStop_ = false;
  auto bubble = QYVUIReviewSmileyView::instance()->getReviewSmileyView(viewType);
  const plat::Point p = recognizer.locationInView(nullptr);
  const double side = QYVUIReviewSmileyView::kBubbleSide;
  const double right = plat::Screen::main().bounds().maxX() - side;
  // Keeps the bubble on the screen: a finger at x = 10 gives 0 instead of -30, and one at y = 100
  // gives 20 instead of 10. The inner max keeps the upper limit from falling below the lower one,
  // which std::clamp requires.
  bubble->setFrame(
      {{std::clamp(p.x - 40, 0.0, std::max(0.0, right)), std::max(p.y - 90, 20.0)}, {side, side}});
}

// Tabs.

QYVInputSmileyNode::QYVInputSmileyNode(plat::Rect scrollRect) : scrollRect_(scrollRect) {}

// Kept out of the constructor because both steps lead to methods of the subclasses, which a base
// constructor can't reach, and because filling the pages needs shared_from_this().
void QYVInputSmileyNode::initWithScrollRect() {
  initSmileyNode();
  initSmileScrollView();
}

void QYVInputSmileyNode::initSmileScrollView() {
  smileScrollView_ = std::make_shared<plat::ScrollView>(scrollRect_);
  smileScrollView_->setBackgroundColor(kPanelGray);
  smileScrollView_->setPagingEnabled(true);
  configurePageView(*smileScrollView_);
  // Comes last, as the pages take their width and height from the bounds of the scroll view.
  addSmileyFaceViewToPanel(smileScrollView_);
}

std::vector<std::shared_ptr<QYVSmileyFaceContentView>> QYVInputSmileyNode::pages() const {
  std::vector<std::shared_ptr<QYVSmileyFaceContentView>> pages;
  // Other subviews, such as the recent tab's label, are passed over; before the scroll view exists
  // the result is empty.
  if (smileScrollView_)
    for (const auto& v : smileScrollView_->subviews())
      if (auto page = std::dynamic_pointer_cast<QYVSmileyFaceContentView>(v)) pages.push_back(page);
  return pages;
}

std::size_t QYVInputSmileyNode::calculateSmileyPageCount(std::size_t count, std::size_t perPageCount) {
  if (perPageCount == 0) return 0;
  // Rounds up so that a part-filled page counts: 45 items at 20 a page give 2.25, hence 3 pages,
  // 40 give 2 and none give 0.
  return static_cast<std::size_t>(std::ceil(static_cast<float>(count) / static_cast<float>(perPageCount)));
}

void QYVInputSmileyNode::addRecentSmiley(const std::string& code, const std::string& emoji,
                                         const std::string& smileyType) {
  auto manager = catalogue();
  // A picture enters the recent list at once. Emoji and text pictures wait in the draft list, one
  // entry for each tap, so that deletePressed() can take back the latest. Emoji are stored by
  // their character, the other kinds by their code.
  if (smileyType == kQYVSmileyTypePic) {
    manager->addRecentSmiley(QYVRecentSmiley::pic(code));
  } else if (smileyType == kQYVSmileyTypeEmoji) {
    manager->arrRecentSmileyTmp().push_back(QYVRecentSmiley::emojiEntry(emoji));
  } else {
    manager->arrRecentSmileyTmp().push_back(QYVRecentSmiley::textPic(code));
  }
}

plat::Image QYVInputSmileyNode::redrawImage(const plat::Image& image, plat::Size size) {
  if (image.isEmpty()) return image;
  // The tab still shows the group's picture by its name, as every picture from a bundle does.
  return zxu_imageScaleToSize(image, size).withName(image.name());
}

void QYVInputSmileyNode::makeTabButton(const plat::Image& normal, const plat::Image& selected, double side) {
  smileyNodeButton_ = std::make_shared<SmileyNodeButton>();
  const plat::Image n = redrawImage(normal, {side, side});
  // Without a selected picture, the normal one serves in all states.
  const plat::Image s = selected.isEmpty() ? n : redrawImage(selected, {side, side});
  smileyNodeButton_->setImage(n, plat::kStateNormal);
  smileyNodeButton_->setImage(s, plat::kStateSelected);
  smileyNodeButton_->setImage(s, plat::kStateHighlighted);
}

void QYVInputSmileyNode::addPages(const std::shared_ptr<plat::ScrollView>& pageView,
                                  std::vector<QYVSmileyFaceItem> items, const std::string& kind, int cols,
                                  int rows, const std::string& group, bool preview) {
  // Text pictures and emoji are laid out 7 by 3, and 20 to a page leaves the 21st cell for the
  // delete key; a full 21 would put that key on top of a smiley. Other kinds fill the grid, so 4
  // by 2 holds 8.
  const int perPage = kind == kQYVSmileyTypeTextPic || kind == kQYVSmileyTypeEmoji ? 20 : cols * rows;
  const double w = pageView->bounds().width();
  const double h = pageView->bounds().height();
  pageCount_ = calculateSmileyPageCount(items.size(), static_cast<std::size_t>(perPage));
  // Pages refer to the node weakly, since the node owns them through its scroll view.
  auto self = std::weak_ptr<SmileyFaceContentViewDelegate>(shared_from_this());
  for (std::size_t p = 0; p < pageCount_; ++p) {
    QYVSmileyFaceContentView::Layout layout;
    // Each page gets the whole list and an offset into it. At 20 a page and a width of 320, page 2
    // starts at item 40 and stands at x = 640.
    layout.data = items;
    layout.fromSmileyFaceIndex = static_cast<std::int64_t>(p) * perPage;
    layout.contentCount = perPage;
    layout.cols = cols;
    layout.rows = rows;
    layout.smileyType = kind;
    layout.groupStrId = group;
    layout.bNeedReviewView = preview;
    pageView->addSubview(
        QYVSmileyFaceContentView::create({{static_cast<double>(p) * w, 0}, {w, h}}, std::move(layout), self));
  }
  pageView->setContentSize({static_cast<double>(pageCount_) * w, h});
}

void QYVInputSmileyNode::deletePressed() {
  auto& draft = catalogue()->arrRecentSmileyTmp();
  // Drops the draft entry of the smiley being deleted; the host is told even when the draft is
  // empty.
  if (!draft.empty()) draft.pop_back();
  if (auto host = delegate()) host->smileyDidReturn();
}

// The recent tab.

void QYVInputSmileyRecentNode::initSmileyNode() {
  const plat::Image icon = Smiley_AppearanceManager::imageNamed("chat_chatinterface_icon_history.png");
  makeTabButton(icon, icon, 27);
}

void QYVInputSmileyRecentNode::addSmileyFaceViewToPanel(const std::shared_ptr<plat::ScrollView>& pageView) {
  auto items = recentItems();
  emptyLabel_.reset();
  if (items.empty()) {
    // addPages() isn't reached on this path, so the count of an earlier load has to be cleared
    // here or the page control would go on showing it.
    pageCount_ = 0;
    pageView->setContentSize({0, pageView->bounds().height()});
    emptyLabel_ = std::make_shared<plat::Label>(plat::Rect{{0, 0}, {250, 30}});
    emptyLabel_->setCenter(pageView->bounds().center());
    emptyLabel_->setText(SmileyLocalizedString("NO_Recent_Emoticon"));
    emptyLabel_->setFont(plat::Font::boldSystemFont(18));
    emptyLabel_->setTextColor(plat::Color::grayColor());
    emptyLabel_->setBackgroundColor(plat::Color::clearColor());
    emptyLabel_->setTextAlignment(plat::TextAlignment::Center);
    pageView->addSubview(emptyLabel_);
    return;
  }
  // Eight keys to a page, with neither a delete key nor a preview.
  addPages(pageView, std::move(items), kQYVSmileyTypeRecent, 4, 2, "", false);
}

void QYVInputSmileyRecentNode::reloadRecentSmiley() {
  if (!smileScrollView_) return;
  // Loops over a copy, because removing a view changes the list of subviews. Only the pages and
  // the label go; whatever else the scroll view holds stays.
  for (const auto& v : std::vector<plat::ViewPtr>(smileScrollView_->subviews())) {
    if (std::dynamic_pointer_cast<QYVSmileyFaceContentView>(v) || v == emptyLabel_) v->removeFromSuperview();
  }
  addSmileyFaceViewToPanel(smileScrollView_);
}

void QYVInputSmileyRecentNode::smileyDidSelected(plat::Button& key, const std::string& smileyType) {
  // A pick from this tab isn't recorded again. The page has already turned "recent" into the
  // entry's own kind, which selects the host's method; emoji are sent by their title, the others
  // by their code.
  auto host = delegate();
  if (!host) return;
  const std::string code = zxu_tagString(key).value_or("");
  if (smileyType == kQYVSmileyTypeTextPic)
    host->systemSmileyDidSelectedStrId(code);
  else if (smileyType == kQYVSmileyTypeEmoji)
    host->emojiSmileyDidSelectedWithMsg(titleOf(key));
  else
    host->extSmileyDidSelectedAtIndex(code);
}

// The system tab.

void QYVInputSmileySystemNode::initSmileyNode() {
  auto unit = catalogue()->sysSmileyUnit();
  // Even without a unit the tab needs a button, because the panel lays out and selects the button
  // of every node without a null check.
  if (!unit) {
    makeTabButton({}, {}, 27);
    return;
  }
  makeTabButton(Smiley_AppearanceManager::imageNamed(unit->showImageName),
                Smiley_AppearanceManager::imageNamed(unit->showHighLightImageName), 27);
}

void QYVInputSmileySystemNode::addSmileyFaceViewToPanel(const std::shared_ptr<plat::ScrollView>& pageView) {
  // This is the one tab that asks for the long-press preview.
  addPages(pageView, groupItems(catalogue()->sysSmileyUnit(), kQYVSmileyTypeTextPic), kQYVSmileyTypeTextPic,
           7, 3, "", true);
}

void QYVInputSmileySystemNode::smileyDidSelected(plat::Button& key, const std::string& smileyType) {
  // Tested first, because the delete key's tag string is no smiley code and must be neither
  // recorded nor sent.
  if (key.tag() == QYVSmileyFaceContentView::kDeleteKeyTag) {
    deletePressed();
    return;
  }
  const std::string code = zxu_tagString(key).value_or("");
  addRecentSmiley(code, titleOf(key), smileyType);
  if (auto host = delegate()) host->systemSmileyDidSelectedStrId(code);
}

void QYVInputSmileySystemNode::reviewSmileyViewDidDismiss(plat::GestureRecognizer& recognizer,
                                                          const plat::Value& message) {
  const double v = recognizer.locationInView(smileScrollView_.get()).y;
  const std::string code = message[kQYVSmileyIdKey].stringValue();
  const std::string kind = message[kQYVSmileyTypeKey].stringValue();
  const bool stayed = message[kQYVSmileyAlwaysTopKey].boolValue();
  // v is the height of the release point in the page view, negative above its top. From -44 up to
  // 0 the smiley is inserted like a tap, and inside the view only if the finger never moved. So
  // -20 inserts, 30 after a move does nothing, and -60 goes to the branch below.
  if ((v >= -44 && v < 0) || (v >= 0 && stayed)) {
    addRecentSmiley(code, message[kQYVSmileyStringKey].stringValue(), kind);
    if (auto host = delegate()) host->systemSmileyDidSelectedStrId(code);
  } else if (v < -44) {
    addRecentSmiley(code, message[kQYVSmileyStringKey].stringValue(), kind);
    // A release further up hands the host the whole message, including its need-send entry,
    // instead of the code alone.
    if (auto host = delegate()) host->reviewSmileyViewDidDismiss(recognizer, message);
  }
}

// The emoji tab.

void QYVInputSmileyEmojiNode::initSmileyNode() {
  const plat::Image icon = Smiley_AppearanceManager::imageNamed("qyv_smiley_emoji_selected.png");
  makeTabButton(icon, icon, 30);
}

void QYVInputSmileyEmojiNode::addSmileyFaceViewToPanel(const std::shared_ptr<plat::ScrollView>& pageView) {
  std::vector<QYVSmileyFaceItem> items;
  // All emoji share the code "0", which these pages don't use: a key's tag comes from its position
  // and its title is the character.
  for (const auto& emoji : catalogue()->arrEmojiSmiley())
    items.push_back({"0", emoji, kQYVSmileyTypeEmoji});
  addPages(pageView, std::move(items), kQYVSmileyTypeEmoji, 7, 3, "", false);
}

void QYVInputSmileyEmojiNode::smileyDidSelected(plat::Button& key, const std::string& smileyType) {
  if (key.tag() == QYVSmileyFaceContentView::kDeleteKeyTag) {
    deletePressed();
    return;
  }
  // For emoji only the title is kept in the draft; the tag passed along has no effect.
  addRecentSmiley(zxu_tagString(key).value_or(""), titleOf(key), smileyType);
  if (auto host = delegate()) host->emojiSmileyDidSelectedWithMsg(titleOf(key));
}

// The picture tabs.

void QYVInputSmileyExtNode::initSmileyNode() {
  auto unit = isCos() ? catalogue()->cosSmileyUnit() : catalogue()->extSmileyUnit();
  if (!unit) {
    makeTabButton({}, {}, 30);
    return;
  }
  makeTabButton(Smiley_AppearanceManager::imageNamed(unit->showImageName),
                Smiley_AppearanceManager::imageNamed(unit->showHighLightImageName), 30);
}

void QYVInputSmileyExtNode::addSmileyFaceViewToPanel(const std::shared_ptr<plat::ScrollView>& pageView) {
  // One class serves both picture tabs, and isCos() picks the unit. Only the cos tab hands its
  // group id to the pages.
  auto unit = isCos() ? catalogue()->cosSmileyUnit() : catalogue()->extSmileyUnit();
  addPages(pageView, groupItems(unit, kQYVSmileyTypePic), kQYVSmileyTypePic, 4, 2,
           isCos() && unit ? unit->groupIdstr : "", false);
}

void QYVInputSmileyExtNode::smileyDidSelected(plat::Button& key, const std::string& smileyType) {
  const std::string code = zxu_tagString(key).value_or("");
  // Taps here have the picture kind, so they go straight to the recent list. These pages have no
  // delete key to look out for.
  addRecentSmiley(code, titleOf(key), smileyType);
  if (auto host = delegate()) host->extSmileyDidSelectedAtIndex(code);
}

// The panel.

std::shared_ptr<QYVInputSmileyMainPanel> QYVInputSmileyMainPanel::initWithFrame(plat::Rect frame,
                                                                                unsigned type) {
  // build() registers the panel as delegate and target through shared_from_this(), so it has to
  // wait until the shared pointer exists.
  auto panel = std::make_shared<QYVInputSmileyMainPanel>(frame, type);
  panel->build();
  return panel;
}

QYVInputSmileyMainPanel::QYVInputSmileyMainPanel(plat::Rect frame, unsigned type)
    : QYVInputMainPanel(frame), smileyType_(type) {}

void QYVInputSmileyMainPanel::build() {
  const double W = bounds().width();
  const double H = bounds().height();
  auto self = std::static_pointer_cast<QYVInputSmileyMainPanel>(shared_from_this());

  // The order of this list, not the value of the bits, sets the order of the tabs; a position in
  // smileyTabArray_ is also the tab's index. With only the system and emoji bits set, those are
  // tabs 0 and 1, and emoji opens first.
  for (unsigned bit :
       {kQYVSmileyTabRecent, kQYVSmileyTabSystem, kQYVSmileyTabEmoji, kQYVSmileyTabExt, kQYVSmileyTabCos}) {
    if (!(smileyType_ & bit)) continue;
    // The pages are laid out for this height while the nodes are set up; the page views get their
    // final frame further down.
    const plat::Rect rect{{0, 0}, {W, 160}};
    std::shared_ptr<QYVInputSmileyNode> node;
    switch (bit) {
      case kQYVSmileyTabRecent:
        node = std::make_shared<QYVInputSmileyRecentNode>(rect);
        break;
      case kQYVSmileyTabSystem:
        node = std::make_shared<QYVInputSmileySystemNode>(rect);
        break;
      case kQYVSmileyTabEmoji:
        node = std::make_shared<QYVInputSmileyEmojiNode>(rect);
        break;
      case kQYVSmileyTabExt:
        node = std::make_shared<QYVInputSmileyExtNode>(rect);
        break;
      default:
        node = std::make_shared<QYVInputSmileyCosNode>(rect);
        break;
    }
    // Creates the tab button and the page view, so it must run before the delegate is set on that
    // view.
    node->initWithScrollRect();
    node->smileScrollView()->setDelegate(self);
    smileyTabArray_.push_back(node);
  }

  setBackgroundColor(kPanelGray);

  auto strip = std::make_shared<plat::View>(plat::Rect{{0, H - kTabBarHeight}, {W, kTabBarHeight}});
  strip->setBackgroundColor(plat::Color::whiteColor());
  addSubview(strip);

  // In a panel 320 wide, the button starts at 320 - 42.67 - 6 = 271.33 and the tabs' scroll view
  // ends at 260, so tabs never slide under the button.
  const double sendW = 128.0 / 3;
  sendButton_ =
      std::make_shared<SmileySendButton>(plat::Rect{{W - sendW - 6, H - kTabBarHeight + 5}, {sendW, 26}});
  sendButton_->setTitle(SmileyLocalizedString("Common_msg_Send"), plat::kStateNormal);
  sendButton_->titleLabel()->setFont(plat::Font::systemFont(14));
  sendButton_->setTitleColor(plat::Color::whiteColor(), plat::kStateNormal);
  sendButton_->setTitleColor(plat::Color::rgb255(129, 129, 129), plat::kStateDisabled);
  sendButton_->layer().setBorderWidth(0.5);
  sendButton_->layer().setBorderColor(plat::Color::rgb255(153, 153, 153));
  sendButton_->layer().setCornerRadius(5);
  sendButton_->setEnabled(true);
  sendButton_->addTarget(self, &QYVInputSmileyMainPanel::onClickSendButton, plat::kTouchUpInside);
  addSubview(sendButton_);

  smileyNodeScrollView_ =
      std::make_shared<plat::ScrollView>(plat::Rect{{0, H - kTabBarHeight}, {W - 60, kTabBarHeight}});
  smileyNodeScrollView_->setBackgroundColor(plat::Color::whiteColor());
  smileyNodeScrollView_->setBounces(false);
  smileyNodeScrollView_->setPagingEnabled(false);
  configurePageView(*smileyNodeScrollView_);
  smileyNodeScrollView_->setDelegate(self);
  addSubview(smileyNodeScrollView_);

  double contentWidth = smileyNodeScrollView_->bounds().width();
  for (std::size_t i = 0; i < smileyTabArray_.size(); ++i) {
    const auto& node = smileyTabArray_[i];
    // Each tab takes 65 points: a 64-point button, a half-point line and half a point of space.
    const double x = 65.0 * static_cast<double>(i);
    node->smileyNodeButton()->setFrame({{x, 0}, {64, kTabBarHeight}});
    node->smileyNodeButton()->addTarget(self, &QYVInputSmileyMainPanel::onClickSmileyNodeButton,
                                        plat::kTouchUpInside);
    smileyNodeScrollView_->addSubview(node->smileyNodeButton());
    auto line = std::make_shared<plat::View>(plat::Rect{{x + 64, 0}, {0.5, kTabBarHeight}});
    line->setBackgroundColor(plat::Color::rgb255(221, 221, 221));
    smileyNodeScrollView_->addSubview(line);
    // Never narrower than the strip itself. At a width of 260, three tabs reach 194.5 and the
    // content stays at 260; five reach 324.5 and the strip can scroll.
    contentWidth = std::max(contentWidth, x + 64.5);
    node->smileScrollView()->setFrame({{0, 0}, {W, H - kTabBarHeight - 20}});
  }
  smileyNodeScrollView_->setContentSize({contentWidth, kTabBarHeight});

  // Must exist before setSelectedIndex() runs below, which writes the page count into it.
  pageControl_ = std::make_shared<plat::PageControl>(plat::Rect{{0, H - kTabBarHeight - 30}, {W, 30}});
  pageControl_->setHidesForSinglePage(true);
  // The control shares 10 points of height with the bottom of the page view, and without
  // interaction it takes no touches from the keys there.
  pageControl_->setUserInteractionEnabled(false);
  pageControl_->setBackgroundColor(plat::Color::clearColor());
  pageControl_->setNumberOfPages(0);
  pageControl_->setCurrentPageIndicatorTintColor(plat::Color::rgb255(105, 105, 105));
  pageControl_->setPageIndicatorTintColor(plat::Color::rgb255(152, 152, 152));
  addSubview(pageControl_);

  // The second tab opens, or the only one: a single tab would otherwise show no page at all.
  if (!smileyTabArray_.empty()) setSelectedIndex(std::min<std::size_t>(1, smileyTabArray_.size() - 1));
}

void QYVInputSmileyMainPanel::setDelegate(std::weak_ptr<QYVInputSmileyDelegate> d) {
  // Equal when neither pointer orders before the other, which compares owners and also works for
  // expired or empty pointers. The nodes hold their own copies, so they are updated only on a real
  // change.
  const bool same = !d.owner_before(delegate_) && !delegate_.owner_before(d);
  delegate_ = d;
  if (same) return;
  for (const auto& node : smileyTabArray_)
    node->setDelegate(d);
}

void QYVInputSmileyMainPanel::setSelectedIndex(std::size_t index) {
  if (index == selectedIndex_) return;
  // Stored even when out of range, which means that no tab is open. This method only opens a tab;
  // onClickSmileyNodeButton() takes the former one down before calling it.
  selectedIndex_ = index;
  if (index >= smileyTabArray_.size()) return;
  const auto& node = smileyTabArray_[index];
  node->smileyNodeButton()->setSelected(true);
  // Reloading makes the latest recent smileys appear, and it has to come before pageCount() is
  // read because it changes that count.
  if (auto recent = std::dynamic_pointer_cast<QYVInputSmileyRecentNode>(node)) recent->reloadRecentSmiley();
  addSubview(node->smileScrollView());
  pageControl_->setNumberOfPages(static_cast<long>(node->pageCount()));
  const double width = node->smileScrollView()->bounds().width();
  // A page view keeps its scroll position while another tab is open, so the dot is worked out from
  // it: an offset of 640 at a width of 320 is page 2, counted from 0.
  pageControl_->setCurrentPage(width > 0 ? std::lround(node->smileScrollView()->contentOffset().x / width)
                                         : 0);
}

void QYVInputSmileyMainPanel::onClickSmileyNodeButton(plat::Control& button) {
  // Starts past the last tab, so a button that belongs to no node selects nothing.
  std::size_t tapped = smileyTabArray_.size();
  for (std::size_t i = 0; i < smileyTabArray_.size(); ++i)
    if (smileyTabArray_[i]->smileyNodeButton().get() == &button) tapped = i;
  if (selectedIndex_ < smileyTabArray_.size()) {
    const auto& current = smileyTabArray_[selectedIndex_];
    // Tapping the open tab must change nothing, so this returns before the tab is deselected and
    // its pages are removed.
    if (current->smileyNodeButton().get() == &button) return;
    current->smileyNodeButton()->setSelected(false);
    current->smileScrollView()->removeFromSuperview();
  }
  setSelectedIndex(tapped);
}

void QYVInputSmileyMainPanel::onClickSendButton(plat::Control&) {
  if (auto host = delegate()) host->smileyViewOnSendMsg();
}

void QYVInputSmileyMainPanel::scrollViewDidEndDecelerating(plat::ScrollView& scrollView) {
  // The panel is also the delegate of the tab strip, whose scrolling must not move the page dots.
  if (&scrollView == smileyNodeScrollView_.get()) return;
  const double width = scrollView.bounds().width();
  // Rounds to the nearest page, so an offset of 318 at a width of 320 counts as page 1.
  if (width > 0) pageControl_->setCurrentPage(std::lround(scrollView.contentOffset().x / width));
}
