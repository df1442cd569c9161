/*
 * Reads documents into the rich text control and writes them back out. OpenDocument chooses the
 * file and refuses the program's own data files and pictures. loadFile then reads the bytes,
 * splits off a page trailer for qmr and wbk files, and hands the content to loadContent. Finally
 * it sets the name, page measures, caption and first-line indent. SaveDocument writes either the
 * document itself, through a save dialog when needed, or for an autosave the back-up copy through
 * LiveBackups. Back-ups beside a document are offered when they are newer than it. damagedFile_
 * remembers a file read only in part, so that saving over it asks first.
 */
#include "documents/document_files.h"
#include "documents/documents_settings.h"
#include "printing/printing_settings.h"

#include "documents/document_caption.h"
#include "documents/documents_log.h"
#include "documents/page_trailer.h"
#include "platform/dialogs.h"
#include "platform/rich_text/plain_text_io.h"
#include "platform/rich_text/rich_text_control.h"
#include "platform/rich_text/rtf_reader.h"
#include "platform/rich_text/rtf_writer.h"
#include "platform/read_whole_file.h"
#include "platform/safe_file_write.h"
#include "platform/settings_store.h"
#include "printing/page_model.h"
#include "platform/spoken_prompts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsTextItem>
#include <QTextCursor>
#include <QTextDocument>

using qm::platform::DialogAnswer;
using qm::platform::DialogButtons;
using qm::platform::DialogIcon;
using qm::platform::FileRequest;
using qm::platform::MessageRequest;
using qm::platform::ProgressRequest;
using qm::platform::RichTextControl;
using qm::platform::RtfReader;
using qm::platform::RtfReadOptions;
using qm::platform::RtfReadResult;
using qm::platform::RtfWriter;
using qm::platform::SettingsStore;
using qm::platform::SpokenPrompts;
namespace plain_text = qm::platform::plain_text;

using qm::printing::ApplyPageSize;
using qm::printing::kCustomCode;
using qm::printing::pageSizeCode;
using qm::printing::pageSizeEntry;
using qm::printing::pageSizeName;

namespace qm::documents {

namespace {

// There is no check for a dot: "Notes.QMR" gives "qmr", and "ab" gives "ab".
QString lastThree(const QString& name)
{
    return name.right(3).toLower();
}

// The three types a document is saved as.
bool isSavedType(const QString& ending)
{
    return ending == u"qmr" || ending == u"rtf" || ending == u"txt";
}

QString typeName(const QString& ext)
{
    if (ext == u"txt")
        return QStringLiteral("text only");
    if (ext == u"rtf")
        return QStringLiteral("Rich text");
    return QStringLiteral("Quillmate");
}

// A file that holds zero bytes (outside a trailer) is no text and no rich text.
bool looksBinary(const QByteArray& content)
{
    // Callers pass the content after any trailer has been cut off, so trailer bytes never count
    // here.
    return content.contains('\0');
}

} // namespace

// started_ is cut to whole seconds. removeStaleTemporaryFiles uses it to decide which temporary
// files are stale.
DocumentFiles::DocumentFiles(qm::documents::DocumentState& state, qm::printing::PageState& page,
                             RichTextControl& rtb, SettingsStore& settings, SpokenPrompts& prompts,
                             DocumentHost host, DocumentPlaces places)
    : state_(state), page_(page), rtb_(rtb), settings_(settings), prompts_(prompts),
      host_(std::move(host)), places_(std::move(places)),
      started_(QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch()))
{
}

QStringList DocumentFiles::fileTypes()
{
    // SaveDocument maps filter index 0, 1 and 2 to qmr, rtf and txt, and treats index 3 as no
    // format, so this order must stay.
    return {QStringLiteral("Quillmate Files (*.qmr)"), QStringLiteral("Rich Text Files (*.rtf )"),
            QStringLiteral("Text Files (*.txt)"), QStringLiteral("All files (*.*) ")};
}

QString DocumentFiles::backupNameOf(const QString& documentPath)
{
    // The last three characters are replaced whatever they are: "C:/w/Work.qmr" becomes
    // "C:/w/Work.wbk".
    return documentPath.left(documentPath.size() - 3) + QStringLiteral("wbk");
}

QString DocumentFiles::documentNameOfBackup(const QString& backupFile)
{
    // A back-up always maps to a qmr name: "Work.wbk" becomes "Work.qmr".
    return backupFile.left(backupFile.size() - 3) + QStringLiteral("qmr");
}

QString DocumentFiles::tempRecordOf(const QString& documentPath)
{
    // The suffix is added to the full path, ending included: "Work.qmr" gives "Work.qmr
    // TempRec.txt".
    return documentPath + QStringLiteral(" TempRec.txt");
}

QString DocumentFiles::endingOf(const QString& name)
{
    return lastThree(name);
}

DocumentFiles::Kind DocumentFiles::kindOf(const QString& name)
{
    // wbk counts as a document here, so OpenDocument goes on to its openBackup branch. Endings are
    // compared lower-cased.
    static const QStringList documents = {"qmr", "rtf", "wbk", "txt"};
    static const QStringList pictures = {"gif", "bmp", "ico", "jpg", "wmf", "emf"};
    const QString e = endingOf(name);
    if (documents.contains(e))
        return Kind::Document;
    if (pictures.contains(e))
        return Kind::Picture;
    return Kind::Other;
}

void DocumentFiles::removeStaleTemporaryFiles(const QString& folder) const
{
    qm::platform::removeStaleTemporaryFiles(folder, started_);
}

bool DocumentFiles::documentEmpty() const
{
    return rtb_.document()->isEmpty();
}

void DocumentFiles::writeDefaultFolder(const QString& path)
{
    settings_.WriteSetting(settings::DfltDir, QFileInfo(path).absolutePath());
}

QString DocumentFiles::startFolder() const
{
    // The stored folder is used when it exists as a folder. Otherwise the platform's documents
    // folder is used, and if that is empty, the stored text is returned anyway.
    const QString named = settings_.ReadSetting(settings::DfltDir).value_or(QString());
    if (!named.isEmpty() && QFileInfo(named).isDir())
        return named;
    return places_.documents.isEmpty() ? named : places_.documents;
}

bool DocumentFiles::isOwnDataFile(const QString& path) const
{
    // Links and ".." are followed first: only where the file really is counts.
    QFileInfo file(path);
    // A file that does not exist yet, such as a save target, has no canonical path. Its folder is
    // resolved instead and the file name joined onto it. A missing folder counts as not own data.
    QString real = file.canonicalFilePath();
    if (real.isEmpty()) {
        const QString folder = QFileInfo(file.absolutePath()).canonicalFilePath();
        if (folder.isEmpty())
            return false;
        real = folder + u'/' + file.fileName();
    }
    for (const QString& own : places_.ownData) {
        const QString ownReal = QFileInfo(own).canonicalFilePath();
        // The check adds a slash, so an own folder "/data/app" matches "/data/app/x" but not
        // "/data/appx/x".
        if (!ownReal.isEmpty() && (real == ownReal || real.startsWith(ownReal + u'/')))
            return true;
    }
    return false;
}

void DocumentFiles::tellOwnDataFile(bool saving)
{
    if (saving) {
        prompts_.tell(
            QStringLiteral("Quillmate keeps its own files in this folder. Please save your "
                           "work in another folder. OK."),
            QStringLiteral("Quillmate keeps its own files in this folder.\n"
                           "Please save your work in another folder."),
            QStringLiteral("Save your work"));
        return;
    }
    prompts_.tell(QStringLiteral("This file belongs to Quillmate itself. It is not a piece of "
                                 "work, so it cannot be opened. OK."),
                  QStringLiteral("This file belongs to Quillmate itself.\n"
                                 "It is not a piece of work, so it cannot be opened."),
                  QStringLiteral("Open a document"));
}

// Returns Done, Failed with error filled in, or Cancelled. The shown document changes only on
// Done, and warning is written only when it is given and the read gets that far.
DocumentFiles::Load DocumentFiles::loadContent(const QByteArray& content, bool insert,
                                               const QString& name, QString& error,
                                               QString* warning)
{
    // Content with zero bytes is refused before either kind of load.
    if (looksBinary(content)) {
        error = QStringLiteral("This file is not a document that Quillmate can read.");
        return Load::Failed;
    }
    if (insert) {
        // Inserted content goes in at the current cursor of the shown document. Rich text is read
        // as a fragment, without the settings of its last paragraph; anything else is decoded as
        // plain text.
        QTextCursor c = rtb_.textItem()->textCursor();
        if (RtfReader::looksLikeRtf(content)) {
            RtfReadOptions options;
            options.wholeDocument = false;
            options.applyLastParagraph = false;
            const RtfReadResult r = RtfReader::read(content, c, options);
            if (!r.ok) {
                error = r.error;
                return Load::Failed;
            }
            if (warning)
                *warning = r.warning;
            return Load::Done;
        }
        c.insertText(plain_text::decode(content));
        return Load::Done;
    }
    // The new document is read where nothing lays it out, then shown: the layout then runs a
    // piece at a time instead of all at once. A large file is read on a thread of its own
    // while the window shows how far it has got; Escape stops it and keeps the old document.
    qm::platform::DocumentReadResult read;
    // backgroundReadBytes_ decides between a read on this thread and the threaded read with a
    // progress box.
    if (content.size() < backgroundReadBytes_) {
        read = qm::platform::readDetachedDocument(content, rtb_.documentLook());
    } else {
        qCInfo(qm::documents::lcDocuments)
            << "reading" << content.size() << "bytes on a thread of their own";
        qm::platform::BackgroundDocumentRead job(content, rtb_.documentLook());
        ProgressRequest request;
        request.title = QStringLiteral("Open file");
        request.text =
            QStringLiteral("Opening %1 ...\nPress Escape to stop.").arg(QFileInfo(name).fileName());
        request.percentDone = [&job] { return job.percentDone(); };
        request.finished = [&job] { return job.finished(); };
        // A false answer from the progress wait means Escape: the job is cancelled and the old
        // document stays.
        if (!prompts_.dialogs().waitWithProgress(request)) {
            qCInfo(qm::documents::lcDocuments) << "open cancelled";
            job.cancel();
            return Load::Cancelled;
        }
        read = job.take();
    }
    // A read that produced no document is treated as a cancel, and the shown document is kept.
    if (!read.document)
        return Load::Cancelled;
    if (warning)
        *warning = read.read.warning;
    // Only here, after a full read, is the shown document replaced.
    rtb_.adoptDocument(std::move(read.document));
    return Load::Done;
}

// Counts the leading spaces of the last line that holds a letter or digit. For "ab\n   cd." the
// scan stops on "d" at 7, steps back to 6, and finds the line break at 2. It then counts the
// spaces at 3, 4 and 5, giving 3. Empty text gives 0.
int DocumentFiles::countInd1st(const QString& text)
{
    qsizetype i = text.size() - 1;
    while (i >= 0 && !text.at(i).isLetterOrNumber())
        --i;
    --i; // one character more
    // The search for a line break goes back at most 20000 characters from the end.
    const qsizetype limit = std::max<qsizetype>(0, text.size() - 20000);
    qsizetype lineStart = -1;
    for (qsizetype j = i; j >= limit && j >= 0; --j) {
        if (text.at(j) == u'\n') {
            lineStart = j + 1;
            break;
        }
    }
    // With no line break found, count from the second character of the text.
    qsizetype k = lineStart >= 0 ? lineStart : 1;
    int spaces = 0;
    while (k < text.size() && text.at(k) == u' ') {
        ++spaces;
        ++k;
    }
    return spaces;
}

DocumentFiles::OpenResult DocumentFiles::OpenDocument(bool insertMode, const QString& givenName)
{
    QString name = givenName;
    // With no name, the open dialog starts in startFolder. A cancel or an empty path ends the call
    // as Cancelled.
    if (name.isEmpty()) {
        FileRequest request;
        request.title = QStringLiteral("Open a document");
        request.folder = startFolder();
        request.filters = fileTypes();
        const auto chosen = prompts_.dialogs().openFile(request);
        if (!chosen || chosen->path.isEmpty())
            return OpenResult::Cancelled;
        name = chosen->path;
    }
    // The program's own data (the password file, the word lists) is no one's work: opening it
    // and saving over it would undo what it is there for.
    if (isOwnDataFile(name)) {
        tellOwnDataFile(false);
        return OpenResult::Refused;
    }

    // The own-data refusal comes before the type checks, so an own file is never offered under
    // "Wrong File Type".
    const Kind kind = kindOf(name);
    if (kind == Kind::Picture) {
        prompts_.tell(QStringLiteral("Use 'Load a picture' to load this picture. OK."),
                      QStringLiteral("Use 'Load a picture' to load this picture"));
        return OpenResult::Refused;
    }
    if (kind == Kind::Other) {
        MessageRequest q;
        q.text = QStringLiteral("This file may not load correctly.\nDo you want to continue?");
        q.title = QStringLiteral("Wrong File Type");
        q.buttons = DialogButtons::YesNo;
        const DialogAnswer a = prompts_.ask(
            QStringLiteral(
                "This file may not load correctly. Do you want to continue? Yes. Or No."),
            q);
        if (a != DialogAnswer::Yes)
            return OpenResult::Refused;
    }

    // Stale temporary files are cleared only for a whole-document open, and only in that
    // document's folder.
    if (!insertMode)
        removeStaleTemporaryFiles(QFileInfo(name).absolutePath());
    // A wbk opened directly becomes the document with the same base name and the qmr ending.
    if (!insertMode && endingOf(name) == u"wbk")
        return openBackup(name, documentNameOfBackup(name));
    const OpenResult opened = loadFile(insertMode, name, name);
    // offerNewerBackup leads through OfferBackup to openBackup, which calls loadFile directly, so
    // no second back-up offer follows from it.
    if (opened == OpenResult::Opened && !insertMode)
        offerNewerBackup(name);
    return opened;
}

DocumentFiles::OpenResult DocumentFiles::loadFile(bool insertMode, const QString& name,
                                                  const QString& documentName)
{
    QByteArray bytes;
    QString error;
    if (!qm::platform::readWholeFile(name, bytes, &error)) {
        prompts_.tell(QStringLiteral("The file could not be opened. OK."),
                      QStringLiteral("Open file\r") + error);
        return OpenResult::Failed;
    }
    const bool isQmr = endingOf(name) == u"qmr";
    // A back-up carries the trailer when its document was a "qmr" one.
    const bool isBackup = endingOf(name) == u"wbk";
    TrailerPage page;
    bool hasTrailer = false;
    // Only a whole-document load reads the trailer: from any qmr file, or from a back-up whose
    // bytes end with "QMF\r\n".
    if ((isQmr || (isBackup && bytes.endsWith("QMF\r\n"))) && !insertMode) {
        // A measure no page can take reads as the default page's.
        printing::PageState defaultPage;
        printing::ReadPageSettings(defaultPage, settings_);
        TrailerPage defaults;
        printing::copyPageMeasures(defaultPage, defaults);
        if (const auto t = readTrailer(bytes, defaults)) {
            page = *t;
            hasTrailer = true;
        }
    }
    // The trailer is cut from qmr and wbk content even when it was not read, as on insert. Other
    // files go in whole.
    const QByteArray content = isQmr || isBackup ? contentWithoutTrailer(bytes) : bytes;

    // Damaged rich text gives what could be read, and a warning saying what could not.
    QString warning;
    // The damage message comes last, once the content is in place, and only when the read left a
    // warning.
    const auto tellDamage = [&] {
        if (warning.isEmpty())
            return;
        prompts_.tell(QStringLiteral("Part of this file could not be read. OK."),
                      QStringLiteral("Open file\r") + QDir::toNativeSeparators(name) +
                          QStringLiteral("\nPart of this file could not be read:\n") + warning);
    };
    // Inserting marks the document changed but leaves its name, page and undo history alone.
    if (insertMode) {
        if (loadContent(content, true, name, error, &warning) == Load::Failed) {
            prompts_.tell(QStringLiteral("The file could not be opened. OK."),
                          QStringLiteral("Open file\r") + error);
            return OpenResult::Failed;
        }
        state_.Change = true;
        QTextCursor c = rtb_.textItem()->textCursor();
        c.movePosition(QTextCursor::Start);
        rtb_.textItem()->setTextCursor(c);
        tellDamage();
        return OpenResult::Opened;
    }

    switch (loadContent(content, false, name, error, &warning)) {
        case Load::Failed:
            prompts_.tell(QStringLiteral("The file could not be opened. OK."),
                          QStringLiteral("Open file\r") + error);
            return OpenResult::Failed;
        case Load::Cancelled: return OpenResult::Cancelled;
        case Load::Done: break;
    }
    // The undo history is cleared, so undo cannot reach back into the replaced document.
    rtb_.document()->clearUndoRedoStacks();
    if (host_.documentReplaced)
        host_.documentReplaced();

    // documentName, not the file read, becomes the name. For a back-up that is the qmr name, while
    // damagedFile_ records the path actually read.
    state_.Opus = documentName;
    writeDefaultFolder(documentName);
    damagedFile_ = warning.isEmpty() ? QString() : name;

    int code = 0;
    if (hasTrailer) {
        printing::copyPageMeasures(page, page_);
        code = page.code;
        // The trailer has no orientation of its own; a page wider than high was landscape.
        if (pageSizeEntry(code).turns && page.pageW != page.pageH) {
            page_.kpOrientation = page.pageW > page.pageH ? 2 : 1;
            page_.Orientation = static_cast<int>(page_.kpOrientation);
        }
    } else {
        // Without a trailer, only the width and height come from the settings, and code stays 0
        // for pageSizeName.
        page_.pageH = static_cast<int>(settings_.ReadNumber(printing::settings::pageH));
        page_.pageW = static_cast<int>(settings_.ReadNumber(printing::settings::pageW));
    }
    page_.pageSize = pageSizeName(code);
    // A custom size keeps its measures in kCustW and kCustH as well.
    if (code == kCustomCode) {
        page_.kCustW = page_.pageW;
        page_.kCustH = page_.pageH;
    }
    if (host_.pageChanged)
        host_.pageChanged();

    state_.Change = false;
    if (host_.setCaption)
        host_.setCaption(qm::documents::documentCaption(state_.Opus));
    QTextCursor c(rtb_.document());
    c.movePosition(QTextCursor::Start);
    rtb_.textItem()->setTextCursor(c);
    if (host_.focusDocument)
        host_.focusDocument();

    // The first-line indent is measured from the text just loaded.
    state_.Ind1stSet = true;
    state_.Ind1st = countInd1st(rtb_.Text());
    tellDamage();
    return OpenResult::Opened;
}

bool DocumentFiles::NameNewDocument(const QString& name)
{
    // Only the name, caption and Change are set; the content of the document is not touched.
    if (!isSavedType(endingOf(name)) || isOwnDataFile(name))
        return false;
    state_.Opus = name;
    state_.Change = false;
    damagedFile_.clear();
    if (host_.setCaption)
        host_.setCaption(qm::documents::documentCaption(name));
    // A crash may have left a back-up of it before it was ever saved.
    offerNewerBackup(name);
    return true;
}

DocumentFiles::OpenResult DocumentFiles::openBackup(const QString& backupFile,
                                                    const QString& documentName)
{
    const OpenResult opened = loadFile(false, backupFile, documentName);
    if (opened != OpenResult::Opened)
        return opened;
    // The back-up file is now the back-up of the document it became: it stays until the user
    // keeps the content (saves it) or discards it, like any other back-up. An empty one holds
    // nothing to keep.
    state_.Change = true;
    if (documentEmpty())
        QFile::remove(backupFile);
    const QString file = QFileInfo(state_.Opus).fileName();
    prompts_.tell(
        QStringLiteral("The emergency back-up file has been loaded. It has been renamed to ") +
            file +
            QStringLiteral(" If you want to keep this file you should save it NOW - "
                           "with this name or some other name. OK."),
        QStringLiteral("The emergency back-up file has been loaded.\nIt has been renamed to\n") +
            file +
            QStringLiteral("\nIf you want to keep this file you should save it NOW - "
                           "with this name\nor some other name."),
        QStringLiteral("Keep file?"));
    return OpenResult::Opened;
}

DocumentFiles::OpenResult DocumentFiles::OfferBackup(const QString& backupFile,
                                                     const QString& documentName)
{
    const QString name = QFileInfo(backupFile).fileName();
    MessageRequest q;
    q.title = QStringLiteral("Back-up File");
    // Escape only puts the question off: No deletes the back-up, so it takes a real choice.
    q.buttons = DialogButtons::YesNoOrClose;
    q.text = QStringLiteral("Quillmate has found the emergency back-up file.\n") + name +
             QStringLiteral("\nWould you like to view this file?\nTo DELETE the file, click NO");
    const DialogAnswer a = prompts_.ask(
        QStringLiteral("Quillmate has found the emergency back-up file ") + name +
            QStringLiteral(". Would you like to view this file? To DELETE the file, click NO. Yes. "
                           "To keep. No. To delete."),
        q);
    // Only a plain No deletes it: a box closed without an answer (the session ending) keeps it.
    if (a == DialogAnswer::No)
        QFile::remove(backupFile);
    // Every answer but Yes returns Refused; recover then goes on to the next back-up.
    if (a != DialogAnswer::Yes)
        return OpenResult::Refused;
    const OpenResult opened = openBackup(backupFile, documentName);
    // Only a failed read puts the back-up aside. A cancelled large read leaves it where it is.
    if (opened == OpenResult::Failed)
        putAside(backupFile);
    return opened;
}

void DocumentFiles::offerNewerBackup(const QString& documentPath)
{
    // A back-up left beside the document by a crash; one older than the document holds nothing
    // that was not saved after it.
    const QFileInfo backup(backupNameOf(documentPath));
    const QFileInfo document(documentPath);
    // A link in its place was planted, never written by us: what it points at is not offered.
    if (!backup.isFile() || backup.isSymLink() ||
        (document.exists() && backup.lastModified() < document.lastModified()))
        return;
    OfferBackup(backup.filePath(), documentPath);
}

void DocumentFiles::putAside(const QString& backupFile)
{
    // Under a name that is no back-up's, so it is not offered at every start, and not deleted:
    // what it holds may still be rescued by other means.
    QString aside = backupFile + QStringLiteral(".unreadable");
    // The first free name is used: ".unreadable", then ".unreadable2", ".unreadable3" and so on.
    for (int n = 2; QFile::exists(aside); ++n)
        aside = backupFile + QStringLiteral(".unreadable") + QString::number(n);
    const QString name = QFileInfo(backupFile).fileName();
    // When the rename fails, the file stays under its back-up name and the message names only that
    // file.
    if (QFile::rename(backupFile, aside)) {
        const QString asideName = QFileInfo(aside).fileName();
        prompts_.tell(QStringLiteral("The back-up file ") + name +
                          QStringLiteral(" cannot be read. It has been kept as ") + asideName +
                          QStringLiteral(". OK."),
                      QStringLiteral("The back-up file ") + name +
                          QStringLiteral(" cannot be read.\nIt has been kept as\n") + asideName);
    } else {
        prompts_.tell(
            QStringLiteral("The back-up file ") + name + QStringLiteral(" cannot be read. OK."),
            QStringLiteral("The back-up file ") + name + QStringLiteral(" cannot be read."));
    }
}

bool DocumentFiles::replaceDamagedAccepted(const QString& target)
{
    // The question comes only when the target is the file that was read in part and it is still
    // there. Its default answer is No.
    if (target != damagedFile_ || !QFileInfo::exists(target))
        return true;
    const QString file = QFileInfo(target).fileName();
    MessageRequest q;
    q.title = QStringLiteral("Replace file?");
    q.text = file +
             QStringLiteral(" could not be read whole when it was opened.\nSaving replaces it with "
                            "only the part that was read.\nDo you want to replace it?\n"
                            "(No keeps it: use Save As to save your work under another name.)");
    q.buttons = DialogButtons::YesNo;
    q.icon = DialogIcon::Warning;
    q.defaultAnswer = DialogAnswer::No;
    return prompts_.ask(
               file + QStringLiteral(" could not be read whole when it was opened. Saving replaces "
                                     "it with only the part that was read. Do you want to "
                                     "replace it? Yes. Or No."),
               q) == DialogAnswer::Yes;
}

QByteArray DocumentFiles::contentBytes(bool plain) const
{
    // Plain output takes the control's text. Otherwise the whole document is written as RTF.
    if (plain)
        return plain_text::encode(rtb_.Text());
    return RtfWriter::write(*rtb_.document());
}

void DocumentFiles::handOverTempRecord()
{
    // A record from the Untitled document in the same folder moves to the new name only when that
    // name has no record yet. For example, Opus "C:/w/Story.qmr" gives "C:/w/Story.qmr.txt", whose
    // first line is "STORY.QMR".
    const QString record = state_.Opus + QStringLiteral(".txt");
    const QString folder = QFileInfo(state_.Opus).absolutePath();
    const QString old = folder + QStringLiteral("/Untitled.qmr TempRec.txt");
    if (QFile::exists(record) || !QFile::exists(old))
        return;
    QByteArray content;
    if (!qm::platform::readWholeFile(old, content))
        return;
    // The old record goes only once the new one is whole on the disk (never through a link: the
    // user did not name this file).
    QString reason;
    const QByteArray bytes =
        QFileInfo(state_.Opus).fileName().toUpper().toUtf8() + "\r\n" + content + "\r\n";
    if (!qm::platform::writeFileSafely(record, bytes, &reason, {.refuseLink = true})) {
        prompts_.tell(QStringLiteral("The list of mistakes could not be saved. OK."),
                      QStringLiteral("Save file\r") + QDir::toNativeSeparators(record) +
                          QStringLiteral(" could not be written.\n") + reason);
        return;
    }
    QFile::remove(old);
}

QByteArray DocumentFiles::trailerFor(std::optional<int> code) const
{
    // The trailer carries the current page measures. Without a code, buildTrailer gets nullopt.
    return buildTrailer(page_.pageW, page_.pageH, page_.margeL, page_.margeR, page_.margeT,
                        page_.margeB, code);
}

bool DocumentFiles::writeWhole(const QString& path, const QByteArray& bytes)
{
    // The old file is replaced only once the new one is whole on the disk, so a crash or a full
    // disk never leaves half a document, or an empty one.
    QString reason;
    if (qm::platform::writeFileSafely(path, bytes, &reason))
        return true;
    prompts_.tell(QStringLiteral("Your work could not be saved. OK."),
                  QStringLiteral("Save file\r") + QDir::toNativeSeparators(path) +
                      QStringLiteral(" could not be written.\n") + reason);
    return false;
}

std::optional<QString> DocumentFiles::writeBackup(const QByteArray& bytes, bool userAsked)
{
    // inRecovery means the copy was written, but in the recovery folder instead of beside the
    // document.
    const LiveBackups::Written w =
        places_.backups.write(state_.Opus, backupNameOf(state_.Opus), bytes);
    if (w.ok && !w.inRecovery)
        return w.path;
    // Said once a document, and never while the session ends: a box then would wait for no one
    // while the logout kills the program. After that the log says it.
    const bool tell =
        (userAsked || backupTroubleToldFor_ != state_.Opus) && !prompts_.dialogs().sessionEnding();
    // The name is recorded even when nothing was shown, so later automatic failures for it stay in
    // the log.
    backupTroubleToldFor_ = state_.Opus;
    const QString beside = QDir::toNativeSeparators(backupNameOf(state_.Opus));
    if (w.ok) {
        qCWarning(lcDocuments) << "back-up kept in the recovery folder";
        if (tell)
            prompts_.tell(
                QStringLiteral("The back-up copy could not go beside your work, so Quillmate keeps "
                               "it in its own Recovery folder. OK."),
                QStringLiteral("Save file\rThe back-up copy could not be written beside your "
                               "work:\n") +
                    beside + u'\n' + w.besideReason +
                    QStringLiteral("\nQuillmate keeps it in its own Recovery folder instead:\n") +
                    QDir::toNativeSeparators(w.path));
        return w.path;
    }
    qCWarning(lcDocuments) << "back-up not written:" << w.reason;
    if (tell) {
        QString reason = w.reason;
        // The path beside the document is added only when the reason does not already name it.
        if (!reason.contains(beside))
            reason = beside + u'\n' + reason;
        prompts_.tell(
            QStringLiteral("The back-up copy could not be written. Your work is still open. OK."),
            QStringLiteral("Save file\rThe back-up copy was not written:\n") + reason +
                QStringLiteral("\nYour work is still open; save it to keep it."));
    }
    return std::nullopt;
}

void DocumentFiles::removeBackups()
{
    if (state_.Opus.isEmpty())
        return;
    QFile::remove(backupNameOf(state_.Opus));
    places_.backups.removeRecoveryCopyOf(state_.Opus);
}

// Writes the current content as the back-up copy, reads that copy back and shows it as the
// document, so the text goes once through RTF. The changed flag is kept and the cursor goes to the
// end.
bool DocumentFiles::ReloadFromBackup()
{
    if (state_.Opus.isEmpty())
        return false;
    QByteArray bytes = contentBytes(false);
    // The trailer added for a qmr document is cut off again on reading back, so the page measures
    // are not reloaded from it.
    if (lastThree(state_.Opus) == u"qmr") {
        const auto code = pageSizeCode(page_.pageSize);
        bytes += trailerFor(code);
    }
    const std::optional<QString> written = writeBackup(bytes, true);
    if (!written)
        return false;
    const QString& path = *written;
    QByteArray back;
    QString error;
    const bool wasChanged = state_.Change;
    if (!qm::platform::readWholeFile(path, back, &error)) {
        prompts_.tell(QStringLiteral("The back-up copy could not be read. OK."),
                      QStringLiteral("Open file\r") + error);
        return false;
    }
    switch (loadContent(contentWithoutTrailer(back), false, path, error)) {
        case Load::Failed:
            prompts_.tell(QStringLiteral("The back-up copy could not be read. OK."),
                          QStringLiteral("Open file\r") + error);
            return false;
        case Load::Cancelled: // the document shown is still the one written
            return false;
        case Load::Done: break;
    }
    state_.Change = wasChanged;
    if (host_.documentReplaced)
        host_.documentReplaced();
    QTextCursor c(rtb_.document());
    c.movePosition(QTextCursor::End);
    rtb_.textItem()->setTextCursor(c);
    return true;
}

DocumentFiles::SaveResult DocumentFiles::SaveDocument(bool autoSave, bool saveAs)
{
    // The page size is applied even when nothing is saved after it.
    ApplyPageSize(page_);
    if (!saveAs && !state_.Change)
        return SaveResult::NothingToSave;

    // Index keeps the size code as text. A page size without a code leaves the earlier Index, and
    // an empty Index gives no code.
    const std::optional<int> sizeCode = pageSizeCode(page_.pageSize);
    if (sizeCode)
        state_.Index = QString::number(*sizeCode);
    std::optional<int> trailerCode;
    if (!state_.Index.isEmpty())
        trailerCode = state_.Index.toInt();
    const QByteArray trailer = trailerFor(trailerCode);

    // The name the document is saved under; it becomes the document's name once written.
    QString target = state_.Opus;
    QString chosenType;
    // An autosave never shows a dialog. Save As, or a document still named Untitled.qmr, does.
    if (!autoSave && (saveAs || state_.Opus.endsWith(QStringLiteral("Untitled.qmr")))) {
        // The type the document has now: text only loses the formatting of any other.
        QString ext = lastThree(state_.Opus);
        if (!isSavedType(ext))
            ext = QStringLiteral("qmr");
        const auto textOnlyAccepted = [this] {
            MessageRequest q;
            q.text = QStringLiteral(
                "Text only means that all formatting will be lost.\nDo you wish to continue?");
            q.buttons = DialogButtons::YesNo;
            return prompts_.ask(QStringLiteral("Text only means that all formatting will be lost. "
                                               "Do you wish to continue? Yes. Or no."),
                                q) == DialogAnswer::Yes;
        };
        QString chosenName;
        // The dialog comes back after an own-data refusal, a choice without a format, or a refused
        // replace.
        for (;;) {
            FileRequest request;
            request.title = QStringLiteral("Save your work");
            request.folder = startFolder();
            // The name with the ending of its type, never a bare "Untitled.".
            request.fileName = QFileInfo(state_.Opus).completeBaseName() + u'.' + ext;
            request.filters = fileTypes();
            request.selectedFilter = ext == u"rtf" ? 1 : (ext == u"txt" ? 2 : 0);
            const auto chosen = prompts_.dialogs().saveFile(request);
            if (!chosen || chosen->path.isEmpty())
                return SaveResult::Cancelled;
            chosenName = chosen->path;
            if (isOwnDataFile(chosenName)) {
                tellOwnDataFile(true);
                continue;
            }
            writeDefaultFolder(chosenName);
            // The fourth type (all files), or one not in the list, names no format.
            if (chosen->filterIndex < 0 || chosen->filterIndex > 2) {
                prompts_.tell(
                    QStringLiteral("Please choose a format to save in. Quillmate. Rich text "
                                   "file. Or text only. OK."),
                    QStringLiteral(
                        "Please choose a format to save in.  (*.qmr) (*.rtf) or (*.txt)"));
                continue;
            }
            chosenType = chosen->filterIndex == 1   ? QStringLiteral("rtf")
                         : chosen->filterIndex == 2 ? QStringLiteral("txt")
                                                    : QStringLiteral("qmr");
            // Moving to text only from another type needs a Yes, and No stops the save as
            // Declined.
            if (chosenType == u"txt" && ext != u"txt" && !textOnlyAccepted())
                return SaveResult::Declined;
            // The ending typed with the name, when it is one of the three types.
            const QString typed = QFileInfo(chosenName).suffix().toLower();
            // "Letter" saved as rtf becomes "Letter.rtf", and so does "Letter.".
            if (!isSavedType(typed)) {
                // A name without such an ending takes the type chosen in the list.
                if (chosenName.endsWith(u'.'))
                    chosenName.chop(1);
                chosenName += u'.' + chosenType;
            } else if (typed != chosenType) {
                const QString filePart = QFileInfo(chosenName).completeBaseName();
                MessageRequest q;
                q.title = QStringLiteral("Extension Twicelict");
                q.buttons = DialogButtons::YesNo;
                q.text = QStringLiteral("You chose the \n'") + chosenType.toUpper() +
                         QStringLiteral("' file type\nbut your chosen Filename has a \n'") +
                         typed.toUpper() +
                         QStringLiteral("' extension. Do you really want to \nsave it as ") +
                         filePart + u'.' + chosenType;
                const QString spoken =
                    QStringLiteral("You chose the '") + typeName(chosenType) +
                    QStringLiteral("' file type but your chosen Filename has a ") +
                    typeName(typed) +
                    QStringLiteral("' extension. Do you really want to save it as ") + filePart +
                    u'.' + typeName(chosenType) + QStringLiteral(" file? Yes. Or No.");
                if (prompts_.ask(spoken, q) == DialogAnswer::Yes) {
                    // The chosen type takes the place of the typed ending.
                    chosenName = chosenName.left(chosenName.size() - typed.size()) + chosenType;
                } else {
                    chosenType = typed;
                    if (chosenType == u"txt" && ext != u"txt" && !textOnlyAccepted())
                        return SaveResult::Declined;
                }
            }
            // The dialog asked nothing about replacing a file: ask for the name that is written.
            if (QFileInfo::exists(chosenName)) {
                const QString file = QFileInfo(chosenName).fileName();
                MessageRequest q;
                q.title = QStringLiteral("Replace file?");
                q.text = file + QStringLiteral(" already exists.\nDo you want to replace it?");
                q.buttons = DialogButtons::YesNo;
                q.icon = DialogIcon::Warning;
                q.defaultAnswer = DialogAnswer::No;
                if (prompts_.ask(file +
                                     QStringLiteral(
                                         " already exists. Do you want to replace it? Yes. Or No."),
                                 q) != DialogAnswer::Yes)
                    continue;
            }
            break;
        }
        target = chosenName;
    }

    const QString path = target;
    // Text only when chosen so; otherwise a file that is there keeps its own format (plain text
    // stays plain), and one that is missing or empty takes the format its ending names.
    bool plain = chosenType == u"txt";
    if (!plain) {
        QByteArray start;
        QFile existing(path);
        if (existing.open(QIODevice::ReadOnly))
            start = existing.read(5);
        if (!start.isEmpty())
            plain = !start.startsWith("{\\rtf");
        else if (chosenType.isEmpty())
            plain = lastThree(path) == u"txt";
    }
    // An autosave never asks about a damaged file, since it writes only the back-up.
    if (!autoSave && !replaceDamagedAccepted(target))
        return SaveResult::Declined;

    QByteArray bytes = contentBytes(plain);
    // The trailer is added whenever the target ends in qmr. An autosave targets Opus, so the
    // back-up of a qmr document carries the trailer that loadFile looks for.
    if (lastThree(target) == u"qmr")
        bytes += trailer;

    if (autoSave) {
        // An autosave leaves Opus and Change as they were, so the document still counts as
        // unsaved.
        if (!writeBackup(bytes, false))
            return SaveResult::Failed;
        return SaveResult::Saved;
    }
    if (!writeWhole(path, bytes))
        return SaveResult::Failed;
    if (path == damagedFile_)
        damagedFile_.clear();

    // Under a new name, the old name's back-ups are removed before Opus changes, since
    // removeBackups works from Opus.
    if (target != state_.Opus) {
        // The content is kept under its new name: the old name's back-up is no longer needed.
        removeBackups();
        state_.Opus = target;
    }

    // The record moves only after Opus holds the new name, because its name is built from Opus.
    handOverTempRecord();
    if (host_.showSavedBadge)
        host_.showSavedBadge();
    state_.Change = false;
    if (host_.setCaption)
        host_.setCaption(qm::documents::documentCaption(state_.Opus));
    return SaveResult::Saved;
}

} // namespace qm::documents
