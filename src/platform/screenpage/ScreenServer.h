#pragma once
// The screen page: an HTTP server, on 127.0.0.1 unless another address is given, that serves one
// page showing a window and lets a person use it from a browser.
//
//   GET  /                 the page (index.html, screen.js, screen.css from the page folder)
//   GET  /frame.png        the window as it shows now (?scale=2 for twice the pixels)
//   GET  /events           server-sent events: "frame" with the picture's version whenever it
//                          changes (compared every kFrameInterval while someone watches)
//   GET  /state            JSON: the window's size, the controller stack, the visible views with
//                          their texts and accessibility labels, the alert (with where each of
//                          its buttons is drawn), keyboard, network,
//                          application state, whether the clock is a manual one and the
//                          addresses the app asked the system to open (the page offers the web
//                          ones in the person's browser)
//   GET  /missing          every picture, skin colour, pattern colour and text the app asked for
//                          and did not find, with the screen that asked (?format=json: JSON)
//   POST /tap {x, y}                         a tap at that point of the window
//   POST /touch {phase, x, y}                one step of a touch: "began", "moved", "ended",
//                                            "cancelled" (a drag, a swipe, a long press)
//   POST /scroll {x, y, dx, dy}              scrolls the scroll view under the point
//   POST /key {text} or {key}                typing for the first responder: text, "Enter",
//                                            "Backspace"
//   POST /action {name[, seconds]}           "back", "home", "rotate", "memoryWarning",
//                                            "network" (toggles the device's network: off is
//                                            unreachable and no connection opens, loopback included),
//                                            "advanceClock" (the clock notifications follow)
//
// Input goes through the window's own touch delivery (hit testing, gesture recognisers, control
// events) and the text input path the keyboard uses, on the main thread: each request is queued
// on the main queue and answered once the main thread has run it. Alerts are not views, so a
// click on a drawn alert button presses that button as the user would.
//
// A request the server cannot take (an unknown path or method, malformed JSON, a point outside
// the window, typing with no text input focused) gets a 4xx and changes nothing.

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace plat {

class Window;

class ScreenServer {
 public:
  using WindowSource = std::function<std::shared_ptr<Window>()>;
  static constexpr auto kFrameInterval = std::chrono::milliseconds(50);
  // How long a request waits for the main thread before it answers 503.
  static constexpr auto kMainThreadWait = std::chrono::seconds(10);

  // Shows the key window unless another source is given (asked on the main thread); with a
  // source, a visible key window at the source window's level or above shows in its place.
  explicit ScreenServer(WindowSource source = nullptr);
  ~ScreenServer();
  ScreenServer(const ScreenServer&) = delete;
  ScreenServer& operator=(const ScreenServer&) = delete;

  // "[HOST:]PORT": the host is 127.0.0.1 when not given; false for anything else.
  static bool parseAddress(const std::string& text, std::string& host, int& port);

  // Listens (port 0: a free one); false with the reason when it cannot.
  bool start(const std::string& host, int port, std::string* error = nullptr);
  void stop();
  bool isRunning() const;
  int port() const;
  // "http://HOST:PORT/"
  std::string address() const;

  // The folder of the page's files (the bundle's "screen" folder unless set).
  void setPageFolder(std::string folder);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace plat
