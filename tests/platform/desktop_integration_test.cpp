/*
 * These tests cover DesktopIntegration, which turns class keys recorded in backslash-separated
 * form (extension to type, the type's icon, its open command) into a desktop entry and a MIME
 * package in the user's data folder. The fixture gives each test a temporary user data folder and
 * one system data folder. NotifyAssociationsChanged is the first-run path and writes both files.
 * RefreshAssociations, the later-start path, rewrites files that are already there but writes none
 * that are missing. When an installed entry and package are found, in either folder, the program's
 * own files are removed, and content that has not changed leaves the files untouched.
 */
#include "platform/desktop_integration.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

using qm::platform::DesktopIntegration;

namespace {

// A desktop of its own: the user's data folder and one system data folder, both empty at first.
struct DesktopFixture : ::testing::Test {
    // Both folders live under this directory and are removed with it. Neither exists until
    // something is written there, which LaterStartWritesNothingNew relies on.
    QTemporaryDir dir;
    QString dataHome() const { return dir.path() + "/data"; }
    QString systemData() const { return dir.path() + "/system"; }

    // A desktop integration as a start of the program at programFile records it.
    std::unique_ptr<DesktopIntegration> started(const QString& programFile)
    {
        // The system data folders are given as a list; here it holds one.
        auto d = std::make_unique<DesktopIntegration>(dataHome(), QStringList{systemData()});
        const QString type = "Quillmate Document";
        d->WriteClassKey(".qmr", QString(), type);
        d->WriteClassKey(type, QString(), type);
        // The icon path is relative to the program's folder and carries a ",0" suffix. The
        // moved-program test shows it written as "<bin>/../share/quillmate/Gra/quillmate.png",
        // without the suffix.
        d->WriteClassKey(type + "\\DefaultIcon", QString(),
                         QFileInfo(programFile).path() + "/../share/quillmate/Gra/quillmate.png,0");
        // "%1" stands for the file to open; the Exec line turns it into "%f".
        d->WriteClassKey(type + "\\Shell\\Open\\Command", QString(), programFile + " %1");
        return d;
    }

    // This helper lays out an install: an entry and a package under the names the class looks for.
    // Only their existence matters, so the content is minimal.
    static void install(const QString& dataDir)
    {
        ASSERT_TRUE(QDir().mkpath(dataDir + "/applications"));
        ASSERT_TRUE(QDir().mkpath(dataDir + "/mime/packages"));
        ASSERT_TRUE(qmtest::writeFile(dataDir + "/applications/" +
                                          DesktopIntegration::kInstalledDesktopEntry,
                                      "[Desktop Entry]\nType=Application\nName=Quillmate\n"));
        ASSERT_TRUE(qmtest::writeFile(dataDir + "/mime/packages/" +
                                          DesktopIntegration::kInstalledMimePackage,
                                      "<mime-info/>\n"));
    }
};

// A replaced file gets a new inode, and a file written in place gets a new modification time, so
// equality means the file was not touched.
struct FileIdentity {
    ino_t inode = 0;
    struct timespec mtime = {};
    bool operator==(const FileIdentity& o) const
    {
        return inode == o.inode && mtime.tv_sec == o.mtime.tv_sec &&
               mtime.tv_nsec == o.mtime.tv_nsec;
    }
};

FileIdentity identityOf(const QString& path)
{
    struct stat st = {};
    // A failed stat returns an all-zero identity; the check that the inode is nonzero keeps two
    // missing files from comparing equal.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return {st.st_ino, st.st_mtim};
}

TEST_F(DesktopFixture, FirstRunWritesPackageAndEntryWhenNothingIsInstalled)
{
    // Because the path holds a space, the Exec line must quote it.
    auto desktop = started("/opt/Quill mate/bin/quillmate");
    QString error;
    ASSERT_TRUE(desktop->NotifyAssociationsChanged(&error)) << error.toStdString();
    const QString entry = QString::fromUtf8(qmtest::readFile(desktop->desktopEntryPath()));
    EXPECT_TRUE(entry.contains("Exec=\"/opt/Quill mate/bin/quillmate\" %f\n"))
        << entry.toStdString();
    EXPECT_TRUE(entry.contains("MimeType=application/x-quillmate-document;\n"));
    const QString mime = QString::fromUtf8(qmtest::readFile(desktop->mimePackagePath()));
    EXPECT_TRUE(mime.contains("<glob pattern=\"*.qmr\"/>"));
    EXPECT_TRUE(mime.contains("<sub-class-of type=\"text/rtf\"/>"));
}

// An install's entry and package, in a system folder or (a user-wide install) in the user's own
// data folder: the program writes none of its own, and takes back what an earlier run wrote.
TEST_F(DesktopFixture, InstalledEntryLeavesNoEntryOfOurOwn)
{
    struct Case {
        const char* name;
        bool userWide;
        bool earlierOwnFiles;
        bool firstRun;
    };
    // firstRun picks NotifyAssociationsChanged, otherwise RefreshAssociations is used.
    // earlierOwnFiles has a run from another path write the program's own files before the install
    // appears.
    const Case cases[] = {
        {"system install, first run", false, false, true},
        {"user-wide install, first run", true, false, true},
        {"system install, own files from before, first run", false, true, true},
        {"user-wide install, own files from before, later start", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The folders are shared across the cases of one fixture, so each case starts from empty.
        QDir(dataHome()).removeRecursively();
        QDir(systemData()).removeRecursively();
        if (c.earlierOwnFiles) {
            ASSERT_TRUE(started("/home/me/build/bin/quillmate")->NotifyAssociationsChanged());
        }
        install(c.userWide ? dataHome() : systemData());

        auto desktop = started("/usr/bin/quillmate");
        // A non-empty path means the install was found in the folder it was placed in.
        EXPECT_FALSE(desktop->installedDesktopEntry().isEmpty());
        EXPECT_FALSE(desktop->installedMimePackage().isEmpty());
        QString error;
        ASSERT_TRUE(c.firstRun ? desktop->NotifyAssociationsChanged(&error)
                               : desktop->RefreshAssociations(&error))
            << error.toStdString();
        EXPECT_FALSE(QFile::exists(desktop->desktopEntryPath()));
        EXPECT_FALSE(QFile::exists(desktop->mimePackagePath()));
        // The install's own files are not the program's to touch.
        EXPECT_TRUE(QFile::exists(desktop->installedDesktopEntry()));
        EXPECT_TRUE(QFile::exists(desktop->installedMimePackage()));
    }
}

TEST_F(DesktopFixture, MovedProgramGetsItsEntryRewrittenOnALaterStart)
{
    // The integration object goes away at the end of the statement, but the files it wrote stay
    // for the next start to find.
    ASSERT_TRUE(started("/home/me/quillmate/bin/quillmate")->NotifyAssociationsChanged());

    auto moved = started("/home/me/Quill mate 2/bin/quillmate");
    QString error;
    // A later start with a new program path rewrites both Exec and Icon, and no trace of the old
    // path remains.
    ASSERT_TRUE(moved->RefreshAssociations(&error)) << error.toStdString();
    const QString entry = QString::fromUtf8(qmtest::readFile(moved->desktopEntryPath()));
    EXPECT_TRUE(entry.contains("Exec=\"/home/me/Quill mate 2/bin/quillmate\" %f\n"))
        << entry.toStdString();
    EXPECT_TRUE(
        entry.contains("Icon=/home/me/Quill mate 2/bin/../share/quillmate/Gra/quillmate.png\n"));
    EXPECT_FALSE(entry.contains("/home/me/quillmate/"));
}

TEST_F(DesktopFixture, UnchangedProgramLeavesItsFilesUntouched)
{
    ASSERT_TRUE(started("/opt/quillmate/bin/quillmate")->NotifyAssociationsChanged());
    auto desktop = started("/opt/quillmate/bin/quillmate");
    const FileIdentity entry = identityOf(desktop->desktopEntryPath());
    const FileIdentity mime = identityOf(desktop->mimePackagePath());
    // An inode of 0 would mean the first run wrote no entry, and the identity check would prove
    // nothing.
    ASSERT_NE(entry.inode, 0u);

    // Both a later start and a first run again (settings removed) find nothing to change.
    ASSERT_TRUE(desktop->RefreshAssociations());
    ASSERT_TRUE(desktop->NotifyAssociationsChanged());
    EXPECT_TRUE(identityOf(desktop->desktopEntryPath()) == entry);
    EXPECT_TRUE(identityOf(desktop->mimePackagePath()) == mime);
}

// A later start writes no file that is missing: the writer (or whoever removed it) decided.
TEST_F(DesktopFixture, LaterStartWritesNothingNew)
{
    // Nothing has been written before, so a later start does not even create the user's data
    // folder.
    auto desktop = started("/opt/quillmate/bin/quillmate");
    ASSERT_TRUE(desktop->RefreshAssociations());
    EXPECT_FALSE(QFileInfo::exists(dataHome()));

    // Nothing recorded: nothing is known about the program, so nothing is rewritten.
    ASSERT_TRUE(desktop->NotifyAssociationsChanged());
    const QByteArray before = qmtest::readFile(desktop->desktopEntryPath());
    // This object has no class keys recorded, and its refresh must leave the entry byte for byte
    // as it was.
    DesktopIntegration empty(dataHome(), {systemData()});
    ASSERT_TRUE(empty.RefreshAssociations());
    EXPECT_EQ(qmtest::readFile(desktop->desktopEntryPath()), before);
}

TEST(DesktopIntegration, ExecLineQuotesWhatTheDesktopEntryFormatReserves)
{
    // Each case pairs a command with its Exec line. A plain path stays as it is. A space, "$" or
    // "'" puts the path in double quotes, and a quoted path is kept as given. Inside quotes "$"
    // gets two backslashes before it, and "%" is doubled, so "/home/50% off/quillmate %1" becomes
    // "\"/home/50%% off/quillmate\" %f".
    const std::pair<const char*, const char*> cases[] = {
        {"/usr/bin/quillmate %1", "/usr/bin/quillmate %f"},
        {"/opt/Quill mate/bin/quillmate %1", "\"/opt/Quill mate/bin/quillmate\" %f"},
        {"\"/opt/Quill mate/bin/quillmate\" %1", "\"/opt/Quill mate/bin/quillmate\" %f"},
        {"/home/a$b/quillmate %1", "\"/home/a\\\\$b/quillmate\" %f"},
        {"/home/it's/quillmate %1", "\"/home/it's/quillmate\" %f"},
        // A percent sign is doubled, or the desktop would read "%d" as a field code.
        {"/home/100%done/quillmate %1", "/home/100%%done/quillmate %f"},
        {"/home/50% off/quillmate %1", "\"/home/50%% off/quillmate\" %f"},
    };
    for (const auto& [command, exec] : cases)
        EXPECT_EQ(DesktopIntegration::execLineFor(command), exec) << command;
}

} // namespace
