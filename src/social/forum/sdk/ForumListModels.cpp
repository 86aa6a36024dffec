/*
 * Defines fields() for the six list wrappers with one macro: #L turns the type's name into the
 * table's name, and the table is built once, on the first call.
 */
#include "social/forum/sdk/ForumListModels.h"

#define FORUM_LIST_FIELDS(L)                                  \
  const ZXUFieldTable<L>& L::fields() {                       \
    static const auto table = forum_model::listFields<L>(#L); \
    return table;                                             \
  }

FORUM_LIST_FIELDS(ForumOperationList)
FORUM_LIST_FIELDS(ForumSectionList)
FORUM_LIST_FIELDS(ForumTagList)
FORUM_LIST_FIELDS(ForumCategoryList)
FORUM_LIST_FIELDS(ForumThreadList)
FORUM_LIST_FIELDS(ForumUserInfoList)
