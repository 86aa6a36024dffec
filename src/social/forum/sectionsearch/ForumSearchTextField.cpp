/*
 * Builds the search pages' shared text field and stops a lone newline from reaching
 * plat::TextField while the return key is disabled.
 */
#include "social/forum/sectionsearch/ForumSearchTextField.h"

#include "platform/ui/Layer.h"
#include "social/forum/common/ForumComponentHelper.h"

void ForumSearchTextField::insertText(const std::string& text) {
  // Checked before the insertion, so text() is still the content before the key press. Only a text
  // that is exactly one newline is held back.
  if (text == "\n" && !isReturnKeyEnabled()) return;
  plat::TextField::insertText(text);
}

std::shared_ptr<ForumSearchTextField> ForumSearchTextField::make(plat::Rect frame, double cornerRadius) {
  auto field = std::make_shared<ForumSearchTextField>(frame);
  field->setPlaceholder(ForumComponentHelper::localizedString("ForumCommon.SearchSectionPlaceHolder"));
  field->setContentVerticalAlignment(plat::ContentVerticalAlignment::Center);
  field->setFont(plat::Font::systemFont(15));
  field->setReturnKeyType(plat::ReturnKeyType::Search);
  // The member starts as false, and without this call an empty field would accept the return key.
  field->setEnablesReturnKeyAutomatically(true);
  field->setBackgroundColor(ForumComponentHelper::colorWithKey("forum_searchsectionvc_searchtf"));
  field->layer().setBorderWidth(1);
  field->layer().setBorderColor(ForumComponentHelper::colorWithKey("forum_searchsectionvc_searchtf_border"));
  field->layer().setCornerRadius(cornerRadius);
  // The text, the placeholder and the caret start clear of the rounded border.
  field->setLeftView(std::make_shared<plat::View>(plat::Rect{0, 0, kTextInset, frame.height()}));
  // Always keeps the inset in place, during editing too.
  field->setLeftViewMode(plat::TextField::ViewMode::Always);
  return field;
}
