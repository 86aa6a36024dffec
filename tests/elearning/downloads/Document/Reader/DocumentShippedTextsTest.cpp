// Every text the document reader and its page read ships in each language, and the page count
// carries the two numbers it is filled with.
#include <gtest/gtest.h>

#include "elearning/shell/ElearningFormatTexts.h"
#include "support/ShippedTexts.h"

TEST(DocumentShippedTexts, EveryKeyTheReaderReadsHasATextInEachLanguage) {
  campus::test::expectShippedTexts("elearning2Bundle.bundle",
                                   {"ls_ask_question", "ls_d_page_d_page", "ls_first_page", "ls_last_page",
                                    "ls_loading", "lk_Failed_load_download_data"},
                                   campus::test::elearningFormatsOf({"ls_d_page_d_page"}), "elearning2");
}
