#pragma once

// The introduction's window on a private home: the build's program folder (Intro.rtf), a user
// folder of its own, scripted dialogs, and a record of the programs it would start.
#include "intro/intro_window.h"
#include "lock/password_file.h"
#include "private_home.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include <memory>

namespace qmtest {

struct IntroRig : PrivateHome {
    QStringList started;
    std::unique_ptr<qm::intro::IntroWindow> window;

    QString passwordFile() const { return qm::lock::passwordFilePath(paths); }
    QString mainProgram() const { return QStringLiteral(QM_BIN_DIR "/quillmate"); }

    qm::intro::IntroWindow& open()
    {
        window = std::make_unique<qm::intro::IntroWindow>(qm::intro::introParts(
            paths, QStringLiteral(QM_BIN_DIR), dialogs, [this](const QString& program) {
                started << program;
                return true;
            }));
        window->show();
        window->activateWindow();
        (void)QTest::qWaitForWindowActive(window.get());
        return *window;
    }

    // Typed key by key; letters beyond ASCII come as a keyboard layout gives them, as text.
    void type(const QString& text)
    {
        for (const QChar ch : text) {
            if (ch.unicode() < 0x80) {
                QTest::keyClick(&window->Text1(), ch.toLatin1());
                continue;
            }
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(&window->Text1(), &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(&window->Text1(), &release);
        }
    }
    void enter() { QTest::keyClick(&window->Text1(), Qt::Key_Return); }
    // The new password, typed and confirmed.
    void setPassword(const QString& password)
    {
        type(password);
        enter();
        type(password);
        enter();
    }
    qm::lock::PasswordFile stored() const { return qm::lock::readPasswordFile(passwordFile()); }
};

} // namespace qmtest
