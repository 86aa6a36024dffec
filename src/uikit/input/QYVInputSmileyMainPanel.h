#pragma once
// The smiley panel shown below an input bar in place of the keyboard: one tab per group chosen
// by a bit mask (1 recent, 2 system, 4 emoji, 8 ext, 16 cos), pages of smiley keys for the
// selected tab with page dots, a delete key on system and emoji pages and a send button. Every
// pick reaches the host through QYVInputSmileyDelegate and is recorded in the recent lists of
// the smiley catalogue. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Value.h"
#include "platform/dispatch/Timer.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ScrollView.h"
#include "uikit/input/QYVInputMainPanel.h"

// Keys of a preview message (a dictionary).
inline constexpr const char* kQYVSmileyIdKey = "QYV_SMILEY_ID_KEY";
inline constexpr const char* kQYVSmileyStringKey = "QYV_SMILEY_STRING_KEY";
inline constexpr const char* kQYVSmileyAlwaysTopKey = "QYV_SMILEY_ALWAYSTOP_KEY";
inline constexpr const char* kQYVSmileyNeedSendKey = "QYV_SMILEY_NEEDSEND_KEY";
inline constexpr const char* kQYVSmileyTypeKey = "smileyType";

enum QYVSmileyTabMask : unsigned {
  kQYVSmileyTabRecent = 1,
  kQYVSmileyTabSystem = 2,
  kQYVSmileyTabEmoji = 4,
  kQYVSmileyTabExt = 8,
  kQYVSmileyTabCos = 16,
};

// The host of the panel. Optional methods have empty bodies.
class QYVInputSmileyDelegate {
 public:
  virtual ~QYVInputSmileyDelegate() = default;
  virtual void systemSmileyDidSelectedStrId(const std::string& code) = 0;
  virtual void emojiSmileyDidSelectedWithMsg(const std::string& emoji) = 0;
  // The delete key fired (tap, long press or repeat).
  virtual void smileyDidReturn() = 0;
  // A picture smiley was picked; its code.
  virtual void extSmileyDidSelectedAtIndex(const std::string& code) { (void)code; }
  virtual void smileyViewOnSendMsg() {}
  // A previewed smiley was released far above the panel.
  virtual void reviewSmileyViewDidDismiss(plat::GestureRecognizer& recognizer, const plat::Value& message) {
    (void)recognizer, (void)message;
  }
};

// One key of a page: what it stands for.
struct QYVSmileyFaceItem {
  std::string code;   // the smiley code ("0" for an emoji recent entry)
  std::string emoji;  // the emoji of emoji keys
  std::string kind;   // "TEXT_PIC", "EMOJI" or "PIC"
};

class QYVSmileyFaceContentView;

class SmileyFaceContentViewDelegate {
 public:
  virtual ~SmileyFaceContentViewDelegate() = default;
  virtual void smileyDidSelected(plat::Button& key, const std::string& smileyType) = 0;
  virtual void reviewSmileyViewDidDismiss(plat::GestureRecognizer& recognizer, const plat::Value& message) {
    (void)recognizer, (void)message;
  }
};

// A tab button: (245, 245, 245) while selected, white otherwise.
class SmileyNodeButton : public plat::Button {
 public:
  explicit SmileyNodeButton(plat::Rect frame = {});
  std::string className() const override { return "SmileyNodeButton"; }
  void setSelected(bool selected) override;
};

// The send button: (0, 147, 250) while enabled, white otherwise.
class SmileySendButton : public plat::Button {
 public:
  explicit SmileySendButton(plat::Rect frame = {});
  std::string className() const override { return "SmileySendButton"; }
  void setEnabled(bool enabled) override;
};

// One page of keys.
class QYVSmileyFaceContentView : public plat::View {
 public:
  static constexpr long kDeleteKeyTag = 123123123;
  static constexpr long kEmojiTagBase = 200;
  static constexpr double kDeleteRepeatInterval = 0.15;
  static constexpr double kLongPressDuration = 0.3;

  struct Layout {
    std::vector<QYVSmileyFaceItem> data;
    std::int64_t fromSmileyFaceIndex = 0;
    int contentCount = 0;
    int cols = 0;
    int rows = 0;
    std::string smileyType;
    std::string groupStrId;
    bool bNeedReviewView = false;
  };
  static std::shared_ptr<QYVSmileyFaceContentView> create(
      plat::Rect frame, Layout layout, std::weak_ptr<SmileyFaceContentViewDelegate> delegate);

  QYVSmileyFaceContentView(plat::Rect frame, Layout layout);
  ~QYVSmileyFaceContentView() override;
  std::string className() const override { return "QYVSmileyFaceContentView"; }

  const std::vector<QYVSmileyFaceItem>& smileyDataArray() const { return layout_.data; }
  std::int64_t fromSmileyFaceIndex() const { return layout_.fromSmileyFaceIndex; }
  int contentCount() const { return layout_.contentCount; }
  int cols() const { return layout_.cols; }
  int rows() const { return layout_.rows; }
  const std::string& smileyType() const { return layout_.smileyType; }
  const std::string& groupStrId() const { return layout_.groupStrId; }
  bool bNeedReviewView() const { return layout_.bNeedReviewView; }
  bool bAlwayStop() const { return bAlwayStop_; }
  bool isDeleteRepeating() const { return timerForLongGesReturnBtn_ != nullptr; }

  // The keys in place order; the delete key, when the page has one, last.
  const std::vector<plat::ButtonPtr>& keys() const { return keys_; }
  plat::ButtonPtr deleteKey() const { return deleteKey_; }

  int calculateSmileyContentNumber() const;
  void onBtnClick(plat::Control& key);
  void handleLongGestureForRecturnBtn(plat::GestureRecognizer& recognizer);
  void handleLongGesture(plat::GestureRecognizer& recognizer);
  void handlePanGesture(plat::GestureRecognizer& recognizer, int viewType);

 private:
  void createSmileyButtons();
  plat::ButtonPtr imageKey(const std::string& code, double box);
  void startTimerForLongGesReturnBtn();
  void stopTimerForLongGesReturnBtn();
  void returnSmileyForTimer();
  void deleteOnce();

  Layout layout_;
  std::weak_ptr<SmileyFaceContentViewDelegate> delegate_;
  std::vector<plat::ButtonPtr> keys_;
  plat::ButtonPtr deleteKey_;
  std::shared_ptr<plat::Timer> timerForLongGesReturnBtn_;
  bool bAlwayStop_ = true;
};

// A tab: its button and its page view.
class QYVInputSmileyNode : public SmileyFaceContentViewDelegate,
                           public std::enable_shared_from_this<QYVInputSmileyNode> {
 public:
  explicit QYVInputSmileyNode(plat::Rect scrollRect);
  ~QYVInputSmileyNode() override = default;
  // Runs the two building hooks (initSmileyNode, then initSmileScrollView).
  void initWithScrollRect();

  const std::shared_ptr<SmileyNodeButton>& smileyNodeButton() const { return smileyNodeButton_; }
  const std::shared_ptr<plat::ScrollView>& smileScrollView() const { return smileScrollView_; }
  std::size_t pageCount() const { return pageCount_; }
  plat::Rect scrollRect() const { return scrollRect_; }
  std::shared_ptr<QYVInputSmileyDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<QYVInputSmileyDelegate> d) { delegate_ = std::move(d); }
  // The pages built into the page view.
  std::vector<std::shared_ptr<QYVSmileyFaceContentView>> pages() const;

  static std::size_t calculateSmileyPageCount(std::size_t count, std::size_t perPageCount);
  // Records a pick in the catalogue's lists: "PIC" at once, the others into the draft's list.
  static void addRecentSmiley(const std::string& code, const std::string& emoji,
                              const std::string& smileyType);
  static plat::Image redrawImage(const plat::Image& image, plat::Size size);

 protected:
  virtual void initSmileyNode() = 0;
  void initSmileScrollView();
  virtual void addSmileyFaceViewToPanel(const std::shared_ptr<plat::ScrollView>& pageView) = 0;
  // Fills the page view with pages of the items.
  void addPages(const std::shared_ptr<plat::ScrollView>& pageView, std::vector<QYVSmileyFaceItem> items,
                const std::string& kind, int cols, int rows, const std::string& group, bool preview);
  // A tab button with the icon drawn at `side` points for every state (the selected icon for
  // the selected and highlighted states when given).
  void makeTabButton(const plat::Image& normal, const plat::Image& selected, double side);
  // Removes the last smiley of the draft's list and tells the host.
  void deletePressed();

  std::shared_ptr<SmileyNodeButton> smileyNodeButton_;
  std::shared_ptr<plat::ScrollView> smileScrollView_;
  std::size_t pageCount_ = 0;
  std::weak_ptr<QYVInputSmileyDelegate> delegate_;
  plat::Rect scrollRect_;
};

class QYVInputSmileyRecentNode : public QYVInputSmileyNode {
 public:
  using QYVInputSmileyNode::QYVInputSmileyNode;
  void reloadRecentSmiley();
  void smileyDidSelected(plat::Button& key, const std::string& smileyType) override;
  // The label shown while the recent list is empty (null otherwise).
  const std::shared_ptr<plat::Label>& emptyLabel() const { return emptyLabel_; }

 protected:
  void initSmileyNode() override;
  void addSmileyFaceViewToPanel(const std::shared_ptr<plat::ScrollView>& pageView) override;

 private:
  std::shared_ptr<plat::Label> emptyLabel_;
};

class QYVInputSmileySystemNode : public QYVInputSmileyNode {
 public:
  using QYVInputSmileyNode::QYVInputSmileyNode;
  void smileyDidSelected(plat::Button& key, const std::string& smileyType) override;
  void reviewSmileyViewDidDismiss(plat::GestureRecognizer& recognizer, const plat::Value& message) override;

 protected:
  void initSmileyNode() override;
  void addSmileyFaceViewToPanel(const std::shared_ptr<plat::ScrollView>& pageView) override;
};

class QYVInputSmileyEmojiNode : public QYVInputSmileyNode {
 public:
  using QYVInputSmileyNode::QYVInputSmileyNode;
  void smileyDidSelected(plat::Button& key, const std::string& smileyType) override;

 protected:
  void initSmileyNode() override;
  void addSmileyFaceViewToPanel(const std::shared_ptr<plat::ScrollView>& pageView) override;
};

class QYVInputSmileyExtNode : public QYVInputSmileyNode {
 public:
  using QYVInputSmileyNode::QYVInputSmileyNode;
  void smileyDidSelected(plat::Button& key, const std::string& smileyType) override;

 protected:
  void initSmileyNode() override;
  void addSmileyFaceViewToPanel(const std::shared_ptr<plat::ScrollView>& pageView) override;
  // The ext group here, the cos group in the cos node.
  virtual bool isCos() const { return false; }
};

class QYVInputSmileyCosNode : public QYVInputSmileyExtNode {
 public:
  using QYVInputSmileyExtNode::QYVInputSmileyExtNode;

 protected:
  bool isCos() const override { return true; }
};

class QYVInputSmileyMainPanel : public QYVInputMainPanel, public plat::ScrollViewDelegate {
 public:
  static constexpr double kTabBarHeight = 36;
  static std::shared_ptr<QYVInputSmileyMainPanel> initWithFrame(plat::Rect frame, unsigned type);

  QYVInputSmileyMainPanel(plat::Rect frame, unsigned type);
  std::string className() const override { return "QYVInputSmileyMainPanel"; }

  std::size_t selectedIndex() const { return selectedIndex_; }
  unsigned smileyType() const { return smileyType_; }
  const std::shared_ptr<SmileySendButton>& sendButton() const { return sendButton_; }
  std::shared_ptr<QYVInputSmileyDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<QYVInputSmileyDelegate> d);
  const std::vector<std::shared_ptr<QYVInputSmileyNode>>& smileyTabArray() const { return smileyTabArray_; }
  const std::shared_ptr<plat::PageControl>& pageControl() const { return pageControl_; }
  const std::shared_ptr<plat::ScrollView>& smileyNodeScrollView() const { return smileyNodeScrollView_; }

  void setSelectedIndex(std::size_t index);
  void onClickSmileyNodeButton(plat::Control& button);
  void onClickSendButton(plat::Control& button);
  void scrollViewDidEndDecelerating(plat::ScrollView& scrollView) override;

 private:
  void build();

  std::size_t selectedIndex_ = static_cast<std::size_t>(-1);
  unsigned smileyType_ = 0;
  std::shared_ptr<SmileySendButton> sendButton_;
  std::weak_ptr<QYVInputSmileyDelegate> delegate_;
  std::vector<std::shared_ptr<QYVInputSmileyNode>> smileyTabArray_;
  std::shared_ptr<plat::PageControl> pageControl_;
  std::shared_ptr<plat::ScrollView> smileyNodeScrollView_;
};
