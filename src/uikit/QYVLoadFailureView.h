#pragma once
// What a list says when its first page could not load and it has nothing to show: why (the
// error's text), and a button that loads it again. It stands under a table's rows as its footer
// (at the top of any other list's content, or of a plain page that shows what it loaded, which
// may lay it over what did not load), so a failed load is not taken for an empty list once
// the toast has gone; the list takes it away when a page comes (a table also by setting another
// footer). A toast or HUD of the same words is not shown over it (QYVNotices.h). The network's
// return loads the list again as its button does, at once while the list is on show, else once
// it next comes on show (LoadAgainWhenBack), so a list that failed for want of a network fills in
// by itself once the network is back. Each module gives its own texts
// and colours. Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/View.h"

namespace plat {
class Button;
class TableView;
class Label;
class LoadAgainWhenBack;
}  // namespace plat

class QYVLoadFailureView : public plat::View {
 public:
  static constexpr double kHeight = 130;
  // The button's colour where a module gives none: a blue that reads on white (3.6:1).
  static inline const plat::Color kDefaultButtonColor =
      plat::Color::rgba(0x15 / 255.0, 0x8C / 255.0, 0xDB / 255.0);

  struct Style {
    std::optional<plat::Color> textColor;
    std::optional<plat::Color> buttonColor;
  };

  // Puts the view, as wide as the list, in `list` (in place of the one there): `message`, and a
  // button titled `retryTitle` that calls `retry`.
  static std::shared_ptr<QYVLoadFailureView> showUnder(plat::View& list, const std::string& message,
                                                       const std::string& retryTitle, const Style& style,
                                                       std::function<void()> retry);
  // The same as the table's header, above its rows: for a page whose first rows are what did not
  // load and whose last rows run below the screen (a settings page), where it is read at once.
  static std::shared_ptr<QYVLoadFailureView> showAbove(plat::TableView& table, const std::string& message,
                                                       const std::string& retryTitle, const Style& style,
                                                       std::function<void()> retry);
  // Takes the view away from `list`; another footer or header stays.
  static void removeFrom(plat::View& list);
  static std::shared_ptr<QYVLoadFailureView> shownIn(const plat::View& list);

  QYVLoadFailureView(double width, const std::string& message, const std::string& retryTitle,
                     const Style& style);
  ~QYVLoadFailureView() override;
  std::string className() const override { return "QYVLoadFailureView"; }

  const std::shared_ptr<plat::Label>& messageLabel() const { return messageLabel_; }
  const std::shared_ptr<plat::Button>& retryButton() const { return retryButton_; }

 private:
  static std::shared_ptr<QYVLoadFailureView> make(plat::View& list, const std::string& message,
                                                  const std::string& retryTitle, const Style& style,
                                                  std::function<void()> retry);

  std::shared_ptr<plat::Label> messageLabel_;
  std::shared_ptr<plat::Button> retryButton_;
  std::function<void()> retry_;
  std::unique_ptr<plat::LoadAgainWhenBack> loadAgain_;
};
