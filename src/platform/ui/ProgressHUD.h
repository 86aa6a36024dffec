#pragma once
// A heads-up display: a view that covers the view it is added to and shows a rounded box at its
// centre with a busy indicator (or a progress ring) and up to two texts. The app's toasts,
// busy indicators and messages are all HUDs.
//
// Showing makes it visible at once (fading in when animated); hiding marks it hidden at once and,
// animated, fades it out over kAnimationDuration on the clock; when it removes itself on hide it
// leaves its superview once hidden. A hide after a delay waits on the main queue; showing again
// cancels it; in text mode it waits at least the texts' plat::ReadingTime. A notice takes no tap
// (hitTest). Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/dispatch/TimerHandle.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/ReadingTime.h"
#include "platform/ui/View.h"

namespace plat {

class ProgressHUD : public View {
 public:
  enum class Mode { Indeterminate, Determinate, AnnularDeterminate, Text };
  enum class Animation { Fade, Zoom };
  static constexpr double kAnimationDuration = 0.2;
  static constexpr double kDefaultMargin = 20;

  // Covers the view's bounds (a window's for a window).
  explicit ProgressHUD(const View& view);
  explicit ProgressHUD(Rect frame = {});
  std::string className() const override { return "ProgressHUD"; }

  // A new HUD added to the view and shown; it removes itself once hidden.
  static std::shared_ptr<ProgressHUD> showHUDAddedTo(const ViewPtr& view, bool animated);
  // Hides every HUD that is a direct subview of the view (each then removes itself); answers
  // how many there were.
  static std::size_t hideAllHUDsForView(const ViewPtr& view, bool animated);
  // The HUDs that are direct subviews of the view, lowest first.
  static std::vector<std::shared_ptr<ProgressHUD>> allHUDsForView(const ViewPtr& view);

  Mode mode() const { return mode_; }
  void setMode(Mode mode);
  const std::string& labelText() const { return labelText_; }
  void setLabelText(std::string text);
  const std::string& detailsLabelText() const { return detailsText_; }
  void setDetailsLabelText(std::string text);
  const Font& labelFont() const { return labelFont_; }
  void setLabelFont(Font font);
  const Font& detailsLabelFont() const { return detailsFont_; }
  void setDetailsLabelFont(Font font);
  double margin() const { return margin_; }
  void setMargin(double margin);
  // Offsets of the box from the centre, positive to the right and downwards.
  double xOffset() const { return xOffset_; }
  void setXOffset(double offset);
  double yOffset() const { return yOffset_; }
  void setYOffset(double offset);
  Animation animationType() const { return animation_; }
  void setAnimationType(Animation type) { animation_ = type; }
  bool removeFromSuperViewOnHide() const { return removeOnHide_; }
  void setRemoveFromSuperViewOnHide(bool on) { removeOnHide_ = on; }
  // Runs once, when the next hide has finished (after the fade when animated) and the HUD has
  // left the screen; a show before that keeps it waiting for the hide after.
  void setCompletionBlock(std::function<void()> block) { completionBlock_ = std::move(block); }
  // 0..1, for the determinate modes.
  double progress() const { return progress_; }
  void setProgress(double progress);

  void show(bool animated);
  void hide(bool animated);
  void hide(bool animated, double afterDelay);
  // Whether it is shown (from show until hide).
  bool isShown() const { return shown_; }

  // The box, in this view's coordinates.
  Rect boxFrame() const { return box_->frame(); }
  std::shared_ptr<Label> label() const { return label_; }
  std::shared_ptr<Label> detailsLabel() const { return details_; }
  std::shared_ptr<ActivityIndicatorView> indicator() const { return indicator_; }

  // The longest a caller asks a text to stay when it only tells something (the reading cap); a
  // text asked to stay longer, or until hidden, says what is under way and bounds the wait.
  static constexpr double kLongestNoticeSeconds = ReadingTime::kCap;
  // A notice: a text asked to go by itself within kLongestNoticeSeconds, by a hide after a delay
  // or by its owner's own timer (setNotice, after show: a show forgets it).
  bool isNotice() const { return mode_ == Mode::Text && notice_; }
  void setNotice(bool on);
  // The notices on show in the window go when, the phone without a network, its page now says a
  // load failed in place (FailureSaidInPlace): a page that says it after a notice said it before.
  static void noticesGoWhereAFailureIsSaid(const View& window);

  // A notice (a toast, a tip, an error) only tells: every tap goes to the page under it, however
  // long it reads. A HUD that waits for its caller (busy, progress, or a text saying what is
  // under way, "登录中", "正在清空聊天记录…") holds the page while the request runs, and takes
  // the taps unless its user interaction is turned off.
  ViewPtr hitTest(Point point, const Event* event = nullptr) override;

  void layoutSubviews() override;
  std::string displayText() const override;

  // A notice whose view leaves the window while it still reads (the screen under it closes)
  // goes on to that window for the rest of its time: a word such as 成功 shown as its screen
  // leaves is read before it goes. A HUD removed itself, one that waits for its caller, or one its
  // owner keeps (not removed when hidden) leaves with its view.
  void willMoveToWindow(Window* newWindow) override;
  void didMoveToWindow() override;

 private:
  void build();
  void finishHiding(std::uint64_t generation);
  void stayOnWindow();
  // A notice that comes, while the phone has no network, over a window whose page says a load
  // failed in place (FailureSaidInPlace) goes at once, unseen: `now`, and at the main queue's next
  // turn, when the page says it just after its notice (a list's failure laid after its toast);
  // a notice over a page not yet in a window is judged when it comes into one (the next turn:
  // the tree must not change while it moves).
  void goIfSaidInPlace(bool now);
  bool saidInPlace() const;

  std::shared_ptr<View> box_;
  std::shared_ptr<ActivityIndicatorView> indicator_;
  std::shared_ptr<Label> label_;
  std::shared_ptr<Label> details_;
  Mode mode_ = Mode::Indeterminate;
  Animation animation_ = Animation::Fade;
  std::string labelText_;
  std::string detailsText_;
  Font labelFont_ = Font::boldSystemFont(16);
  Font detailsFont_ = Font::boldSystemFont(12);
  double margin_ = kDefaultMargin;
  double xOffset_ = 0;
  double yOffset_ = 0;
  double progress_ = 0;
  TimerHandle hideTimer_;
  std::function<void()> completionBlock_;
  std::weak_ptr<View> leftWindow_;  // the window a reading notice was taken out of
  std::uint64_t generation_ = 0;
  bool removeOnHide_ = false;
  bool shown_ = false;
  bool notice_ = false;
};

using ProgressHUDPtr = std::shared_ptr<ProgressHUD>;

}  // namespace plat
