#pragma once

#include <QFrame>
#include <QStringList>

#include <functional>
#include <optional>

class QLabel;
class QListWidget;
class QPushButton;

namespace qm::platform {
class RichTextControl;
class SettingsStore;
} // namespace qm::platform

namespace qm::editor {

struct FontPanelHost {
    std::function<int()> toolbarBottom;     // in the window's pixels
    std::function<void()> reflectSelection; // the toolbar's boxes show the new font
    std::function<void()> changed;          // the document has changed
    int* KeepSz = nullptr;                  // base size for raised and lowered text
};

// fraFont, "Font Selector": the installed fonts in one list, the sizes 6 to 140 in another, a
// sample of the choice, "All done", "Leave it", and making the choice the start-up font.
class FontPanel : public QFrame {
    Q_OBJECT
public:
    static constexpr int kSmallest = 6;
    static constexpr int kLargest = 140;

    FontPanel(platform::RichTextControl& rtb, platform::SettingsStore& settings, FontPanelHost host,
              QWidget* window);

    void setFontNames(const QStringList& names) { names_ = names; }

    void Open(); // the edit panel's "Font" and Ctrl+T
    void AllDone();
    void LeaveIt();
    void MakeDefault();

    QListWidget* lstFonts() const { return lstFonts_; }
    QListWidget* lstSize() const { return lstSize_; }
    QLabel* labFont() const { return labFont_; }
    QLabel* labSize() const { return labSize_; }
    QPushButton* cmdOKfont() const { return cmdOKfont_; }
    QPushButton* mdFontX() const { return mdFontX_; }
    QPushButton* cmdDefault() const { return cmdDefault_; }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void fontChosen();
    void sizeChosen();
    void showSample(const QString& name, int size);
    std::optional<QString> chosenName() const;
    std::optional<int> chosenSize() const;

    platform::RichTextControl& rtb_;
    platform::SettingsStore& settings_;
    FontPanelHost host_;
    QWidget* window_;
    QStringList names_;
    QListWidget* lstFonts_;
    QListWidget* lstSize_;
    QLabel* labFont_;
    QLabel* labSize_;
    QPushButton* cmdOKfont_;
    QPushButton* mdFontX_;
    QPushButton* cmdDefault_;
    int lastSize_ = -1;
};

} // namespace qm::editor
