/*
 * Drives a running ScreenServer over loopback HTTP and checks what the requests do to a live
 * window, its controllers, alerts, menus and simulated device. The fixture shows a Home page in a
 * navigation controller and starts the server on a free port; requests go out from a worker thread
 * while the test thread keeps the main queue running. Tests usually take a point from a view or a
 * drawn layout, post it as a touch, then compare the app's own objects with the JSON that /state
 * returns. Pushes, sheets and alerts have to settle before a layout is read, since the points come
 * from what is on screen then.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <future>

#include "platform/app/Application.h"
#include "platform/app/SystemFacts.h"
#include "platform/base/Base64.h"
#include "platform/base/ResourceMisses.h"
#include "platform/capture/CameraScene.h"
#include "platform/dispatch/RunLoop.h"
#include "platform/media/LocationManager.h"
#include "platform/net/NetworkPolicy.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/notify/Reachability.h"
#include "platform/screen/AlertLayout.h"
#include "platform/screen/KeyboardLayout.h"
#include "platform/screen/ScreenRenderer.h"
#include "platform/screenpage/ScreenServer.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/MenuController.h"
#include "platform/ui/MenuLayout.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SystemStrings.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"
#include "support/RunMainUntil.h"
#include "support/ui/UIDriver.h"

using namespace plat;
using nlohmann::json;

namespace {

// The page that Home pushes, and the one the sheet tests open directly. Its field is made in
// viewDidLoad, so the pointer is null until the view has loaded; tests push the page and settle
// before they ask for the field's centre.
class Detail : public ViewController {
 public:
  Detail() { setTitle("Detail"); }
  void viewDidLoad() override {
    field = std::make_shared<TextField>(Rect{{20, 100}, {200, 30}});
    view()->addSubview(field);
  }
  std::shared_ptr<TextField> field;
};

// The root page of the fixture. Its button counts taps and pushes a Detail, so one tap shows both
// as a number and as a longer controller stack.
class Home : public ViewController {
 public:
  Home() { setTitle("Home"); }
  unsigned supportedInterfaceOrientations() const override { return orientations; }
  // Kept as a plain member so that a test can narrow it to portrait while the page is already on
  // screen.
  unsigned orientations = kOrientationAllButUpsideDown;
  void viewDidLoad() override {
    view()->setBackgroundColor(Color::whiteColor());
    next = std::make_shared<Button>(Rect{{20, 100}, {120, 44}});
    next->setTitle("Next");
    next->addTarget(
        [this](Control&) {
          ++taps;
          // The push is animated, so a test that goes on to use the new page runs the animations
          // first.
          navigationController()->pushViewController(std::make_shared<Detail>(), true);
        },
        kTouchUpInside);
    view()->addSubview(next);
  }
  std::shared_ptr<Button> next;
  int taps = 0;
};

// A status of 0 means that no HTTP answer came back at all, for example after a failed connection
// or a time-out, and so differs from any status the server sends.
struct Reply {
  int status = 0;
  std::string body;
  std::string type;
};

class ScreenServerTest : public ScreenTest {
 protected:
  // The server gets a way to look the window up and not a share in it: the callback locks a weak
  // pointer and yields null once the window has gone.
  ScreenServerTest() : server([w = std::weak_ptr<Window>(window)] { return w.lock(); }) {
    home = std::make_shared<Home>();
    nav = ui.showInNavigation(home);
    std::string error;
    // Port 0 lets the system pick a free port, so runs side by side do not collide; server.port()
    // tells which one it was. EXPECT is used because a fatal ASSERT returns from its function,
    // which a constructor does not allow.
    EXPECT_TRUE(server.start("127.0.0.1", 0, &error)) << error;
  }
  // Stops the server while the page, the navigation controller and the window still exist, before
  // members and the base class are torn down.
  ~ScreenServerTest() override { server.stop(); }

  // Runs the request on a thread of its own while this (the main) thread runs the main queue.
  Reply call(const std::string& method, const std::string& path, const std::string& body = "",
             const std::string& type = "application/json", const std::string& host = "") {
    // The strings and the port are copied into the lambda, so the worker thread shares no
    // references with the caller. Waiting on the future without running the main queue would leave
    // work queued there undone while the client waits for its answer.
    auto future = std::async(std::launch::async, [=, port = server.port()] {
      httplib::Client client("127.0.0.1", port);
      client.set_read_timeout(std::chrono::seconds(20));
      httplib::Headers headers;
      // With no host given, the client fills in its own Host header; a test passes one to pose as
      // a request meant for another site.
      if (!host.empty()) headers.emplace("Host", host);
      auto res = method == "GET" ? client.Get(path.c_str(), headers)
                                 : client.Post(path.c_str(), headers, body, type.c_str());
      return res ? Reply{res->status, res->body, res->get_header_value("Content-Type")} : Reply{};
    });
    // A time-out here is recorded as a failure but does not leave the function, so the method and
    // path are named before get() waits for the worker to end.
    EXPECT_TRUE(support::runMainUntil([&] { return isReady(future); }, kBound))
        << method << " " << path << " did not finish";
    return future.get();  // no longer than the client's own time-outs
  }
  Reply post(const std::string& path, const json& body) { return call("POST", path, body.dump()); }
  // A failed request gives an empty body, which json::parse throws on, so a test cannot carry on
  // with a state it never received.
  json state() { return json::parse(call("GET", "/state").body); }

  // A request runs on a thread of its own and reads for up to 20 s; the wait outlasts it.
  static constexpr std::chrono::seconds kBound{30};
  // Polls without blocking, so it can serve as the condition of the main loop. It relies on
  // std::launch::async: a deferred task would report deferred here and never become ready.
  template <class T>
  static bool isReady(const std::future<T>& future) {
    return future.wait_for(std::chrono::milliseconds(0)) == std::future_status::ready;
  }

  // Converting to nullptr gives window coordinates, which is what the touch requests take,
  // wherever the view sits in the hierarchy.
  static Point centre(const ViewPtr& v) { return v->convertRectTo(v->bounds(), nullptr).center(); }

  std::shared_ptr<Home> home;
  std::shared_ptr<NavigationController> nav;
  // Declared last, so it is destroyed before the pages it reports on.
  ScreenServer server;
};

// Titles from the root page up to the top one, as in {"Home", "Detail"} after a push. The state
// must have the navigation controller at its root: indexing a const json with a missing key is not
// checked.
std::vector<std::string> stack(const json& s) {
  std::vector<std::string> titles;
  for (const auto& c : s["controllers"]["children"])
    titles.push_back(c["title"]);
  return titles;
}

TEST_F(ScreenServerTest, ATapOpensTheNextPageAndTypedTextReachesItsField) {
  EXPECT_EQ(stack(state()), std::vector<std::string>{"Home"});
  const Point p = centre(home->next);
  ASSERT_EQ(post("/tap", {{"x", p.x}, {"y", p.y}}).status, 200);
  // Finishes the animated push, so that the stack and the field's position below are the final
  // ones.
  ui.runAnimations();
  EXPECT_EQ(home->taps, 1);
  EXPECT_EQ(stack(state()), (std::vector<std::string>{"Home", "Detail"}));

  auto detail = std::dynamic_pointer_cast<Detail>(nav->topViewController());
  ASSERT_TRUE(detail);
  // The field exists now because the push has loaded the page's view; its centre is taken after
  // the animation, when it has stopped moving.
  const Point f = centre(detail->field);
  ASSERT_EQ(post("/tap", {{"x", f.x}, {"y", f.y}}).status, 200);
  EXPECT_TRUE(detail->field->isFirstResponder());
  EXPECT_EQ(post("/key", {{"text", "你好 ab"}}).status, 200);
  // Takes off one character, the "b", and leaves the Chinese text and the space before "a" alone.
  EXPECT_EQ(post("/key", {{"key", "Backspace"}}).status, 200);
  EXPECT_EQ(detail->field->text(), "你好 a");
  // The drawn keyboard types too.
  const auto keyboard = KeyboardLayout::forWindow(*window);
  ASSERT_TRUE(keyboard);
  // Keys are looked up by the text they type and tapped at their drawn centre, so this goes
  // through touch handling and not through /key. Starting from "你好 a", the two taps add "q" and a
  // space.
  for (const char* letter : {"q", " "}) {
    const auto key = std::find_if(keyboard->keys.begin(), keyboard->keys.end(),
                                  [&](const KeyboardLayout::Key& k) { return k.text == letter; });
    ASSERT_NE(key, keyboard->keys.end());
    ASSERT_EQ(post("/tap", {{"x", key->rect.center().x}, {"y", key->rect.center().y}}).status, 200);
  }
  EXPECT_EQ(detail->field->text(), "你好 aq ");
  // Its return key says what return does in the field: a new line, or sending.
  const auto returnLabel = [&] {
    const auto drawn = KeyboardLayout::forWindow(*window);
    const auto key = std::find_if(drawn->keys.begin(), drawn->keys.end(),
                                  [](const KeyboardLayout::Key& k) { return k.key == "Enter"; });
    return key == drawn->keys.end() ? std::string() : key->label;
  };
  EXPECT_EQ(returnLabel(), SystemStrings::text("return"));
  detail->field->setReturnKeyType(ReturnKeyType::Send);
  EXPECT_EQ(returnLabel(), SystemStrings::text("return.send"));
  // Shows that the two labels really differ; if both names gave the same string, the two checks
  // above would pass without the label having changed.
  EXPECT_NE(returnLabel(), SystemStrings::text("return"));
  const json s = state();
  EXPECT_TRUE(s["keyboard"].get<bool>());
  EXPECT_NE(s["views"].dump().find("你好 aq"), std::string::npos) << "the side panel lists the field's text";

  ASSERT_EQ(post("/action", {{"name", "back"}}).status, 200);
  ui.runAnimations();
  EXPECT_EQ(stack(state()), std::vector<std::string>{"Home"});
}

// Sends the touch in its separate phases where /tap would send it whole. The x stays the same and
// only y goes to 600, far below a button 44 points high, so the lift falls outside it.
TEST_F(ScreenServerTest, ADragAwayFromAButtonDoesNotTapIt) {
  const Point p = centre(home->next);
  bool down = false;
  // Touch down is watched apart from the tap count, since the press has to reach the button even
  // though the release must not count as a tap.
  home->next->addTarget([&](Control&) { down = true; }, kTouchDown);
  ASSERT_EQ(post("/touch", {{"phase", "began"}, {"x", p.x}, {"y", p.y}}).status, 200);
  EXPECT_TRUE(down);
  EXPECT_TRUE(home->next->isHighlighted());
  // Dragged far away and lifted: the button is not tapped.
  ASSERT_EQ(post("/touch", {{"phase", "moved"}, {"x", p.x}, {"y", 600}}).status, 200);
  ASSERT_EQ(post("/touch", {{"phase", "ended"}, {"x", p.x}, {"y", 600}}).status, 200);
  EXPECT_EQ(home->taps, 0);
  EXPECT_FALSE(home->next->isHighlighted());
}

TEST_F(ScreenServerTest, AClickOnADrawnAlertButtonPressesIt) {
  // No button has index -1, so the value shows that the handler has not run.
  long pressed = -1;
  auto alert = std::make_shared<AlertView>("提示", "确定吗？", "取消", std::vector<std::string>{"确定"});
  alert->setHandler([&](AlertView&, long index) { pressed = index; });
  alert->show();
  ui.settle();
  const auto layout = AlertLayout::forWindow(*window);
  ASSERT_TRUE(layout);
  // The cancel button comes first, at index 0, and the other title at index 1; the handler reports
  // the same numbers.
  ASSERT_EQ(layout->buttons.size(), 2u);
  const auto shown = state()["alert"];
  EXPECT_EQ(shown["title"], "提示");
  EXPECT_EQ(shown["buttons"], (json{"取消", "确定"}));
  const Rect okRect = layout->buttons[1].rect;
  // The state gives a frame as [x, y, width, height], in the order of the button titles, so index
  // 1 is compared with the second drawn button.
  EXPECT_EQ(shown["frames"][1],
            (json{okRect.origin.x, okRect.origin.y, okRect.size.width, okRect.size.height}));
  // A tap beside the alert does nothing: the alert takes every touch.
  ASSERT_EQ(post("/tap", {{"x", centre(home->next).x}, {"y", centre(home->next).y}}).status, 200);
  EXPECT_EQ(home->taps, 0);
  EXPECT_EQ(pressed, -1);
  const Point ok = layout->buttons[1].rect.center();
  ASSERT_EQ(post("/tap", {{"x", ok.x}, {"y", ok.y}}).status, 200);
  EXPECT_EQ(pressed, 1);
  EXPECT_TRUE(window->shownAlerts().empty());
}

// The two kinds of sheet a page asks with, each showing `titles` (the last one its cancel button)
// over the page and recording the index of the button pressed.
struct SheetKind {
  // Names the kind in the failure trace, as both kinds run through the same loop. The function
  // keeps a reference to the caller's index, so that variable has to outlive the sheet.
  const char* name;
  std::function<void(const std::shared_ptr<Detail>&, long& pressed)> show;
};

// The titles must not be empty, since the last one is taken as cancel. Each function holds its own
// copy of them and can outlive the argument. With three titles, both kinds report 0 and 1 for the
// choices and 2 for cancel, which lets the tests compare the index with the position in the list.
std::vector<SheetKind> sheetKinds(const std::vector<std::string>& titles) {
  return {
      {"action sheet",
       [titles](const std::shared_ptr<Detail>& page, long& pressed) {
         // The cancel title goes in as an argument of its own, so the list of other buttons stops
         // one short of the end.
         auto sheet = std::make_shared<ActionSheet>(
             "", titles.back(), "", std::vector<std::string>(titles.begin(), titles.end() - 1));
         sheet->setHandler([&pressed](AlertView&, long index) { pressed = index; });
         sheet->showInView(page->view());
       }},
      {"alert controller sheet",
       [titles](const std::shared_ptr<Detail>& page, long& pressed) {
         auto sheet = std::make_shared<AlertController>("", "", AlertController::Style::ActionSheet);
         // Each action records its own position, captured by value; a reference to the loop
         // variable would dangle by the time a button is pressed.
         for (std::size_t i = 0; i < titles.size(); ++i)
           sheet->addAction(
               {titles[i], i + 1 == titles.size() ? AlertAction::Style::Cancel : AlertAction::Style::Default,
                [&pressed, i](const AlertAction&) { pressed = static_cast<long>(i); }});
         page->presentViewController(sheet, false);
       }},
  };
}

// A sheet asked for while a field is being typed in (a photo source for the page's picture): the
// keyboard goes, so the sheet's lower buttons are not under it and each takes its tap, whichever
// kind of sheet it is.
TEST_F(ScreenServerTest, ASheetOverAFieldBeingTypedInPutsTheKeyboardAwayAndTakesItsTaps) {
  const std::vector<std::string> titles = {"拍照", "从相册选择", "取消"};
  for (const auto& kind : sheetKinds(titles)) {
    SCOPED_TRACE(kind.name);
    auto page = std::make_shared<Detail>();
    nav->pushViewController(page, false);
    ui.settle();
    // One round for each button, since a press closes the sheet. Every round focuses the field
    // again, because showing the sheet has put the keyboard away.
    for (std::size_t button = 0; button < titles.size(); ++button) {
      const Point f = centre(page->field);
      ASSERT_EQ(post("/tap", {{"x", f.x}, {"y", f.y}}).status, 200);
      // Without a keyboard at this point, the later check that the sheet removes it would prove
      // nothing.
      ASSERT_TRUE(state()["keyboard"].get<bool>());
      long pressed = -1;
      kind.show(page, pressed);
      ui.settle();
      EXPECT_FALSE(state()["keyboard"].get<bool>()) << "the keyboard lies over the sheet";
      const auto layout = AlertLayout::forWindow(*window);
      ASSERT_TRUE(layout);
      ASSERT_EQ(layout->buttons.size(), titles.size());
      // Looked up by title, so the test does not depend on the order in which a kind of sheet lays
      // its buttons out.
      const auto at = std::find_if(layout->buttons.begin(), layout->buttons.end(),
                                   [&](const auto& b) { return b.title == titles[button]; });
      ASSERT_NE(at, layout->buttons.end());
      ASSERT_EQ(post("/tap", {{"x", at->rect.center().x}, {"y", at->rect.center().y}}).status, 200);
      ui.settle();
      EXPECT_FALSE(AlertLayout::forWindow(*window)) << "the sheet is still asking after " << titles[button];
      EXPECT_EQ(pressed, static_cast<long>(button));
      // An empty field shows that the tap went to the sheet and not also to a key where the
      // keyboard had been.
      EXPECT_EQ(page->field->text(), "") << "the tap typed into the field under the sheet";
    }
    // Takes the page away without animation, so the next kind of sheet starts from Home with a
    // fresh page and an empty field.
    nav->popViewController(false);
  }
}

// A field of the page under a sheet that takes the focus while the sheet shows (a page coming back
// under it that focuses its field as it appears, a reply box opened by what a request answered):
// the sheet stands above the keyboard, drawn over it and taking the taps on its buttons, so the
// person can still answer it, and the keys typed meanwhile reach nothing. An alert's own field
// keeps the keyboard above the alert, its keys typing into it.
TEST_F(ScreenServerTest, AFieldFocusedUnderAShownSheetLeavesTheSheetAboveTheKeyboard) {
  const std::vector<std::string> titles = {"回复", "举报", "取消"};
  for (const auto& kind : sheetKinds(titles)) {
    SCOPED_TRACE(kind.name);
    auto page = std::make_shared<Detail>();
    nav->pushViewController(page, false);
    ui.settle();
    for (std::size_t button = 0; button < titles.size(); ++button) {
      long pressed = -1;
      kind.show(page, pressed);
      ui.settle();
      // Focus is set in code because the sheet is already up: a tap on the field would be taken by
      // the sheet.
      ASSERT_TRUE(page->field->becomeFirstResponder());
      ui.settle();
      ASSERT_TRUE(state()["keyboard"].get<bool>());
      const auto layout = AlertLayout::forWindow(*window);
      ASSERT_TRUE(layout);
      ASSERT_EQ(layout->buttons.size(), titles.size());
      const auto at = std::find_if(layout->buttons.begin(), layout->buttons.end(),
                                   [&](const auto& b) { return b.title == titles[button]; });
      ASSERT_NE(at, layout->buttons.end());
      // Drawn over the keyboard: the button's title comes after every key's.
      const auto frame = ScreenRenderer::record(*window);
      long lastKey = -1, title = -1;
      for (std::size_t i = 0; i < frame.texts.size(); ++i) {
        if (frame.texts[i].by == DrawnBy::Keyboard) lastKey = static_cast<long>(i);
        if (frame.texts[i].text == titles[button] && frame.texts[i].by != DrawnBy::Keyboard)
          title = static_cast<long>(i);
      }
      // Were no key drawn, lastKey would stay at -1 and the title would pass the next check
      // without having covered anything.
      ASSERT_GE(lastKey, 0) << "no keyboard drawn";
      EXPECT_GT(title, lastKey) << "the keyboard lies over the sheet's " << titles[button];
      // Nor do the keys reach the field under it.
      EXPECT_EQ(post("/key", {{"text", "abc"}}).status, 409);
      EXPECT_EQ(post("/key", {{"key", "Enter"}}).status, 409);
      EXPECT_EQ(page->field->text(), "") << "the keys typed into the field under the sheet";
      ASSERT_EQ(post("/tap", {{"x", at->rect.center().x}, {"y", at->rect.center().y}}).status, 200);
      ui.settle();
      EXPECT_FALSE(AlertLayout::forWindow(*window)) << "the sheet is still asking after " << titles[button];
      EXPECT_EQ(pressed, static_cast<long>(button));
      EXPECT_EQ(page->field->text(), "") << "the tap typed into the field under the sheet";
      // The field may still hold the focus after the sheet has closed; giving it up lets the next
      // round start with the keyboard away and the sheet shown first.
      page->field->resignFirstResponder();
    }
    nav->popViewController(false);
    ui.settle();
  }
  // An alert's own field: the keyboard above it types there.
  auto alert = std::make_shared<AlertView>("名称", "", "取消", std::vector<std::string>{"确定"});
  alert->setAlertViewStyle(AlertView::Style::PlainTextInput);
  alert->show();
  ui.settle();
  auto layout = AlertLayout::forWindow(*window);
  ASSERT_TRUE(layout);
  ASSERT_EQ(layout->fieldRects.size(), 1u);
  const Point f = layout->fieldRects[0].center();
  ASSERT_EQ(post("/tap", {{"x", f.x}, {"y", f.y}}).status, 200);
  // Checked before any typing, to show that the tap has made the alert's own field the one the
  // keyboard serves.
  ASSERT_TRUE(AlertLayout::forWindow(*window)->typedInto);
  const auto keyboard = KeyboardLayout::forWindow(*window);
  ASSERT_TRUE(keyboard);
  const auto q = std::find_if(keyboard->keys.begin(), keyboard->keys.end(),
                              [](const KeyboardLayout::Key& k) { return k.text == "q"; });
  ASSERT_NE(q, keyboard->keys.end());
  ASSERT_EQ(post("/tap", {{"x", q->rect.center().x}, {"y", q->rect.center().y}}).status, 200);
  EXPECT_EQ(alert->textFieldAtIndex(0)->text(), "q");
  // Typing through /key goes on where the drawn key left off: "q" and then "ab" give "qab", so
  // both ways end in the same field.
  ASSERT_EQ(post("/key", {{"text", "ab"}}).status, 200);
  EXPECT_EQ(alert->textFieldAtIndex(0)->text(), "qab");
  // No button is tapped in this part, so the alert is closed by hand and does not stay up after
  // the test.
  alert->dismissWithClickedButtonIndex(0, false);
}

// The edit menu is drawn at the view it points at; a click on an item runs it and puts the menu
// away, a click anywhere else only puts it away (and reaches what is there).
TEST_F(ScreenServerTest, AClickOnADrawnMenuItemRunsItAndAClickElsewherePutsItAway) {
  std::vector<std::string> picked;
  auto& menu = MenuController::sharedMenuController();
  // Used twice, because running an item or clicking elsewhere hides the menu. The controller is
  // shared by the whole process, so the items are set anew each time.
  const auto show = [&] {
    menu.setMenuItems({{"复制", "copy:", [&] { picked.push_back("copy"); }},
                       {"删除", "delete:", [&] { picked.push_back("delete"); }}});
    // The rectangle is in the button's own coordinates, which is why its bounds are passed along
    // with the view.
    menu.setTargetRect(home->next->bounds(), home->next);
    menu.setMenuVisible(true);
  };
  show();
  const auto layout = MenuLayout::forWindow(*window);
  ASSERT_TRUE(layout);
  ASSERT_EQ(layout->items.size(), 2u);
  EXPECT_TRUE(window->bounds().contains(layout->panel));
  // The panel has to fit in the window and leave the view it points at uncovered; the tap on the
  // button below depends on that, as it must miss the menu.
  EXPECT_FALSE(layout->panel.intersects(home->next->convertRectTo(home->next->bounds(), nullptr)));
  EXPECT_EQ(state()["menu"]["items"], (json{"复制", "删除"}));
  // Drawn: the item's middle is the menu's dark grey, not the page behind it.
  const Image frame = ScreenRenderer::render(*window);
  const Rect item = layout->items[1].rect;
  const auto pixel = frame.pixelAt(static_cast<int>(item.x()) + 4, static_cast<int>(item.midY()));
  EXPECT_LT(pixel[0], 80);

  ASSERT_EQ(post("/tap", {{"x", centre(home->next).x}, {"y", centre(home->next).y}}).status, 200);
  EXPECT_FALSE(menu.isMenuVisible());
  // The click that closes the menu also reaches the button beneath it, unlike a tap beside an
  // alert, which goes no further.
  EXPECT_EQ(home->taps, 1);
  EXPECT_TRUE(picked.empty());
  EXPECT_FALSE(state().contains("menu"));

  show();
  const Point del = MenuLayout::forWindow(*window)->items[1].rect.center();
  ASSERT_EQ(post("/tap", {{"x", del.x}, {"y", del.y}}).status, 200);
  EXPECT_EQ(picked, std::vector<std::string>{"delete"});
  EXPECT_FALSE(menu.isMenuVisible());
  // Still 1: the click on the item was used up by the menu and did not fall through to the page.
  EXPECT_EQ(home->taps, 1);
}

// A picture held up to the camera stays until it is taken away; the answer says what codes the
// camera reads in it.
TEST_F(ScreenServerTest, APictureHeldUpToTheCameraIsWhatItSees) {
  Data rgba;
  // Fills 64 opaque pixels of one colour, 256 bytes in all, so there is no code in the picture to
  // read and the list of codes comes back empty.
  for (int i = 0; i < 8 * 8; ++i)
    rgba.insert(rgba.end(), {250, 120, 10, 255});
  const Data png = Image::fromPixels(8, 8, std::move(rgba)).encodePNG();
  const auto held = post("/camera", {{"picture", base64Encode(png)}});
  ASSERT_EQ(held.status, 200) << held.body;
  EXPECT_EQ(json::parse(held.body)["codes"], json::array());
  ASSERT_TRUE(CameraScene::heldPicture());
  EXPECT_EQ(CameraScene::heldPicture()->pixelWidth(), 8);
  // Four ways to be refused: text that is not base64, base64 whose three bytes are no image, a
  // missing "picture" key and a picture that is a number.
  for (const json& bad : {json{{"picture", "not base64 !"}}, json{{"picture", base64Encode(Data{1, 2, 3})}},
                          json{{"photo", ""}}, json{{"picture", 3}}})
    EXPECT_EQ(post("/camera", bad).status, 400) << bad.dump();
  // The refused requests have not replaced or dropped the picture held before them.
  EXPECT_TRUE(CameraScene::heldPicture());
  // An explicit null takes the picture away, whereas a body without the key is an error, as the
  // {"photo": ""} case shows.
  ASSERT_EQ(post("/camera", {{"picture", nullptr}}).status, 200);
  EXPECT_FALSE(CameraScene::heldPicture());
}

// The page moves the device: a position in degrees is where locating finds it from then on, a
// position out of degrees changes nothing, and the device may have none at all.
TEST_F(ScreenServerTest, ThePageMovesTheDeviceOrTakesItsPositionAway) {
  // The place gives the answer an address to name: the position sent below is 0.0001 degrees of
  // latitude from it, about 11 metres.
  LocationManager::setPlaces({{"Main hall", {39.9931, 116.3122}}});
  const auto moved = post("/location", {{"latitude", 39.9932}, {"longitude", 116.3122}});
  ASSERT_EQ(moved.status, 200) << moved.body;
  EXPECT_EQ(json::parse(moved.body)["address"], "Main hall");
  EXPECT_EQ(LocationManager::position(), (LocationCoordinate{39.9932, 116.3122}));
  // Latitude ends at 90 and longitude at -180, so 91 and -181 are just outside. The other two have
  // a latitude sent as text and no latitude at all.
  for (const json& bad :
       {json{{"latitude", 91}, {"longitude", 0}}, json{{"latitude", 0}, {"longitude", -181}},
        json{{"latitude", "39"}, {"longitude", 116}}, json{{"longitude", 116}}})
    EXPECT_EQ(post("/location", bad).status, 400) << bad.dump();
  EXPECT_EQ(LocationManager::position(), (LocationCoordinate{39.9932, 116.3122}));
  ASSERT_EQ(post("/location", {{"position", nullptr}}).status, 200);
  // The position is now empty, which is different from a device at 0, 0.
  EXPECT_FALSE(LocationManager::position());
}

TEST_F(ScreenServerTest, AWindowInFrontIsShownAndTouchedUntilItGoes) {
  // A panel of the app's own, above the source's window, as a floating panel shows itself.
  auto panel = std::make_shared<Window>(window->bounds());
  // The level puts the panel in front of the fixture's window, so both the state and the touches
  // go to it while it is visible.
  panel->setWindowLevel(1000);
  auto inPanel = std::make_shared<ViewController>();
  inPanel->setTitle("Panel");
  panel->setRootViewController(inPanel);
  int panelTaps = 0;
  auto button = std::make_shared<Button>(Rect{{20, 300}, {120, 44}});
  button->addTarget([&](Control&) { ++panelTaps; }, kTouchUpInside);
  inPanel->view()->addSubview(button);
  panel->makeKeyAndVisible();
  ui.settle();
  EXPECT_EQ(state()["controllers"]["title"], "Panel");
  // The centre of the panel's button: 20 + 120 / 2 = 80 and 300 + 44 / 2 = 322.
  ASSERT_EQ(post("/tap", {{"x", 80}, {"y", 322}}).status, 200);
  EXPECT_EQ(panelTaps, 1);
  ASSERT_EQ(post("/tap", {{"x", centre(home->next).x}, {"y", centre(home->next).y}}).status, 200);
  EXPECT_EQ(home->taps, 0) << "the window behind the panel takes no touch";

  // Gone (hidden, the app's window key again): the source's window shows and takes touches.
  panel->setVisible(false);
  window->makeKeyWindow();
  EXPECT_EQ(stack(state()), std::vector<std::string>{"Home"});
  ASSERT_EQ(post("/tap", {{"x", centre(home->next).x}, {"y", centre(home->next).y}}).status, 200);
  EXPECT_EQ(home->taps, 1);
}

TEST_F(ScreenServerTest, AnAlertFieldTakesTypingAfterAClickOnIt) {
  auto alert = std::make_shared<AlertController>("Password", "");
  alert->addTextField([](TextField& f) { f.setPlaceholder("password"); });
  std::string typed;
  // The handler refers to the alert by reference; a copied pointer stored in the alert's own
  // action would keep the alert alive for good.
  alert->addAction({"OK", AlertAction::Style::Default,
                    [&](const AlertAction&) { typed = alert->textFields()[0]->text(); }});
  home->presentViewController(alert, false);
  ui.settle();
  const auto layout = AlertLayout::forWindow(*window);
  ASSERT_TRUE(layout);
  ASSERT_EQ(layout->fieldRects.size(), 1u);
  const Point field = layout->fieldRects[0].center();
  ASSERT_EQ(post("/tap", {{"x", field.x}, {"y", field.y}}).status, 200);
  ASSERT_EQ(post("/key", {{"text", "s3cret"}}).status, 200);
  // The layout is asked for again, because the keyboard that came up with the focus may have moved
  // the alert since the first one was taken.
  const Point ok = AlertLayout::forWindow(*window)->buttons[0].rect.center();
  ASSERT_EQ(post("/tap", {{"x", ok.x}, {"y", ok.y}}).status, 200);
  EXPECT_EQ(typed, "s3cret");
}

TEST_F(ScreenServerTest, BadRequestsGetA4xxAndChangeNothing) {
  const Point p = centre(home->next);
  // A tap that would succeed by itself. The wrong content type and the foreign host are therefore
  // the sole grounds for refusing it, and the tap count below would show if it got through.
  const std::string tap = json{{"x", p.x}, {"y", p.y}}.dump();
  const std::string host = "127.0.0.1:" + std::to_string(server.port());
  struct Case {
    const char* name;
    std::string method, path, body, type, host;
    int status;
  };
  // Each row gives the request and the status it should get. An empty host leaves the client's own
  // Host header in place. The 409 rows depend on the fixture's starting state, with no field
  // focused and no touch begun.
  const std::vector<Case> cases = {
      {"unknown path", "GET", "/secrets", "", "", "", 404},
      {"malformed JSON", "POST", "/tap", "{\"x\": 1,", "application/json", "", 400},
      {"not an object", "POST", "/tap", "[1, 2]", "application/json", "", 400},
      {"a point outside the window", "POST", "/tap", R"({"x": -5, "y": 10})", "application/json", "", 400},
      {"a coordinate that is text", "POST", "/tap", R"({"x": "10", "y": 10})", "application/json", "", 400},
      {"a form instead of JSON", "POST", "/tap", tap, "text/plain", "", 415},
      {"another site's host name", "POST", "/tap", tap, "application/json", "evil.example:80", 421},
      {"typing with no field focused", "POST", "/key", R"({"text": "a"})", "application/json", "", 409},
      {"both text and key", "POST", "/key", R"({"text": "a", "key": "Enter"})", "application/json", "", 400},
      {"an unknown action", "POST", "/action", R"({"name": "format"})", "application/json", "", 400},
      {"a move without a touch", "POST", "/touch", R"({"phase": "moved", "x": 1, "y": 1})",
       "application/json", "", 409},
      {"an unknown phase", "POST", "/touch", R"({"phase": "hover", "x": 1, "y": 1})", "application/json", "",
       400},
      {"a scale that is not offered", "GET", "/frame.png?scale=3", "", "", "", 400},
  };
  // Taken before the loop, so that the controllers can be compared once all the refused requests
  // have been sent.
  const json before = state();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Reply r = call(c.method, c.path, c.body, c.type, c.host);
    EXPECT_EQ(r.status, c.status) << r.body;
  }
  EXPECT_EQ(home->taps, 0);
  EXPECT_FALSE(home->next->isHighlighted());
  EXPECT_EQ(state()["controllers"], before["controllers"]);
}

TEST_F(ScreenServerTest, ServesThePictureAndTellsWhenItChanges) {
  const Reply png = call("GET", "/frame.png?scale=2");
  ASSERT_EQ(png.status, 200);
  EXPECT_EQ(png.type, "image/png");
  const Image image = Image::decode(Data(png.body.begin(), png.body.end()));
  // The width is in pixels, so at scale 2 it is twice the window's width in points.
  EXPECT_EQ(image.pixelWidth(), 2 * static_cast<int>(window->bounds().width()));

  // Two frame events: the first tells the version there is, the second the change.
  std::vector<std::uint64_t> versions;
  std::mutex m;
  // The watcher uses these locals by reference. That holds even when an ASSERT leaves the test
  // early: the future is declared after the locals, so it is destroyed first, and the destructor
  // of a future from std::async waits for its thread.
  auto watcher = std::async(std::launch::async, [&, port = server.port()] {
    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(std::chrono::seconds(20));
    std::string buffer;
    client.Get("/events", [&](const char* data, std::size_t n) {
      buffer.append(data, n);
      // An event ends with a blank line, but the network may deliver half of one or several
      // together. The buffer keeps what is incomplete, and each finished event is cut off with its
      // two newlines.
      for (std::size_t at; (at = buffer.find("\n\n")) != std::string::npos; buffer.erase(0, at + 2)) {
        const std::string event = buffer.substr(0, at);
        if (event.rfind("event: frame\ndata: ", 0) == 0) {
          std::lock_guard<std::mutex> lock(m);
          // The prefix is 19 characters long: 12 for "event: frame", one newline and 6 for "data:
          // ". What follows is the version number.
          versions.push_back(std::stoull(event.substr(19)));
        }
      }
      std::lock_guard<std::mutex> lock(m);
      // Returning false makes the client drop the connection, which ends an otherwise open stream
      // after two versions.
      return versions.size() < 2;
    });
  });
  auto seen = [&] {
    std::lock_guard<std::mutex> lock(m);
    return versions.size();
  };
  // The first version must have arrived before the colour changes; otherwise the change could
  // already be part of it and no second event would follow.
  ASSERT_TRUE(support::runMainUntil([&] { return seen() >= 1; }, kBound));
  home->view()->setBackgroundColor(Color::redColor());
  ASSERT_TRUE(support::runMainUntil([&] { return seen() >= 2; }, kBound));
  // Once the watcher has finished, nothing else writes to the versions, so they can be read below
  // without the lock.
  ASSERT_TRUE(support::runMainUntil([&] { return isReady(watcher); }, kBound));
  EXPECT_GT(versions[1], versions[0]);
}

TEST_F(ScreenServerTest, TheWheelScrollsTheScrollViewUnderThePointWithinItsContent) {
  auto scroll = std::make_shared<ScrollView>(Rect{{0, 200}, {375, 300}});
  // Content 1000 high in a view 300 high leaves offsets from 0 to 700. Scrolling by 120 lands at
  // 120, a further 5000 stops at 700, and -5000 stops at 0.
  scroll->setContentSize({375, 1000});
  home->view()->addSubview(scroll);
  ui.settle();
  const Point p = centre(scroll);
  ASSERT_EQ(post("/scroll", {{"x", p.x}, {"y", p.y}, {"dx", 0}, {"dy", 120}}).status, 200);
  EXPECT_EQ(scroll->contentOffset().y, 120);
  ASSERT_EQ(post("/scroll", {{"x", p.x}, {"y", p.y}, {"dx", 0}, {"dy", 5000}}).status, 200);
  EXPECT_EQ(scroll->contentOffset().y, 700) << "stops at the end of the content";
  ASSERT_EQ(post("/scroll", {{"x", p.x}, {"y", p.y}, {"dx", 0}, {"dy", -5000}}).status, 200);
  EXPECT_EQ(scroll->contentOffset().y, 0);
  EXPECT_EQ(post("/scroll", {{"x", p.x}, {"y", p.y}, {"dx", "far"}, {"dy", 1}}).status, 400);
}

TEST_F(ScreenServerTest, SystemActionsReachTheApp) {
  // What the app opens "in the browser" is told to the page, which hands it to the person's own.
  EXPECT_EQ(state()["opened"], json::array());
  // Opening an address adds it to the list in the state, which was empty just before, so the entry
  // can only come from this call.
  ASSERT_TRUE(Application::shared().openURL("http://127.0.0.1:8080/history?conv=p2p-1"));
  EXPECT_EQ(state()["opened"], (json{"http://127.0.0.1:8080/history?conv=p2p-1"}));

  Reachability::shared()->startMonitoring();
  // Off is a device without a network: unreachable, and no connection opens, loopback included.
  ASSERT_EQ(post("/action", {{"name", "network"}}).status, 200);
  EXPECT_FALSE(Reachability::shared()->isReachable());
  EXPECT_FALSE(NetworkPolicy::mayConnectTo("127.0.0.1"));
  ASSERT_EQ(post("/action", {{"name", "network"}}).status, 200);
  EXPECT_TRUE(Reachability::shared()->isReachable());
  EXPECT_TRUE(NetworkPolicy::mayConnectTo("127.0.0.1"));

  // A jump of the clock is told as the platform tells a change of the time.
  std::vector<std::string> heard;
  const auto center = NotificationCenter::defaultCenter();
  // Serves purely as an identity to register and remove the observers under; the number in it is
  // not used.
  const auto listener = std::make_shared<int>(0);
  for (const char* name : {kApplicationSignificantTimeChangeNotification, kSystemClockDidChangeNotification})
    center->addObserver(listener, name, [&heard](const Notification& n) { heard.push_back(n.name); });
  const auto before = Clock::current().monotonic();
  ASSERT_EQ(post("/action", {{"name", "advanceClock"}, {"seconds", 2.5}}).status, 200);
  // Exactly 2500 milliseconds, with no tolerance, which works because the clock stands still
  // between the two readings and moves when told to.
  EXPECT_EQ(Clock::current().monotonic() - before, std::chrono::milliseconds(2500));
  EXPECT_EQ(heard, (std::vector<std::string>{kApplicationSignificantTimeChangeNotification,
                                             kSystemClockDidChangeNotification}));
  // The observers write to a local vector by reference, so they have to be removed before the test
  // returns.
  center->removeObserver(listener.get());
  EXPECT_TRUE(state()["manualClock"].get<bool>());

  ASSERT_EQ(post("/action", {{"name", "rotate"}}).status, 200);
  EXPECT_GT(window->bounds().width(), window->bounds().height());
  // A second turn brings the window back upright, so the portrait-only case below starts from a
  // portrait window.
  ASSERT_EQ(post("/action", {{"name", "rotate"}}).status, 200);
  EXPECT_LT(window->bounds().width(), window->bounds().height());
  // A portrait-only page stays upright when the device turns, as on the phone.
  home->orientations = kOrientationPortrait;
  ASSERT_EQ(post("/action", {{"name", "rotate"}}).status, 200);
  // The device itself has turned; that the window stays taller than wide is therefore the page's
  // doing and not a turn that failed to happen.
  EXPECT_EQ(SystemFacts::deviceOrientation(), DeviceOrientation::LandscapeLeft);
  EXPECT_LT(window->bounds().width(), window->bounds().height());
  EXPECT_EQ(post("/action", {{"name", "back"}}).status, 409) << "nothing to go back from";
}

TEST(ScreenServerAddressTest, TakesAPortWithAnOptionalHost) {
  struct Case {
    const char* text;
    bool ok;
    const char* host;
    int port;
  };
  // A bare port gets the loopback host, and an IPv6 host loses its brackets. Port 0 is accepted
  // and leaves the choice to the system. Refused are an empty text, a host without a port, 70000,
  // which is above the highest port 65535, and a port that is a word.
  for (const auto& c : std::vector<Case>{{"8080", true, "127.0.0.1", 8080},
                                         {"0.0.0.0:9000", true, "0.0.0.0", 9000},
                                         {"[::1]:7000", true, "::1", 7000},
                                         {"0", true, "127.0.0.1", 0},
                                         {"", false, "", 0},
                                         {"host:", false, "", 0},
                                         {"70000", false, "", 0},
                                         {"localhost:http", false, "", 0}}) {
    SCOPED_TRACE(c.text);
    std::string host;
    int port = -1;
    ASSERT_EQ(ScreenServer::parseAddress(c.text, host, port), c.ok);
    // For refused text the test makes no claim about what the host and port hold afterwards.
    if (!c.ok) continue;
    EXPECT_EQ(host, c.host);
    EXPECT_EQ(port, c.port);
  }
  // Made without a window, which is enough here since the test only starts and stops it and asks
  // for its address.
  ScreenServer server;
  ASSERT_TRUE(server.start("127.0.0.1", 0));
  EXPECT_EQ(server.address(), "http://127.0.0.1:" + std::to_string(server.port()) + "/");
  // A second copy asking the same port is told so: it does not share the port, with the browser's
  // requests reaching one copy or the other.
  ScreenServer second;
  std::string error;
  EXPECT_FALSE(second.start("127.0.0.1", server.port(), &error));
  EXPECT_EQ(error, "cannot listen on 127.0.0.1:" + std::to_string(server.port()));
  // Once the first has stopped, the port is free for the next.
  const int port = server.port();
  server.stop();
  EXPECT_TRUE(second.start("127.0.0.1", port, &error)) << error;
}

}  // namespace

TEST_F(ScreenServerTest, ServesWhatTheAppDidNotFind) {
  // Misses are kept for the whole process, so those recorded by earlier tests are cleared before
  // the empty answer is checked.
  ResourceMisses::clear();
  EXPECT_EQ(call("GET", "/missing").body, "nothing is missing\n");
  // Supplies the screen name that is stored with a miss; it appears as "asked by Home" in the text
  // and as "screen" in the JSON.
  ResourceMisses::setScreenSource([] { return std::string("Home"); });
  // The failed lookup gives an empty image and also records the miss, with the name and the
  // folder, that both forms of /missing then list.
  EXPECT_TRUE(Image::named("no_such_picture", "/nowhere").isEmpty());
  const Reply text = call("GET", "/missing");
  EXPECT_EQ(text.status, 200);
  EXPECT_EQ(text.body, "picture no_such_picture in /nowhere, asked by Home\n");
  const json list = json::parse(call("GET", "/missing?format=json").body);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0]["name"], "no_such_picture");
  EXPECT_EQ(list[0]["screen"], "Home");
}
