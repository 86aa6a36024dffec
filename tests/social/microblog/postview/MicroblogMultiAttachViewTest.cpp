#include <gtest/gtest.h>

#include "social/microblog/postview/MicroblogMultiAttachView.h"

TEST(MicroblogMultiAttachView, Placeholder) { EXPECT_EQ(MicroblogMultiAttachView::kImageTagBase, 222); }
