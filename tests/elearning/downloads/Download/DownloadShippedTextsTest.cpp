// Every text the download screen and its rows read ships in each language, so that they show no
// key, and the delete tip carries the one count it is filled with.
#include <gtest/gtest.h>

#include "support/ShippedTexts.h"

// This checks the listed keys without opening a screen. A text newly read by the screen or its
// rows is covered once its key is added here, spelt as the code reads it, odd capitals included.
TEST(DownloadShippedTexts, EveryKeyTheScreenAndRowsReadHasATextInEachLanguage) {
  // The second list names the placeholders a text has to carry. The delete tip takes one %d, the
  // number of chosen downloads, so a count of 1 gives the shipped 确定删除选中的1个下载吗？ A translation that
  // drops the placeholder would ask without saying how many.
  campus::test::expectShippedTexts("elearning2Bundle.bundle",
                                   {"lk_download_management",
                                    "lk_Delete_Downloaded",
                                    "lk_Select_ALl",
                                    "lk_Unselect_ALl",
                                    "lk_cancel",
                                    "lk_confirm",
                                    "lk_delete",
                                    "lk_NO_Select_content",
                                    "lk_Download_Delete_Tip",
                                    "lk_Continue_download",
                                    "ls_friend_reminders",
                                    "ls_use_3g_better",
                                    "lk_network_failed_try_again",
                                    "lk_Available_Space",
                                    "lk_Downloaded",
                                    "lk_NO_Download",
                                    "lk_Download_Tip",
                                    "lk_NO_Downloaded",
                                    "lk_Download_Waiting",
                                    "lk_Downloading",
                                    "lk_Download_Pause",
                                    "lk_download_Net_error",
                                    "lk_download_Net_No_file"},
                                   {{"lk_Download_Delete_Tip", {"%d"}}}, "elearning2");
}
