/*
 * Runs the commands that replace or close the whole document: NEW, OPEN, a name handed over by a
 * later start, and the closing question. Every command that would drop a non-empty, changed
 * document first calls AskToSave, and a false result stops the command. Reading and writing files
 * is left to DocumentFiles. Each DocumentHost callback is optional and is called only when set;
 * these callbacks tell the window that the document, page or caption changed.
 */
#include "documents/document_commands.h"

#include "documents/document_caption.h"
#include "documents/document_files.h"
#include "platform/dialogs.h"
#include "platform/rich_text/rich_text_control.h"
#include "platform/settings_store.h"
#include "printing/page_model.h"
#include "platform/spoken_prompts.h"

#include <QFile>
#include <QFileInfo>
#include <QTextDocument>

using qm::platform::DialogAnswer;
using qm::platform::DialogButtons;
using qm::platform::DialogIcon;
using qm::platform::MessageRequest;
using qm::platform::RichTextControl;
using qm::platform::SettingsStore;
using qm::platform::SpokenPrompts;

using qm::printing::ReadPageSettings;

namespace qm::documents {

DocumentCommands::DocumentCommands(qm::documents::DocumentState& state,
                                   qm::printing::PageState& page, RichTextControl& rtb,
                                   DocumentFiles& files, SettingsStore& settings,
                                   SpokenPrompts& prompts, QString untitledPath, DocumentHost host)
    : state_(state), page_(page), rtb_(rtb), files_(files), settings_(settings), prompts_(prompts),
      untitled_(std::move(untitledPath)), host_(std::move(host))
{
}

bool DocumentCommands::AskToSave()
{
    MessageRequest q;
    q.text = QStringLiteral("Do you want to save your work?");
    q.title = QStringLiteral("Save text?");
    q.buttons = DialogButtons::YesNoCancel;
    const DialogAnswer a =
        prompts_.ask(QStringLiteral("Do you want to save your work? Yes. No. Or cancel."), q);
    if (a == DialogAnswer::Cancel)
        return false;
    // Yes goes through an ordinary save. For an Untitled document that opens the save dialog, so
    // Cancelled, Declined or Failed all end the command.
    if (a == DialogAnswer::Yes) {
        // A save that did not take place keeps the document: going on would lose it.
        const auto r = files_.SaveDocument(false, false);
        return r == DocumentFiles::SaveResult::Saved || r == DocumentFiles::SaveResult::NothingToSave;
    }
    // No drops the content, so its back-up copy beside the document goes too.
    if (!state_.Opus.isEmpty())
        QFile::remove(DocumentFiles::backupNameOf(state_.Opus));
    return true;
}

bool DocumentCommands::NewDocument()
{
    if (!files_.documentEmpty() && state_.Change && !AskToSave())
        return false;
    // The undo stacks are cleared along with the text, so undo cannot bring the old document back.
    rtb_.document()->clear();
    rtb_.document()->clearUndoRedoStacks();
    if (host_.newDocumentStarted)
        host_.newDocumentStarted();
    if (host_.documentReplaced)
        host_.documentReplaced();

    // The new document takes the page stored in the settings, not the page of the one it replaces.
    ReadPageSettings(page_, settings_);
    if (host_.pageChanged)
        host_.pageChanged();
    if (host_.focusDocument)
        host_.focusDocument();
    state_.Change = false;
    state_.Opus = untitled_;
    if (host_.setCaption)
        host_.setCaption(qm::documents::documentCaption(untitled_));
    return true;
}

void DocumentCommands::OpenCommand()
{
    if (!files_.documentEmpty() && state_.Change && !AskToSave())
        return;
    files_.OpenDocument(false, QString());
}

bool DocumentCommands::OpenNamed(const QString& name)
{
    if (!files_.documentEmpty() && state_.Change && !AskToSave())
        return false;
    // With a name given, OpenDocument skips the file dialog.
    if (QFileInfo::exists(name))
        return files_.OpenDocument(false, name) == DocumentFiles::OpenResult::Opened;
    // The question is answered: the new document must not ask it again.
    state_.Change = false;
    // Because Change is now false, NewDocument skips AskToSave and only empties the document and
    // resets the page.
    if (!NewDocument())
        return false;
    // NameNewDocument accepts only the qmr, rtf and txt endings outside the program's own data.
    // OpenDocument then refuses or fails on anything else with its own message.
    if (files_.NameNewDocument(name))
        return true;
    // Not a name a document can have: opening it says why.
    return files_.OpenDocument(false, name) == DocumentFiles::OpenResult::Opened;
}

bool DocumentCommands::ClosingQuestion()
{
    // An empty or unchanged document closes without a question.
    if (files_.documentEmpty() || !state_.Change)
        return true;
    MessageRequest q;
    q.text = QStringLiteral("Your work has changed.\nDo you want to save it?");
    q.title = QStringLiteral("Closing");
    q.icon = DialogIcon::Question;
    q.buttons = DialogButtons::YesNoCancel;
    const DialogAnswer a = prompts_.ask(
        QStringLiteral("Your work has changed. Do you want to save it? Yes. No. Or cancel"), q);
    if (a == DialogAnswer::Cancel)
        return false;
    if (a == DialogAnswer::Yes) {
        const auto r = files_.SaveDocument(false, false);
        if (r != DocumentFiles::SaveResult::Saved && r != DocumentFiles::SaveResult::NothingToSave)
            return false;
        // Opus may have been renamed by the save, so the record is looked up under the name the
        // document has now. "<Opus> TempRec.txt" becomes "<Opus>.txt".
        const QString record = DocumentFiles::tempRecordOf(state_.Opus);
        if (QFile::exists(record))
            QFile::rename(record, state_.Opus + QStringLiteral(".txt"));
    }
    return true;
}

} // namespace qm::documents
