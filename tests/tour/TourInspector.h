#pragma once
// What a person would call wrong in the window as it shows now, read from what the frame puts
// on the screen (plat::FrameRecord: every text run and picture, whatever drew it: a label, a
// field, a segment, a menu, an alert's or an action sheet's panel, a cell, a view's own drawing),
// from its views, and from the window drawn with and without its texts:
//   - a picture on show that has a name and no pixels, an image view laid out for a picture that
//     shows none or that shows its placeholder where a picture was due and failed (whatever its
//     shape, size or colour), a button with neither title nor picture over nothing it stands for;
//   - a text that reports a failure, an English developer message, the English table's words or a
//     format the code never filled in, or one that nothing but the code holds: no strings table,
//     no seed, no answer, no value (see KnownTexts);
//   - a text, field, text view, control, picture or table under the status bar, a navigation
//     bar, a tab bar, a toolbar or a screen's own bar (a view drawn as one: at the top, across
//     the window, holding a title or a back control) it does not belong to, or wholly outside
//     the window; a picture or table that reaches past the window's side; a text laid on such a
//     bar that is not its own, with no ground of its own; a picture across the window's width
//     or one carrying texts of its own under a bar (only a picture the page's size is a
//     backdrop);
//   - two texts drawn over each other (only what nothing shows through hides one: a veil, a
//     dialog's band or a toast's panel between them hides neither; a view is as opaque as its
//     colour by its alpha and those of all that hold it), a picture or an opaque view over part
//     of a text, save the panel of a sheet, an alert or a dialog presented over the page;
//   - a text or a picture drawn over by anything drawn after it, whatever drew that (a view, a
//     layer of no view, a drawing): a text none of whose letters show though its ink differs
//     from its ground, a layer over any part of one, a picture half hidden or more; save what the
//     window's own layers (an alert, a sheet, the keyboard, a menu), a sheet, a dialog, a HUD or
//     a toast presented over the page (a menu, a popover: plat::Overlays), another page, a bar
//     or a search's results lay over it, never a cover by its size (a page's own tip, empty view
//     or panel over its own list is a finding), what lies
//     within a picture (its ground), a picture laid in a picture's place (a placeholder under
//     the picture that came), and a page under a sheet's veil;
//   - a text or a picture cut by a clip past what its drawing leaves room for (a label too low
//     for its letters, a face slid out of its clipping row), save a scroll view's (a row
//     scrolled partly out of its list), the winners' strip's while it slides its entries through
//     it (seen moving between two looks a short step of the app's clock apart; a strip that stood
//     still is judged as any view), a field's own, one at a picture's own frame (a picture
//     cropped to the view that shows it), one a transform slides it through (a switch's knob),
//     a drawing's own inside its view (a ring drawn as far as its value) and the window's edge;
//   - a one-line text cut ("…") though the room its parent gives it holds it whole, and a Latin
//     word broken inside from one line to the next;
//   - a text below 3:1 against the worst tenth of the ground under its letters, as drawn
//     through whatever lies over it short of what nothing shows through (a page waiting under the
//     veil of a sheet, an alert or a dialog presented over it is not read for it while the sheet
//     asks, save where the sheet's own band lies over it; a page's own views veil nothing),
//     the status bar's clock below 3:1 in the ink of the style the page asks for, a bar
//     button's icon below 3:1 against its bar (2:1 while disabled); a text of a disabled control
//     below 3:1 as any other, its title too, whatever its words;
//   - an editable field on show that a tap in its middle does not reach (a layer over the page
//     may take it only when a tap tried on it closes it or moves it out of the way), or that a tap
//     recogniser of the page takes such a tap from; a button on show that a tap reaches and
//     that has no action for it;
//   - a page with nothing on it but its bars;
//   - an empty state (a view of an empty kind, or "暂无…" outside any row) on show over a list
//     whose rows show; a text centred in most of its holder's width, alone on its line, off the
//     holder's middle; Chinese words closed by a Latin full stop, not data.
// Each finding is one line that stays the same from run to run (`what`), with what was measured
// beside it (`detail`, for the reader).

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/image/Image.h"
#include "platform/screen/FrameRecord.h"
#include "platform/ui/FrameMoment.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "tour/KnownTexts.h"

struct TourFinding {
  std::string what;
  std::string detail;
  friend bool operator==(const TourFinding& a, const TourFinding& b) { return a.what == b.what; }
};

class TourInspector {
 public:
  // Taps the layer at the point of the window and tells whether it went (closed, hid, moved off
  // the point): a trial that may change the window, made for every layer that takes a field's tap.
  using ClosesOnTap = std::function<bool(const plat::ViewPtr& layer, plat::Point at)>;
  // Lets a short step of the app's clock pass, and what it started run, as a person's eye sees
  // what moves: asked only while a strip that slides by itself is on show, before the frame is
  // drawn.
  using LetTimePass = std::function<void()>;

  // Without `closesOnTap`, no layer may take a field's tap; without `letTimePass`, no strip is
  // seen sliding.
  TourInspector(const std::shared_ptr<plat::Window>& window, const KnownTexts& known,
                ClosesOnTap closesOnTap = nullptr, const LetTimePass& letTimePass = nullptr);

  std::vector<TourFinding> findings() const;
  // The frame as the inspector drew it and judges it (with its texts), at the scale it reads.
  const plat::Image& frame() const { return with_; }

  // The bars on show as the inspector finds them (not the status bar), and what lies on them: the
  // platform's and every view a screen draws as its own bar (a header across the top with a title
  // or a back control).
  static std::vector<plat::ViewPtr> barsOf(const std::shared_ptr<plat::Window>& window,
                                           const KnownTexts& known);

  // The failures a HUD or a toast on show reports now (they go after a moment, so the tour looks
  // while the screen settles).
  static std::vector<TourFinding> failuresReported(const std::shared_ptr<plat::Window>& window,
                                                   const KnownTexts& known);
  // One thing said twice at once: a HUD on show over a list whose failure view says its words, or
  // two HUDs on show saying the same. A stop that shows a failure on purpose is judged by it too.
  static std::vector<TourFinding> saidTwice(const std::shared_ptr<plat::Window>& window);

  // What passes over a stop and may go before it is looked at: an alert, an action sheet or an
  // edit menu the window draws, a dialog, a HUD, a toast, or a layer of the app's own presented
  // over the page (plat::Overlays). `passingOnShow` names what of it is on show now by its texts
  // (empty when nothing with a text is), so that each is judged once; `passingFindings` judges
  // their texts as findings() judges a stop's frame (their words, overlaps, cuts and contrast),
  // and nothing of the page under them.
  static std::string passingOnShow(const std::shared_ptr<plat::Window>& window);
  static std::vector<TourFinding> passingFindings(const std::shared_ptr<plat::Window>& window,
                                                  const KnownTexts& known);

 private:
  TourInspector(const std::shared_ptr<plat::Window>& window, const KnownTexts& known, bool draw,
                const LetTimePass& letTimePass = nullptr);
  // The winners' strips on show (a scroll view a finger does not move, whose entries the app
  // slides through its window by itself) that moved between a look before `letTimePass` and one
  // after: their offset, or the place in the window of an entry they held at both looks.
  static std::set<const plat::View*> slidingStrips(const std::shared_ptr<plat::Window>& window,
                                                   const LetTimePass& letTimePass);

  struct Painted {
    plat::ViewPtr view;
    plat::Rect visible;  // in the window, cut by every view around it that clips
    plat::Rect frame;    // in the window, uncut
    double alpha;        // as it shows: its own alpha by those of every view that holds it
  };
  struct Text {
    std::size_t index;  // in painted_ (the window's, for a text of an alert, a sheet or a menu)
    std::string text;
    std::string kind;  // the view's class, "placeholder of TextField", "alert" ...
    plat::Rect rect;   // where the text is drawn, in the window, cut by every clip
    plat::DrawnBy by = plat::DrawnBy::View;
    std::vector<std::string> pieces;  // of a text a view draws a piece at a time, in order
    std::size_t drawn = 0;            // in record_.texts
  };

  struct Bar {
    std::size_t index;  // in painted_; painted_.size() for the status bar
    plat::Rect rect;
    std::string name;
  };

  // Wholly hidden by what is painted after it: nothing shows through what lies over it (`byBars`
  // false: by what is no bar).
  bool covered(std::size_t index, const plat::Rect& r, bool byBars = true) const;
  bool sheetVeil(std::size_t index) const;
  static bool presented(const plat::View& view);
  static const plat::View* presentedBy(const plat::View& view);
  std::optional<std::size_t> coverLaidOver(std::size_t textIndex, const plat::Rect& r) const;
  static bool inSearchResults(const plat::View& view);
  // Whether the picture, drawn by its view at `pictureRect`, is background art: what is laid within
  // it, or held by its view, lies over it by design.
  static bool drawnAsGround(const plat::DrawnPicture& picture, const plat::View& pictured,
                            const plat::Rect& pictureRect);
  bool waitsUnderSheet(std::size_t index, const plat::Rect& r) const;
  void findBars();
  bool partOfBar(std::size_t index, const Bar& bar) const;
  bool inAnyBar(std::size_t index) const;
  bool ownGround(std::size_t index, std::size_t bar, const plat::Rect& on) const;
  bool carriesOwnParts(std::size_t index, const plat::Rect& on) const;
  static double veilAlpha(const plat::View& view);
  static double pictureAlphaAt(const plat::View& view, const plat::Rect& frame, plat::Point at);
  bool inactive(std::size_t index) const;
  bool onSlidPage(std::size_t index) const;
  std::vector<plat::Rect> coverAfter(std::size_t index, const plat::Rect& r) const;
  // How opaque the view at `index` is of its own (its colour or a stretched picture, by its alpha).
  double opacity(std::size_t index) const;
  bool underBand(std::size_t index, const plat::Rect& r) const;
  std::vector<Text> wholeTexts() const;
  bool piecesOfData(const Text& text) const;
  bool held(const Text& text) const;
  std::string name(const Text& text) const;
  static std::string ownerOf(const plat::View& view);
  // The screen in front and the containers it is shown in, the outermost first, the pages that
  // presented it, the screens each navigation holds under its top, and the children on show of
  // any other container.
  static std::vector<plat::ViewControllerPtr> frontScreens(const plat::Window& window);
  static void walkInto(plat::ViewControllerPtr front, const plat::Window& window,
                       std::vector<plat::ViewControllerPtr>& chain);

  void missingPictures(std::vector<TourFinding>& out) const;
  void wording(std::vector<TourFinding>& out) const;
  void bars(std::vector<TourFinding>& out) const;
  void overlaps(std::vector<TourFinding>& out) const;
  void cutsAndBreaks(std::vector<TourFinding>& out) const;
  // What a cover laid after the view drew it hides by design, by what the cover is, never by its
  // size (`backdrop`: a picture, the ground of what its view holds).
  bool coverMeant(const plat::View* cover, plat::DrawnBy by, const plat::View& under, bool backdrop) const;
  std::string coverName(const plat::DrawnFill& fill) const;
  void drawnOver(std::vector<TourFinding>& out) const;
  // The clip that cut the side of `shown` short of `laidOut`, as a finding names it; "" when
  // none cuts it, or one that cuts by design.
  // Whether the list scrolls to the part of what it holds (laid out at `laidOut` in the window)
  // that its clip hides on that side.
  bool scrollsTo(const plat::ScrollView& scroll, bool axisY, bool past, const plat::Rect& laidOut) const;
  std::string unexplainedCut(const plat::View& view, bool picture, const plat::Rect& shown,
                             const plat::Rect& laidOut, double slackX, double slackY) const;
  void clipCuts(std::vector<TourFinding>& out) const;
  void contrasts(std::vector<TourFinding>& out) const;
  void barIcons(std::vector<TourFinding>& out) const;
  void statusBarInk(std::vector<TourFinding>& out) const;
  void statusBarHiddenOverABar(std::vector<TourFinding>& out) const;
  bool opaqueOver(std::size_t j, std::size_t textIndex, const plat::Rect& r) const;
  void picturesOverTexts(std::vector<TourFinding>& out) const;
  void untappedFields(std::vector<TourFinding>& out) const;
  void deadButtons(std::vector<TourFinding>& out) const;
  bool uniform(const plat::Rect& r) const;
  void emptyPictures(std::vector<TourFinding>& out) const;
  void blankPage(std::vector<TourFinding>& out) const;
  // An empty state on show over a list whose rows show.
  void emptyBesideRows(std::vector<TourFinding>& out) const;
  // A text centred in most of its holder's width, alone on its line, whose middle is not the
  // holder's.
  void offCentre(std::vector<TourFinding>& out) const;
  bool inBar(std::size_t index) const;
  static bool inControl(const plat::View& view);

  plat::Window& window_;
  const KnownTexts& known_;
  ClosesOnTap closesOnTap_;
  std::vector<Painted> painted_;
  std::map<const plat::View*, std::size_t> indexOf_;  // in painted_
  std::vector<Text> texts_;
  std::vector<Bar> bars_;
  std::set<const plat::View*> sliding_;  // the strips seen sliding, looked at before the frame
  // The frame is drawn, drawn again and judged at one moment: an animation judged shows the frame
  // the record drew, whatever the time all that takes.
  plat::FrameMoment moment_;
  plat::FrameRecord record_;
  bool alertOver_ = false;  // the window's alert or action sheet is drawn over the page
  plat::Image with_, without_;
};
