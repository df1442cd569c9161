/*
 * Maps controls to help pages and reads and searches the help folder's HTML files. controlPages is
 * one static table from object name to page file name, read by helpPageFor and controlsWithPages.
 * pageTitle and pageText both read through readAll, and searchPages combines them to list the
 * pages that hold every search word. resolveLink resolves a link against its page and keeps only
 * targets that are local files.
 */
#include "help/help_book.h"

#include "help/help_log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QTextDocumentFragment>

#include <algorithm>

namespace qm::help {

namespace pages {
// Only builds the path; whether the file exists is not checked.
QString fullHelpIndex(const QString& programFolder)
{
    return programFolder + QStringLiteral("/Help/index.html");
}
QString tradHelpIndex(const QString& programFolder)
{
    return programFolder + QStringLiteral("/Help/trad/index.html");
}
} // namespace pages

namespace {

// The toolbar's buttons and boxes, the edit panel's buttons and the teacher's rows.
const QHash<QString, QString>& controlPages()
{
    // Built once, on the first call. Several controls share one page, and the values are bare file
    // names, relative to the help folder.
    static const QHash<QString, QString> table{
        {QStringLiteral("cmdOpen"), QStringLiteral("open.html")},
        {QStringLiteral("cmdSave"), QStringLiteral("save.html")},
        {QStringLiteral("cmdPrint"), QStringLiteral("print.html")},
        {QStringLiteral("cmdEdit"), QStringLiteral("edit-panel.html")},
        {QStringLiteral("cmdNew"), QStringLiteral("new.html")},
        {QStringLiteral("cmdLeft"), QStringLiteral("line-up.html")},
        {QStringLiteral("cmdCentre"), QStringLiteral("line-up.html")},
        {QStringLiteral("cmdRight"), QStringLiteral("line-up.html")},
        {QStringLiteral("cmdBold"), QStringLiteral("letters.html")},
        {QStringLiteral("cmdUnderline"), QStringLiteral("letters.html")},
        {QStringLiteral("cmdStrike"), QStringLiteral("letters.html")},
        {QStringLiteral("cmdItalic"), QStringLiteral("letters.html")},
        {QStringLiteral("cmdSuper"), QStringLiteral("letters.html")},
        {QStringLiteral("cmdSub"), QStringLiteral("letters.html")},
        {QStringLiteral("cmdColour"), QStringLiteral("colour.html")},
        {QStringLiteral("Combo1"), QStringLiteral("fonts.html")},
        {QStringLiteral("Combo2"), QStringLiteral("fonts.html")},
        {QStringLiteral("cmdPicture"), QStringLiteral("picture.html")},
        {QStringLiteral("cmdWholePage"), QStringLiteral("whole-page.html")},
        {QStringLiteral("cmdFind"), QStringLiteral("find.html")},
        {QStringLiteral("cmdUndo"), QStringLiteral("undo.html")},
        {QStringLiteral("cmdCut"), QStringLiteral("clipboard.html")},
        {QStringLiteral("cmdCopy"), QStringLiteral("clipboard.html")},
        {QStringLiteral("cmdPaste"), QStringLiteral("clipboard.html")},
        {QStringLiteral("cmdHelp"), QStringLiteral("help-menu.html")},
        {QStringLiteral("cmdMore"), QStringLiteral("index.html")},
        // The edit panel.
        {QStringLiteral("cmdEdSaveAs"), QStringLiteral("save.html")},
        {QStringLiteral("cmdAutoBack"), QStringLiteral("backup.html")},
        {QStringLiteral("cmdEdCheck"), QStringLiteral("full-help.html")},
        {QStringLiteral("cmdEdSelAll"), QStringLiteral("clipboard.html")},
        {QStringLiteral("cmdEdFnt"), QStringLiteral("fonts.html")},
        {QStringLiteral("cmdPgCol"), QStringLiteral("colour.html")},
        {QStringLiteral("cmdEdPge"), QStringLiteral("page-setup.html")},
        {QStringLiteral("cmdEdCase"), QStringLiteral("case.html")},
        {QStringLiteral("cmdEdInd"), QStringLiteral("spacing.html")},
        {QStringLiteral("cmdEdInsert"), QStringLiteral("open.html")},
        {QStringLiteral("cmdEdBul"), QStringLiteral("spacing.html")},
        {QStringLiteral("cmdEdPrint"), QStringLiteral("print.html")},
        {QStringLiteral("cmdEdPdf"), QStringLiteral("print.html")},
        {QStringLiteral("cmdEdSP"), QStringLiteral("check-all.html")},
        {QStringLiteral("cmdEdClose"), QStringLiteral("edit-panel.html")},
        {QStringLiteral("Command1"), QStringLiteral("edit-panel.html")},
        {QStringLiteral("cmdSpeak"), QStringLiteral("listen.html")},
        {QStringLiteral("labEdAll"), QStringLiteral("full-help.html")},
        {QStringLiteral("cmdEdDepth"), QStringLiteral("deep-search.html")},
        {QStringLiteral("labTypDel"), QStringLiteral("teacher.html")},
        {QStringLiteral("labAddClear"), QStringLiteral("blue-words.html")},
        {QStringLiteral("labAddType"), QStringLiteral("retype.html")},
        // The teacher's rows and the password.
        {QStringLiteral("cmdEdAd"), QStringLiteral("teacher.html")},
        {QStringLiteral("cmdAd1"), QStringLiteral("teacher.html")},
        {QStringLiteral("cmdAd2"), QStringLiteral("teacher.html")},
        {QStringLiteral("LabAddDep"), QStringLiteral("teacher.html")},
        {QStringLiteral("labAddOwnD"), QStringLiteral("teacher.html")},
        {QStringLiteral("labBestGuess"), QStringLiteral("teacher.html")},
        {QStringLiteral("labHomHints"), QStringLiteral("teacher.html")},
        {QStringLiteral("labAdult"), QStringLiteral("teacher.html")},
        {QStringLiteral("cmdColSys"), QStringLiteral("teacher.html")},
        {QStringLiteral("fraPass"), QStringLiteral("teacher.html")},
        // The panels over the page.
        {QStringLiteral("fraListn"), QStringLiteral("listen.html")},
        {QStringLiteral("fraWarn"), QStringLiteral("suggestions.html")},
        {QStringLiteral("fraWtNw"), QStringLiteral("what-now.html")},
        {QStringLiteral("fraType"), QStringLiteral("retype.html")},
        {QStringLiteral("fraHomophones"), QStringLiteral("sound-alike.html")},
        {QStringLiteral("picFind"), QStringLiteral("find.html")},
        {QStringLiteral("picCase"), QStringLiteral("case.html")},
        {QStringLiteral("fra1stLn"), QStringLiteral("spacing.html")},
        {QStringLiteral("fraFont"), QStringLiteral("fonts.html")},
        {QStringLiteral("picPSet"), QStringLiteral("page-setup.html")},
        {QStringLiteral("fraHelp"), QStringLiteral("help-menu.html")},
    };
    return table;
}

QString readAll(const QString& file)
{
    QFile f(file);
    // A missing or unreadable file gives an empty string. pageTitle then falls back to the file
    // name, and pageText to empty text.
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    // The bytes are always decoded as UTF-8, whatever encoding the page itself declares.
    return QString::fromUtf8(f.readAll());
}

} // namespace

QString helpPageFor(const QString& objectName)
{
    // A name not in the table gives an empty string.
    return controlPages().value(objectName);
}

QStringList controlsWithPages()
{
    // The keys are sorted because QHash returns them in no fixed order.
    QStringList names = controlPages().keys();
    names.sort();
    return names;
}

QString pageTitle(const QString& file)
{
    // The match is non-greedy, ignores case, spans lines and takes the first title element. A
    // title of "\n Saving  work \n" gives "Saving work". With no title, or a blank one, a file
    // such as page-setup.html gives "page-setup".
    static const QRegularExpression title(QStringLiteral("<title>(.*?)</title>"),
                                          QRegularExpression::CaseInsensitiveOption |
                                              QRegularExpression::DotMatchesEverythingOption);
    const auto m = title.match(readAll(file));
    const QString text = m.hasMatch() ? m.captured(1).simplified() : QString();
    return text.isEmpty() ? QFileInfo(file).completeBaseName() : text;
}

QString pageText(const QString& file)
{
    // Converting to plain text drops the tags and attributes, so search words match only visible
    // text.
    return QTextDocumentFragment::fromHtml(readAll(file)).toPlainText();
}

std::vector<FoundPage> searchPages(const QString& folder, const QString& words)
{
    std::vector<FoundPage> found;
    // The words are split on any whitespace. No words at all gives no results, not every page.
    const QStringList wanted = words.simplified().split(u' ', Qt::SkipEmptyParts);
    if (wanted.isEmpty())
        return found;
    const QDir dir(folder);
    // entryList is not recursive, so only the *.html files directly in folder are searched, not
    // those in its subfolders.
    for (const QString& name : dir.entryList({QStringLiteral("*.html")}, QDir::Files)) {
        const QString file = dir.filePath(name);
        const QString text = pageText(file);
        // Each word is a case-insensitive substring match, anywhere and in any order. "save file"
        // matches a page that holds "Saving" and "files".
        const bool all = std::all_of(wanted.begin(), wanted.end(), [&text](const QString& w) {
            return text.contains(w, Qt::CaseInsensitive);
        });
        if (all)
            found.push_back({file, pageTitle(file)});
    }
    // Results are ordered by title using the locale's collation. std::sort is not stable, so pages
    // with equal titles can come in any order.
    std::sort(found.begin(), found.end(), [](const FoundPage& a, const FoundPage& b) {
        return a.title.localeAwareCompare(b.title) < 0;
    });
    qCDebug(lcHelp) << "search found" << found.size() << "pages";
    return found;
}

QUrl resolveLink(const QUrl& page, const QUrl& link)
{
    // A relative link such as save.html resolves to the file beside the page, and the link's
    // fragment is kept. A link with any other scheme, or a page that is not a local file, gives an
    // empty QUrl.
    const QUrl target = page.resolved(link);
    if (!target.isLocalFile())
        return QUrl();
    return target;
}

} // namespace qm::help
