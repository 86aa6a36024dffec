#pragma once
// A table row's view: a content view (where a cell's own subviews go), a text label, a detail
// label (except in the default style) and an image view, an accessory, and selected, highlighted
// and editing states. Tables reuse cells by their reuse identifier and call prepareForReuse
// before handing a queued cell out again.
//
// Layout: the content view fills the bounds less the accessory (its view's width plus 15
// points, or 33 points for a built-in accessory). Inside it the image view sits 15 points from
// the left at its image's size, centred vertically; the text starts 15 points after the image
// (or 15 from the left) and ends 15 points before the content's right edge. Subtitle: text over
// detail; value 1: the detail on the right; value 2: a blue detail-like text in the first
// 91 points.

#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

namespace plat {

class TableViewCell : public View {
 public:
  enum class Style { Default, Value1, Value2, Subtitle };
  enum class SelectionStyle { None, Blue, Gray, Default };
  enum class AccessoryType { None, DisclosureIndicator, DetailDisclosureButton, Checkmark, DetailButton };
  enum class EditingStyle { None, Delete, Insert };

  explicit TableViewCell(Style style = Style::Default, std::string reuseIdentifier = "");
  std::string className() const override { return "TableViewCell"; }

  const std::string& reuseIdentifier() const { return reuseIdentifier_; }
  Style style() const { return style_; }
  ViewPtr contentView() const { return contentView_; }
  std::shared_ptr<Label> textLabel() const { return textLabel_; }
  // Null in the default style.
  std::shared_ptr<Label> detailTextLabel() const { return detailTextLabel_; }
  std::shared_ptr<ImageView> imageView() const { return imageView_; }

  AccessoryType accessoryType() const { return accessoryType_; }
  void setAccessoryType(AccessoryType type) {
    accessoryType_ = type;
    setNeedsLayout();
  }
  ViewPtr accessoryView() const { return accessoryView_; }
  void setAccessoryView(ViewPtr view);
  SelectionStyle selectionStyle() const { return selectionStyle_; }
  void setSelectionStyle(SelectionStyle s) { selectionStyle_ = s; }
  ViewPtr backgroundView() const { return backgroundView_; }
  void setBackgroundView(ViewPtr view);
  ViewPtr selectedBackgroundView() const { return selectedBackgroundView_; }
  void setSelectedBackgroundView(ViewPtr view);
  EdgeInsets separatorInset() const { return separatorInset_; }
  void setSeparatorInset(EdgeInsets e) { separatorInset_ = e; }
  long indentationLevel() const { return indentationLevel_; }
  void setIndentationLevel(long l) {
    indentationLevel_ = l;
    setNeedsLayout();
  }

  bool isSelected() const { return selected_; }
  virtual void setSelected(bool selected, bool animated = false);
  bool isHighlighted() const { return highlighted_; }
  virtual void setHighlighted(bool highlighted, bool animated = false);
  bool isEditing() const { return editing_; }
  virtual void setEditing(bool editing, bool animated = false);
  // The editing style the table gave the cell's row.
  EditingStyle editingStyle() const { return editingStyle_; }
  void setEditingStyle(EditingStyle s) { editingStyle_ = s; }

  virtual void prepareForReuse() {}
  void layoutSubviews() override;
  std::string displayText() const override;

 private:
  Style style_;
  std::string reuseIdentifier_;
  ViewPtr contentView_;
  std::shared_ptr<Label> textLabel_;
  std::shared_ptr<Label> detailTextLabel_;
  std::shared_ptr<ImageView> imageView_;
  ViewPtr accessoryView_;
  ViewPtr backgroundView_;
  ViewPtr selectedBackgroundView_;
  AccessoryType accessoryType_ = AccessoryType::None;
  SelectionStyle selectionStyle_ = SelectionStyle::Default;
  EditingStyle editingStyle_ = EditingStyle::None;
  EdgeInsets separatorInset_{0, 15, 0, 0};
  long indentationLevel_ = 0;
  bool selected_ = false;
  bool highlighted_ = false;
  bool editing_ = false;
};

using TableViewCellPtr = std::shared_ptr<TableViewCell>;

}  // namespace plat
