#pragma once

#include "documents/auto_backup.h"
#include "documents/document_commands.h"
#include "documents/document_files.h"
#include "documents/document_host.h"
#include "documents/document_state.h"
#include "printing/page_state.h"

#include <QString>

#include <memory>

class QTimer;

namespace qm::platform {
class RichTextControl;
class SettingsStore;
class SpokenPrompts;
} // namespace qm::platform

namespace qm::documents {

// Everything about the document as a file, outside the window: open, save, save as, the
// timed back-up, new, and the questions that go with them. The window holds one and calls
// its named operations; the procedures behind them keep their own names.
class DocumentManager {
public:
    DocumentManager(DocumentState& state, qm::printing::PageState& page,
                    platform::RichTextControl& rtb, platform::SettingsStore& settings,
                    platform::SpokenPrompts& prompts, QString untitledPath, DocumentHost host,
                    QTimer& timer1, DocumentPlaces places = {});

    DocumentFiles::SaveResult save() { return files_.SaveDocument(false, false); }
    DocumentFiles::SaveResult saveAs() { return files_.SaveDocument(false, true); }
    DocumentFiles::SaveResult autoSave() { return files_.SaveDocument(true, false); }
    // The toolbar's OPEN: asks to save a changed document first.
    void open() { commands_.OpenCommand(); }
    bool newDocument() { return commands_.NewDocument(); }
    // The question when the window closes; true when it may close.
    bool mayClose() { return commands_.ClosingQuestion(); }
    // The user closes the window: the question, then the back-up and the mistakes record beside
    // the document go. False when the window must stay open.
    bool close();

    DocumentFiles& files() { return files_; }
    DocumentCommands& commands() { return commands_; }
    AutoBackup& backup() { return backup_; }

private:
    DocumentFiles files_;
    DocumentCommands commands_;
    AutoBackup backup_;
};

} // namespace qm::documents
