#pragma once
// The page bar of a paged document viewer: a slider over the pages (1 to the page count) with a
// bubble above the thumb that shows the page while the thumb moves and fades 2 s after the last
// move, and a request to show the chosen page when the finger lifts. The bubble shows only while
// it is not hidden (showPopView) and its alpha is above 0.

#include <cstdint>
#include <memory>

#include "platform/base/Value.h"
#include "platform/dispatch/Timer.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/View.h"

// The viewer that shows pages.
class JWReadPageBarDelegate {
 public:
  virtual ~JWReadPageBarDelegate() = default;
  virtual void pageBarGotoPage(std::int64_t page) = 0;
};

// What the bar reads of the viewer's document: number objects, read as 32-bit integers.
class JWReaderPageBarDocument {
 public:
  virtual ~JWReaderPageBarDocument() = default;
  virtual plat::Value pageCount() const = 0;
  virtual plat::Value pageNumber() const = 0;
};

class JWReaderPageBar : public plat::View {
 public:
  static constexpr const char* kMinTrackImage = "ReaderRes.bundle/minTrack.png";
  static constexpr const char* kMaxTrackImage = "ReaderRes.bundle/maxTrack.png";
  static constexpr const char* kThumbImage = "ReaderRes.bundle/thumbTrack.png";
  static constexpr const char* kBubbleImage = "ReaderRes.bundle/float.png";
  static constexpr double kFadeDuration = 0.5;
  static constexpr double kBubbleSeconds = 2.0;

  // Builds the bar over the document's pages (none: no pages).
  static std::shared_ptr<JWReaderPageBar> create(
      plat::Rect frame, std::shared_ptr<const JWReaderPageBarDocument> document = nullptr);
  explicit JWReaderPageBar(plat::Rect frame = {});
  ~JWReaderPageBar() override;
  std::string className() const override { return "JWReaderPageBar"; }

  // The slider's value, nothing else.
  void setPageValue(double value);
  void hidePageBar() { setHidden(true); }
  void showPageBar() { setHidden(false); }
  void hidePopView();
  void showPopView();
  // Bubble refresh: place, page text, fade in, restart the fade-out timer.
  void updatePageBar(plat::Slider& slider);
  // Asks the delegate for the page under the thumb (rounded up).
  void updatePage();
  // Fades the bubble out.
  void disPopView();

  std::shared_ptr<JWReadPageBarDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(const std::shared_ptr<JWReadPageBarDelegate>& delegate) { delegate_ = delegate; }
  std::shared_ptr<plat::Slider> pageSlider() const { return pageSlider_; }
  std::shared_ptr<plat::Label> popLabel() const { return popLabel_; }
  std::shared_ptr<plat::View> popView() const { return popView_; }
  std::shared_ptr<plat::Timer> timer() const { return timer_; }
  std::shared_ptr<const JWReaderPageBarDocument> document() const { return document_; }

 private:
  void loadUI();

  std::weak_ptr<JWReadPageBarDelegate> delegate_;
  std::shared_ptr<plat::Slider> pageSlider_;
  std::shared_ptr<plat::Label> popLabel_;
  std::shared_ptr<plat::Timer> timer_;
  std::shared_ptr<plat::View> popView_;
  std::shared_ptr<const JWReaderPageBarDocument> document_;
};
