#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/ifile.h"
#include "tests/support/tempdir.h"

using DeleteFile = TempDirTest;

TEST_F(DeleteFile, RemovesAFileAndReportsWhatItCannotRemove) {
    writeFile("T\xC3\xA4.tab", "x");  // Tä.tab on disk, named in code page 850 below
    ASSERT_TRUE(std::filesystem::exists("T\xC3\xA4.tab"));
    EXPECT_TRUE(IDeleteFile(IString("T\x84.tab")));
    EXPECT_FALSE(std::filesystem::exists("T\xC3\xA4.tab"));

    EXPECT_FALSE(IDeleteFile("NONAME.TAB"));  // no such file
    std::filesystem::create_directory("folder.tab");
    EXPECT_FALSE(IDeleteFile("folder.tab"));  // never a folder
    EXPECT_TRUE(std::filesystem::exists("folder.tab"));
    EXPECT_FALSE(IDeleteFile(""));
}
