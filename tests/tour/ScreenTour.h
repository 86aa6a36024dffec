#pragma once
// The tour of the screens a person reaches: the app as main starts it, on the development
// backend, signed in; each stop starts from the first screen after sign-in (or from the screen
// the stop before reached) and reaches its screen by the taps a person makes, waits for what the
// screen asked the backend, checks that the screen is the one the stop names and shows the text
// the seed puts there, and reads what a person would call wrong in it (TourInspector). What the
// screens asked for and did not find (a picture, a colour, a text) is a finding too.
//
// A finding fails the tour unless tests/tour/outstanding.txt lists it ("stop: finding", one a
// line): those are printed, not failed, until the screens are mended and the lines go. A listed
// line of a stop the tour reached that no longer holds fails it too, and so does a line that names
// no stop of the tour (see OutstandingList): the list says what is left.
//
// Every call the app makes must be served: a request the development backend has no route for,
// or only acknowledges, is a finding of the stop that made it.
//
// With CAMPUS_TOUR_DIR set (scripts/tour), every stop's picture is written there with an
// index.html that shows them side by side with the stop, the screen and the findings. With
// CAMPUS_TOUR_ONLY=TEXT only the stops whose name holds TEXT are visited.

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/MainShellFixture.h"
#include "tour/KnownTexts.h"
#include "tour/TourInspector.h"
#include "tour/TourProof.h"

// One stop: the taps that reach the screen from the first screen (or from where the stop before
// ended, `onward`), the screen's class and a text the seed puts on it (on its front screen, or a
// tip, alert or menu over it, not the screen under it; not its bar's title alone; for a stop that
// stays on its screen, one its last tap brought: see TourProof), or "pic:NAME",
// the picture within a finger's reach that shows the state its taps brought (a picture read from a
// file named by the last parts of its path, "pic:Camera Roll/IMG_0002.png"), or "photos:N", the
// N photos the seed or the phone puts on the screen (downloaded pictures have no name). A tap names
//   "tab:N"     the tab bar's Nth tab,
//   "back"      the navigation bar's back button,
//   "bar:N"     the Nth button of the navigation bar's right side (0 the outermost),
//   "pic:NAME"  the view that shows the picture NAME,
//   "pic@TEXT"  the picture of the row that shows the text TEXT (a downloaded cover has no name),
//   "pic^TEXT"  the picture beside the text TEXT, in the same parent (a header's avatar),
//   "~TEXT"     the first text on show that holds TEXT,
//   "row:TEXT"  the row of a list that shows the whole text TEXT (a title the page's header or a
//               count could show too),
//   "link@TEXT" the first link (a topic, a mention) drawn in the text that holds TEXT,
//   "item:N"    the Nth item of the grid on show (a photo),
//   "seg:T"     the segment titled T of the segmented control on show,
//   "pan:DX,DY" a finger drawn from the middle of the screen by DX,DY points (a side drawer),
//   "scan:T"    the code T held before the camera of the scan page on show,
//   "network:off", "network:on"  the phone's network switched (on again before the next stop),
//   "restart"   the app's process ends as a person quits it (what it keeps in memory written, as
//               main's end writes it) and main starts it again on the same sandbox, the backend
//               staying up: the stored session signs the person in again, on the first screen,
//   "restart:offline"  the same with the phone's network off from before main runs, as a person
//               starts the app where there is none (on again before the next stop),
//   "alert:T"   the button titled T of the alert on show,
//   "hold:TEXT" a finger held on the text that holds TEXT (a message, for its menu), or on the
//               picture "pic:NAME"; "hold:Ns:T" held N seconds (a record button, for a clip),
//   "wait:N"    N seconds watched without a tap (a screen that moves on by itself),
//   "gone:T"    watched without a tap until T, a text or "pic:NAME" on show, is drawn no more
//               and done going (a reader's bars hidden, their fade finished), a second at a time,
//               at most a minute,
//   "shown:T"   watched without a tap until T, a text or "pic:NAME", is on show and done coming
//               (a video's quiz point reached by its playback), a second at a time, at most a
//               minute,
//   "type:T"    T typed into the field a tap before gave the focus (a filled one emptied first
//               by its clear button),
//   "TEXT"      the text on show that is TEXT (a row, a tab, a button; an empty field shows its
//               placeholder in brackets, "[密码]").
// A tap that starts with "!" is followed by the next as soon as what it opens is on show, as a
// person taps a button that a screen shows only a moment (a reader's bars, which hide after a
// few idle seconds): moments pass only until the front screen changes or what the next tap names
// is on show.
struct Stop {
  std::string name;
  std::vector<std::string> taps;
  std::string reaches;
  std::string shows;
  bool onward = false;
  // A failure the screen must tell besides what it shows, on show or as a notice going by: the
  // network missing over a list kept from before. Told, it is the stop's truth, not a finding;
  // not told, the screen hid a failure.
  std::string tells = {};
};

class ScreenTour : public MainShell {
 protected:
  // Who the tour is for: alice, who has chats, posts, items and courses.
  virtual void signIn() { signInAsAlice(); }
  void SetUp() override;
  void TearDown() override;

  // Visits every stop in turn, writes the sheet and fails on what is not outstanding.
  // `otherParts`: the stops of the tour's other parts, which outstanding.txt's lines may name.
  void tourAll(const std::vector<Stop>& all, const std::vector<Stop>& otherParts);

  std::string part;        // the sheet's heading for a further tour, none for the first
  std::string filePrefix;  // before the pictures' numbers, so a further tour keeps the first's

 protected:
  struct Shot {
    std::string name;    // the stop
    std::string screen;  // the front screen's class
    std::string file;    // the picture's file in the tour folder
    std::vector<TourFinding> findings;
    std::string notReached;         // why, when the stop did not reach its screen
    bool changedByTrial = false;    // a tap tried on a layer over a field changed the screen
    std::string state;              // the taps that led there, from the first screen
    std::string proof;              // what the stop says its screen shows
    std::set<std::string> screens;  // the classes of the controllers on show
    std::size_t picture = 0;        // what it drew, hashed
  };
  // The parts of the tour (alice's, frank's) and the screen classes they reach between them, each
  // by a picture of its own.
  static constexpr std::size_t kTourParts = 2;
  static constexpr std::size_t kLeastClasses = 195;
  // The stops' pictures: a stop that draws what a stop of another state drew is a finding of it.
  struct PictureBook {
    std::multimap<std::size_t, Shot> pictures;
    void add(std::vector<Shot>& shots);
    std::set<std::string> classesByOwnPictures() const;
  };
  static void samePictures(std::vector<Shot>& shots, bool whole);

  Shot visit(const Stop& stop, std::size_t index);
  // Waits for what the screen asked for (its requests, pictures and pages), then lets a moment
  // pass, as a person looks at a screen a moment after it opened, and waits for what that started.
  // The clock moves by moments only, so a stop's screen shows the same time in every run.
  void letSettle();
  void putPhotosOnThePhone();
  // The app's process ends and main starts it again on the same sandbox, the development backend
  // staying up. `quits`: it ends as main ends it, what it keeps in memory written first; else it
  // is killed and writes nothing more. `offline`: the phone's network is off from before main
  // runs. Signed in as it was (the stored session), IM comes up again before a person taps when
  // there is a network to bring it up on.
  void restartTheApp(bool quits, bool offline);
  // What the phone gives a new process of the app besides what restartTheApp gives (a walk's
  // camera and screen input), once main has started it.
  virtual void appStartedAgain() {}
  std::shared_ptr<plat::Window> shownWindow() const;
  UIDriver& driver();
  bool waitUntilQuiet();
  bool quiet() const;
  void noteReported();
  void closeAll();
  // `next`: the tap that follows, which a tap with "!" waits no longer than until it is on show.
  bool tap(const std::string& what, const std::string& next = {});
  std::optional<plat::Point> placeOf(const std::string& what) const;
  bool tapAt(plat::Point at);
  bool swipeUp();
  bool scrollToTop();
  bool showsScreen(const std::string& className) const;
  plat::ViewControllerPtr screenOnShow(const std::string& className) const;
  bool showsText(const std::string& text) const;
  std::vector<std::string> drawnTexts() const;
  plat::ViewControllerPtr frontController() const;
  std::size_t photosOnShow() const;
  // What the stop saw of its proof `shows`, with what it saw before its last tap.
  ProofSight sightOf(const std::string& shows, bool judgedBefore, bool shownBefore,
                     const std::string& screenBefore, std::size_t timesBefore, const ViewsOnShow& before,
                     bool alertBefore);
  std::size_t timesShown(const std::string& text) const;
  // The view on show that a tip, a HUD or a toast holding the text was seen over while the stop
  // settled or waited for an answer no count sees; none when no such notice was on show (one that
  // went before the stop looked proves nothing).
  plat::ViewPtr tippedOnShow(const std::string& text) const;
  // A HUD, a spinner or a loading text on show once every answer came.
  std::vector<TourFinding> loadingAtRest() const;
  // A default face on show beside a person or a group the seed gives a picture.
  std::vector<TourFinding> placeholdersOverSeededPictures() const;
  // A picture's name without its folder, its extension and its scale ("icon_myself_press").
  static std::string pictureStem(const std::string& path);
  static const std::set<std::string>& shippedPlaceholders();
  // Whether the alert on show says the text in its title or message.
  bool alertShows(const std::string& text);
  // Whether the edit menu on show has an item titled text.
  bool menuShows(const std::string& text) const;
  // The innermost view on show whose text holds text.
  plat::ViewPtr viewShowing(const std::string& text) const;
  // The innermost view on show that shows the picture.
  plat::ViewPtr viewShowingPicture(const std::string& picture) const;
  // A menu, a sheet or an alert on show that is not what the stop came to see (its proof).
  std::vector<TourFinding> leftOpen(const std::string& proof);
  plat::ViewPtr deepestOnShow(const std::function<bool(const plat::View&)>& says) const;
  bool waitForUncounted(const std::function<bool()>& came);
  void checkChatInput(Shot& shot) const;
  // Keeps the picture of the stop: the frame given (the one its findings judge), else the window
  // drawn now.
  void snap(Shot& shot, std::size_t index);
  void snap(Shot& shot, std::size_t index, const plat::Image& drawn);
  void writeSheet(const std::vector<Shot>& shots) const;

  static KnownTexts& known();
  static std::string seededPlaceOf(const plat::View& view);
  // Whether the address is where the seed keeps a person's picture, for a person it gives none.
  static bool seedHasNoPictureAt(const std::string& url);
  static std::set<std::string> outstanding();

  // Run once the stop's screen has settled, before it is looked at: a test of the tour's rules
  // breaks the real screen there the way a rule is to find.
  std::function<void()> breakBeforeLooking;
  // Run once the stop's screen is on show, before its proof is looked for: a break of what proves
  // the stop (its words faded away) is found by the proof's own check.
  std::function<void()> breakBeforeProving;
  // Run whenever the stop notes what shows in passing, before it is judged: a test breaks an
  // alert, a sheet or a toast the stop passes through, which is gone before the stop looks.
  std::function<void()> breakInPassing;
  // Asked for the frame the stop's picture is written from, in place of the one it judged: a test
  // hands over another (the screen drawn again after the tries of its taps).
  std::function<plat::Image()> pictureInstead;

  // The test that runs, as its pictures' ledger names it, and as a folder's name.
  static std::string runName();
  static std::string runFolderName();

  std::unique_ptr<UIDriver> ui;
  std::unique_ptr<UIDriver> frontUi;  // for the window in front of the main one, while it shows
  std::weak_ptr<plat::Window> frontWindow;
  std::string folder;
  bool touring = false;           // visiting a part of the tour, whose sheet shows its pictures
  std::size_t picturesTaken = 0;  // by this run
  bool networkOff = false;
  std::vector<TourFinding> reported;   // what HUDs, toasts and alerts said while the stop settled
  std::vector<TourFinding> saidTwice;  // what was said twice at once while it settled
  std::vector<std::pair<std::string, std::weak_ptr<plat::View>>> tipsSeen;  // tips on show, and over what
  // What was wrong in an alert, a sheet, a HUD or a toast on show while the stop settled or waited,
  // judged as the stop's frame is (TourInspector::passingFindings), and what of them was judged.
  std::vector<TourFinding> passing;
  std::set<std::string> passingJudged;
  std::mutex refusedMutex;  // the answer witness hears on the loads' threads
  struct Refusal {
    std::string call;  // "GET /path with 404"
    std::string url;   // the address asked, as the loader asked it
    friend bool operator==(const Refusal&, const Refusal&) = default;
  };
  std::vector<Refusal> refused;             // calls answered with a refusal
  std::set<std::string> unservedSeen;       // the backend's unserved requests the stops before met
  std::vector<std::string> picturesFailed;  // the paths of the pictures that failed while the stop ran
  std::string tapsSoFar;                    // the taps that led to the stop's screen, from the first screen
};
