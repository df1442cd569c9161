#pragma once

#include "documents/document_state.h"
#include "printing/page_state.h"

#include "documents/document_host.h"

#include <QString>

namespace qm::platform {
class RichTextControl;
class SettingsStore;
class SpokenPrompts;
} // namespace qm::platform

namespace qm::documents {

class DocumentFiles;

// The commands around whole documents: NEW, the question before replacing a changed document,
// and the question when the window closes.
class DocumentCommands {
public:
    DocumentCommands(qm::documents::DocumentState& state, qm::printing::PageState& page,
                     platform::RichTextControl& rtb, DocumentFiles& files,
                     platform::SettingsStore& settings, platform::SpokenPrompts& prompts,
                     QString untitledPath, DocumentHost host = {});

    // "Do you want to save your work?" before OPEN and NEW. False when the user cancelled (or
    // the save did not take place), so the command must stop.
    bool AskToSave();

    // NEW: an empty "Untitled.qmr" on the default page. False when cancelled.
    bool NewDocument();

    // The toolbar's OPEN: ask to save a changed document, then open one chosen in the dialog.
    void OpenCommand();

    // A document handed over by a later start of the program: ask to save a changed document,
    // then open it. A name that is not there yet becomes a new document's name, as at start.
    // False when the user cancelled or the document could not be opened.
    bool OpenNamed(const QString& name);

    // The closing question. Returns true when the window may close.
    bool ClosingQuestion();

    const QString& untitledPath() const { return untitled_; }

private:
    qm::documents::DocumentState& state_;
    qm::printing::PageState& page_;
    platform::RichTextControl& rtb_;
    DocumentFiles& files_;
    platform::SettingsStore& settings_;
    platform::SpokenPrompts& prompts_;
    QString untitled_;
    DocumentHost host_;
};

} // namespace qm::documents
