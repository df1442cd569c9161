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
        if (!dialog)
            return;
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
    {
        QFile f(existing);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old words");
    }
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

} // namespace
