#pragma once
// What the screen page does to the window, on the main thread: touches, taps on alerts,
// scrolling, typing, the system's actions, and the description of what shows. Each call answers
// an HTTP status and a JSON body; a refused call changes nothing.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "platform/screenpage/ScreenServer.h"
#include "platform/ui/Touch.h"

namespace plat {

class ScreenInput {
 public:
  struct Answer {
    int status = 200;
    std::string body = "{\"ok\":true}";
  };

  explicit ScreenInput(ScreenServer::WindowSource source);

  // The page's input requests, read where they arrive: the call to run on the main thread, or
  // the refusal (400) of a body that is no JSON object or lacks what the path takes ("/tap"
  // {x, y}, "/touch" {phase, x, y}, "/scroll" {x, y, dx, dy}, "/key" {text} or {key}, "/action"
  // {name[, seconds]}; 404 for another path).
  using Request = std::function<Answer(ScreenInput&)>;
  static std::variant<Request, Answer> readRequest(std::string_view path, std::string_view body);

  Answer tap(double x, double y);
  // phase: "began", "moved", "ended", "cancelled".
  Answer touch(const std::string& phase, double x, double y);
  Answer scroll(double x, double y, double dx, double dy);
  // Text to insert, or a key: "Enter", "Backspace".
  Answer key(const std::string& text, const std::string& key);
  Answer action(const std::string& name, double seconds);
  Answer state();

  std::shared_ptr<Window> window() const;

 private:
  Answer refuse(int status, const std::string& why) const;
  bool inside(const Window& window, double x, double y) const;
  void send(Window& window, TouchPhase phase, Point at);

  ScreenServer::WindowSource source_;
  TouchPtr touch_;
  // Where the current touch came down: on the views, a drawn alert or the drawn keyboard (which
  // are not views), and the button or key there.
  enum class Target { Views, Alert, Keyboard, Menu };
  Target target_ = Target::Views;
  long alertButton_ = -1;
  long menuItem_ = -1;
  std::string keyText_;
  std::string keyName_;
  int nextTouch_ = 1;
  Point lastTapAt_;
  double lastTapTime_ = -1;
  int lastTapCount_ = 0;
  bool networkOn_ = true;  // the network the page last set (Wi-Fi until switched off)
};

}  // namespace plat
