// The open and save dialogs as Qt really shows them: what they hand back for each of the
// document file types and for a name that already exists.
#include "documents/document_files.h"
#include "platform/dialogs.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

using qm::platform::FileAnswer;
using qm::platform::FileRequest;
using qm::platform::QtDialogs;

using qm::documents::DocumentFiles;

namespace {

struct DialogRun {
    bool seen = false;           // a real file dialog came up
    bool askedToReplace = false; // the dialog asked its own question about replacing a file
};

// Answers the next file dialog as a user does: picks the file type shown at `typeIndex`, types
// `name` and presses Save. A question the dialog asks of its own is answered Yes and noted.
void answerNextFileDialog(int typeIndex, const QString& name, DialogRun& run)
{
    QTimer::singleShot(0, [typeIndex, name, &run] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            // Not the dialog expected: close whatever is up rather than wait on it for ever.
            if (QWidget* other = QApplication::activeModalWidget())
                other->close();
            return;
        }
        run.seen = true;
        dialog->selectNameFilter(dialog->nameFilters().value(typeIndex));
        dialog->selectFile(name);
        QTimer::singleShot(0, [&run] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                run.askedToReplace = true;
                box->button(QMessageBox::Yes)->click();
            }
        });
        static_cast<QDialog*>(dialog)->accept(); // Save, as the button does
    });
}

FileRequest saveRequest(const QString& folder)
{
    FileRequest r;
    r.title = QStringLiteral("Save your work");
    r.folder = folder;
    r.fileName = QStringLiteral("Untitled.");
    r.filters = DocumentFiles::fileTypes();
    return r;
}

TEST(RealFileDialog, SaveHandsBackAnExistingNameWithoutAskingItself)
{
    qmtest::TempHome home;
    const QString existing = home.path() + "/Letter.qmr";
    ASSERT_TRUE(qmtest::writeFile(existing, "old words"));
    QtDialogs dialogs;
    DialogRun run;
    answerNextFileDialog(0, QStringLiteral("Letter.qmr"), run);
    const auto answer = dialogs.saveFile(saveRequest(home.path()));
    ASSERT_TRUE(run.seen);
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->path, existing);
    // The program asks for the name it finally writes; the dialog must not ask first.
    EXPECT_FALSE(run.askedToReplace);
}

// Qt tidies the file-type names it is given ("All files (*.*) " comes back without its last
// space), so each chosen type must still be recognised, the fourth ("all files") included.
// The names as Qt hands them back are the ones the scripted dialogs are given in other tests.
TEST(RealFileDialog, EachFileTypeChosenIsRecognised)
{
    const QStringList asQtHandsThemBack = {"Quillmate Files (*.qmr)", "Rich Text Files (*.rtf )",
                                           "Text Files (*.txt)", "All files (*.*)"};
    qmtest::TempHome home;
    QtDialogs dialogs;
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        for (const bool save : {true, false}) {
            DialogRun run;
            std::optional<FileAnswer> answer;
            if (save) {
                answerNextFileDialog(i, QStringLiteral("Letter"), run);
                answer = dialogs.saveFile(saveRequest(home.path()));
            } else {
                const QString existing = home.path() + "/Story.qmr";
                QFile f(existing);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.close();
                FileRequest r = saveRequest(home.path());
                r.title = QStringLiteral("Open a document");
                r.fileName.clear();
                answerNextFileDialog(i, existing, run);
                answer = dialogs.openFile(r);
            }
            ASSERT_TRUE(run.seen);
            ASSERT_TRUE(answer.has_value());
            EXPECT_EQ(answer->filterIndex, i) << answer->path.toStdString();
            EXPECT_EQ(answer->selectedFilter, asQtHandsThemBack.at(i));
            EXPECT_EQ(answer->path, home.path() + (save ? "/Letter" : "/Story.qmr"));
        }
    }
}

} // namespace
