// A save that is killed at any moment leaves the previous document whole.
#include "documents/document_files.h"
#include "platform/rich_text/rich_text_control.h"
#include "documents_rig.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QGraphicsTextItem>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTextCursor>
#include <QTextDocument>

#include <csignal>

using qm::documents::DocumentFiles;

namespace {

const char* kTargetVariable = "QM_SAVE_CHILD_TARGET";

// Run only as the child of the test below: saves a large document over and over, saying
// "saved" after each save, until it is killed.
TEST(InterruptedSaveChild, SavesForever)
{
    const QString target = QProcessEnvironment::systemEnvironment().value(kTargetVariable);
    if (target.isEmpty())
        GTEST_SKIP() << "runs only as the child of InterruptedSave";
    qmtest::DocumentsRig rig;
    QTextCursor c = rig.rtb->textItem()->textCursor();
    const QString paragraph = QString("All work and no play makes a long document. ").repeated(20);
    for (int i = 0; i < 2000; ++i) {
        c.insertText(paragraph);
        c.insertBlock();
    }
    rig.state.Opus = target;
    for (int round = 0;; ++round) {
        c.insertText(QString::number(round));
        ASSERT_EQ(rig.files().SaveDocument(false, false), DocumentFiles::SaveResult::Saved);
        fprintf(stdout, "saved\n");
        fflush(stdout);
    }
}

TEST(InterruptedSave, KilledWritesLeaveTheOldFileWhole)
{
    qmtest::TempHome home;
    const QString target = home.path() + "/Letter.qmr";
    for (int attempt = 0; attempt < 3; ++attempt) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(kTargetVariable, target);
        child.setProcessEnvironment(env);
        child.start(QStringLiteral(QM_BIN_DIR "/test_documents"),
                    {"--gtest_filter=InterruptedSaveChild.SavesForever"});
        ASSERT_TRUE(child.waitForStarted());
        // Wait for a few whole saves, then kill it in the middle of whatever it is doing.
        int saves = 0;
        while (saves < 2 + attempt && child.state() == QProcess::Running) {
            if (child.waitForReadyRead(60000))
                saves += child.readAllStandardOutput().count("saved");
            else
                break;
        }
        ASSERT_GE(saves, 2 + attempt) << child.readAllStandardError().constData();
        ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
        child.waitForFinished();

        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        EXPECT_TRUE(bytes.startsWith("{\\rtf1"));
        EXPECT_TRUE(bytes.endsWith("0QMF\r\n")) << "attempt " << attempt;
        EXPECT_GT(bytes.size(), 1'000'000);
    }
}

} // namespace
