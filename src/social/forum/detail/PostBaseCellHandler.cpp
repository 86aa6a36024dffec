/*
 * Hands the forum base a null first argument plus the next handler, and keeps the page itself.
 */
#include "social/forum/detail/PostBaseCellHandler.h"

PostBaseCellHandler::PostBaseCellHandler(const std::shared_ptr<PostDetailViewController>& controller,
                                         std::shared_ptr<ForumBaseCellHandler> nextHandler)
    : ForumBaseCellHandler(nullptr, std::move(nextHandler)), detailPage_(controller) {}
