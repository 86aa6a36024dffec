#pragma once
// The footer row of the search tables while more results load: a spinner and "loading" centred
// together on the screen; when not loading, an empty band.

#include <memory>
#include <string>

#include "im/ui/shell/JWBaseTableViewCell.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Label.h"

class CommonSearchLoadingCell : public JWBaseTableViewCell {
 public:
  static constexpr const char* kIdentifier = "CommonSearchLoadingCell";
  static double defaultHeight() { return 44; }
  static std::string identifier() { return kIdentifier; }

  explicit CommonSearchLoadingCell(Style style = Style::Default, std::string reuseIdentifier = kIdentifier)
      : JWBaseTableViewCell(style, std::move(reuseIdentifier)) {}
  std::string className() const override { return "CommonSearchLoadingCell"; }

  void initSubViews() override;
  void setLoadingState(bool loading);
  void layoutSubviews() override;

  const std::shared_ptr<plat::ActivityIndicatorView>& loadingView() const { return loadingView_; }
  const std::shared_ptr<plat::Label>& loadingLabel() const { return loadingLabel_; }

 private:
  std::shared_ptr<plat::ActivityIndicatorView> loadingView_;
  std::shared_ptr<plat::Label> loadingLabel_;
};
