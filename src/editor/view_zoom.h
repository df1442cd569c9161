#pragma once

#include "platform/rich_text/rich_text_control.h"

#include <QObject>

namespace qm::platform {
class SettingsStore;
} // namespace qm::platform

namespace qm::editor {

// The writer's magnification of the text above the page fitted to the window: Ctrl+plus,
// Ctrl+minus and Ctrl+0, and Ctrl with the mouse wheel. Only the view grows: the document, its
// wrapping and the files saved from it keep their true sizes. The level is kept in the writer's
// settings and comes back at the next start.
class ViewZoom : public QObject {
    Q_OBJECT
public:
    static constexpr int kLevels[] = {100, 125, 150, 175, 200, 250, 300, 350, 400}; // percent
    static constexpr int kMaximum = 400;

    // Made before the other key handlers of the page: the zoom keys work whatever the caret is
    // on.
    ViewZoom(platform::RichTextControl& rtb, platform::SettingsStore& settings,
             QObject* parent = nullptr);

    int percent() const { return percent_; }
    void zoomIn();
    void zoomOut();
    void reset();
    // The nearest level at or below the given percent, 100 to 400; applied and kept.
    void setPercent(int percent);

    // The zoom keys; true when the key was one of them.
    bool key(int key, Qt::KeyboardModifiers modifiers);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void apply(int percent, bool keep);

    platform::RichTextControl& rtb_;
    platform::SettingsStore& settings_;
    int percent_ = 100;
    int pressed_ = 0; // the zoom key held down, whose release is ours too
};

} // namespace qm::editor
