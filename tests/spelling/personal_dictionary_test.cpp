/*
 * Checks the personal dictionary file under a temporary Files/User.dic. The file is created
 * holding a single line break and grows one CR LF line per appended word. It is stored as UTF-8
 * but read back as Windows-1252 with CR LF breaks. Sorting rewrites the whole file through a
 * WholeFileWriter, so tests can count writes or make writing fail. Each test starts from an empty
 * temporary folder kept by the fixture.
 */
#include "spelling/personal_dictionary.h"

#include "store_fixtures.h"

#include <gtest/gtest.h>

using namespace qm::spelling;

namespace {

class PersonalDictionary : public ::testing::Test {
protected:
    // The Files folder does not exist at first. Tests that write the file directly create it
    // first, while the first append creates it itself.
    std::filesystem::path file() const { return qmtest::tempPath(dir_) / "Files" / "User.dic"; }
    std::string read() {
        std::error_code error;
        auto text = readPersonalDictionary(file(), error);
        // A failed read is reported, then "" is returned so the test can go on comparing.
        EXPECT_TRUE(text) << error.message();
        return text.value_or("");
    }
    // Writes the whole file, as the program's writer does, and counts the writes.
    WholeFileWriter writer()
    {
        // Stands in for the program's writer. It writes the given bytes to the path, counts the
        // call and always reports success.
        return [this](const std::filesystem::path& path, std::string_view bytes, std::string&) {
            ++writes_;
            qmtest::writeBytes(path, std::string(bytes));
            return true;
        };
    }
    QTemporaryDir dir_;
    std::error_code error_;
    std::string reason_;
    int writes_ = 0;
};

// A new file holds only the leading line break that lookups need before the first word.
TEST_F(PersonalDictionary, CreatedHoldingALineBreak) {
    ASSERT_TRUE(ensurePersonalDictionary(file(), error_)) << error_.message();
    EXPECT_EQ(qmtest::readBytes(file()), "\r\n");
    // An existing file is left alone.
    qmtest::writeBytes(file(), "\r\nFred\r\n");
    ASSERT_TRUE(ensurePersonalDictionary(file(), error_));
    EXPECT_EQ(qmtest::readBytes(file()), "\r\nFred\r\n");
}

TEST_F(PersonalDictionary, AppendedWordsAreFoundInTheirOwnCase) {
    ASSERT_TRUE(appendPersonalWord(file(), "Fred", error_)) << error_.message(); // creates the file
    ASSERT_TRUE(appendPersonalWord(file(), "Fred", error_));                      // a second line
    // An empty word still adds a CR LF, leaving an empty line.
    ASSERT_TRUE(appendPersonalWord(file(), "", error_));                          // no word: empty line
    EXPECT_EQ(qmtest::readBytes(file()), "\r\nFred\r\nFred\r\n\r\n");
    const WordList user(read());
    EXPECT_TRUE(user.find("Fred"));
    EXPECT_FALSE(user.find("fred"));
    EXPECT_TRUE(user.findIgnoringCase("fred"));
}

TEST_F(PersonalDictionary, StoredAsUtf8HeldAsWindows1252) {
    ASSERT_TRUE(appendPersonalWord(file(), "Zo\xEB", error_)); // Zoë
    // Zoë is stored as the two UTF-8 bytes C3 AB but read back as the single Windows-1252 byte EB.
    EXPECT_EQ(qmtest::readBytes(file()), "\r\nZo\xC3\xAB\r\n");
    EXPECT_EQ(read(), "\r\nZo\xEB\r\n");
}

TEST_F(PersonalDictionary, LineBreaksOfAFileEditedByHand) {
    std::filesystem::create_directories(file().parent_path());
    qmtest::writeBytes(file(), "\nann\nbob"); // LF only, last line without its break
    // Bare LF breaks become CR LF when read, and a last line without a break keeps none.
    EXPECT_EQ(read(), "\r\nann\r\nbob");
    ASSERT_TRUE(appendPersonalWord(file(), "cy", error_));
    // The append supplies the break that "bob" lacked before adding "cy".
    EXPECT_EQ(read(), "\r\nann\r\nbob\r\ncy\r\n");
    EXPECT_TRUE(WordList(read()).find("bob"));
}

TEST_F(PersonalDictionary, SortedWithoutRegardToCaseKeepingTheLeadingBreak) {
    std::filesystem::create_directories(file().parent_path());
    qmtest::writeBytes(file(), "\r\nzebra\r\nApple\r\n\r\nbanana\r\napple\r\nZo\xC3\xAB\r\nBanana\r\n");
    ASSERT_TRUE(sortPersonalDictionary(file(), writer(), reason_)) << reason_;
    // The empty line is dropped. Words equal apart from case keep their file order, Apple before
    // apple and banana before Banana, so the sort is stable and case-blind.
    EXPECT_EQ(qmtest::readBytes(file()), "\r\nApple\r\napple\r\nbanana\r\nBanana\r\nzebra\r\nZo\xC3\xAB\r\n");
    // Sorted already: nothing is written.
    ASSERT_TRUE(sortPersonalDictionary(file(), writer(), reason_));
    // The second sort finds the order unchanged and does not call the writer, so the count stays
    // at one.
    EXPECT_EQ(writes_, 1);
}

TEST_F(PersonalDictionary, ASortThatCannotBeWrittenLeavesTheListAndSaysWhy)
{
    std::filesystem::create_directories(file().parent_path());
    qmtest::writeBytes(file(), "\r\nzebra\r\nApple\r\n");
    const WholeFileWriter failing = [](const std::filesystem::path&, std::string_view,
                                       std::string& reason) {
        reason = "The disk is full.";
        return false;
    };
    // The writer's reason is passed on word for word, and the file keeps its old bytes.
    EXPECT_FALSE(sortPersonalDictionary(file(), failing, reason_));
    EXPECT_EQ(reason_, "The disk is full.");
    EXPECT_EQ(qmtest::readBytes(file()), "\r\nzebra\r\nApple\r\n");
}

TEST_F(PersonalDictionary, SortMendsAFileWithoutItsLeadingBreak) {
    std::filesystem::create_directories(file().parent_path());
    qmtest::writeBytes(file(), "bob\r\nann");
    ASSERT_TRUE(sortPersonalDictionary(file(), writer(), reason_));
    // Sorting also adds the missing leading break and a final break after the last word. An empty
    // file becomes a single "\r\n".
    EXPECT_EQ(qmtest::readBytes(file()), "\r\nann\r\nbob\r\n");
    qmtest::writeBytes(file(), "");
    ASSERT_TRUE(sortPersonalDictionary(file(), writer(), reason_));
    EXPECT_EQ(qmtest::readBytes(file()), "\r\n");
}

TEST_F(PersonalDictionary, FailuresAreReported) {
    EXPECT_FALSE(readPersonalDictionary(file(), error_));
    EXPECT_TRUE(error_);
    EXPECT_FALSE(sortPersonalDictionary(file(), writer(), reason_));
    EXPECT_FALSE(reason_.empty());
    // A plain file named Files stands where the folder must go, so appending cannot create the
    // folder.
    qmtest::writeBytes(qmtest::tempPath(dir_) / "Files", "not a folder");
    EXPECT_FALSE(appendPersonalWord(file(), "x", error_));
    EXPECT_TRUE(error_);
}

} // namespace
