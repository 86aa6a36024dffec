#pragma once
// Table views that keep their visible rows in place while their content changes (QYVUtil).

#include "platform/ui/TableView.h"

// When the content is at least as high as the frame: offset (x, content height − frame height +
// bottom inset), animated as asked; otherwise nothing.
void qyv_scrollsToBottom(plat::TableView& table, bool animated);
// Reloads; when the new content is higher than the frame the offset grows by the growth of the
// content, so the rows that were visible stay where they were.
void qyv_reloadDataWithoutScroll(plat::TableView& table);
// Removes the header view, moving the offset by the change of the content height.
void qyv_removeTableHeaderViewWithoutScroll(plat::TableView& table);
