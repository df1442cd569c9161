/*
 * Runs every Google Test inside a QApplication on the offscreen platform, supplying a temporary
 * XDG_RUNTIME_DIR when none is set.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>

int main(int argc, char** argv)
{
    // Tests never need a display or a session bus.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Lives until main returns, so the folder lasts the whole run.
    std::unique_ptr<QTemporaryDir> runtimeDir;
    if (!getenv("XDG_RUNTIME_DIR")) {
        runtimeDir = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/qm-runtime-XXXXXX");
        setenv("XDG_RUNTIME_DIR", runtimeDir->path().toLocal8Bit().constData(), 1);
    }
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
