// Every input the fuzzer ever saved (fuzz_regressions/) and every golden file go through the
// fuzz target's body as an ordinary test.

#include "../../../fuzz/rtf_fuzz_body.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace {

TEST(FuzzReplay, SavedInputsAndFixturesRunCleanly)
{
    const QString base = QStringLiteral(QM_TEST_SOURCE_DIR "/platform/rich_text/");
    int count = 0;
    for (const char* sub : {"fuzz_regressions", "golden"}) {
        const QDir dir(base + QString::fromLatin1(sub));
        for (const QFileInfo& fi : dir.entryInfoList(QDir::Files, QDir::Name)) {
            if (fi.suffix() == u"md")
                continue;
            QFile f(fi.filePath());
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << fi.filePath().toStdString();
            const QByteArray bytes = f.readAll();
            EXPECT_TRUE(qmfuzz::rtfOnce(reinterpret_cast<const uint8_t*>(bytes.constData()),
                                        static_cast<size_t>(bytes.size())))
                << fi.fileName().toStdString();
            ++count;
        }
    }
    EXPECT_GT(count, 10);
}

} // namespace
