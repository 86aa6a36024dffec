#pragma once
// The last row of the aggregate results: while loading, a spinner and "loading" centred together
// on the screen; afterwards, when anything was found, the "no more results" hint.

#include <memory>
#include <string>

#include "im/ui/shell/JWBaseTableViewCell.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Label.h"

class CommonSearchFooterCell : public JWBaseTableViewCell {
 public:
  static constexpr const char* kIdentifier = "CommonSearchFooterCell";
  static double defaultHeight() { return 44; }
  static std::string identifier() { return kIdentifier; }

  explicit CommonSearchFooterCell(Style style = Style::Default, std::string reuseIdentifier = kIdentifier)
      : JWBaseTableViewCell(style, std::move(reuseIdentifier)) {}
  std::string className() const override { return "CommonSearchFooterCell"; }

  void initSubViews() override;
  void setLoadingState(bool loading, bool hasData);
  void layoutSubviews() override;

  const std::shared_ptr<plat::ActivityIndicatorView>& loadingView() const { return loadingView_; }
  const std::shared_ptr<plat::Label>& loadingLabel() const { return loadingLabel_; }
  const std::shared_ptr<plat::Label>& hintLabel() const { return hintLabel_; }

 private:
  std::shared_ptr<plat::ActivityIndicatorView> loadingView_;
  std::shared_ptr<plat::Label> loadingLabel_;
  std::shared_ptr<plat::Label> hintLabel_;
};
