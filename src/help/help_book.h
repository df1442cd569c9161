#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <vector>

namespace qm::help {

// The help pages in the program folder's Help/: the full help (Help/index.html, for weak
// readers) and the shorter reference for adults (Help/trad/index.html). Each page is one
// HTML file; links between pages are relative.
namespace pages {
QString fullHelpIndex(const QString& programFolder);
QString tradHelpIndex(const QString& programFolder);
} // namespace pages

// The page of the full help that explains a control of the window (its object name), or an
// empty text when it has none of its own.
QString helpPageFor(const QString& objectName);

// Every control that has a page of its own, by object name.
QStringList controlsWithPages();

struct FoundPage {
    QString file; // full path
    QString title;
};

// The pages in folder (not its subfolders) whose text holds every word of words, without regard
// to case, in the order of their titles. No words: nothing.
std::vector<FoundPage> searchPages(const QString& folder, const QString& words);

// A page's title (its <title>), or its file name when it has none.
QString pageTitle(const QString& file);

// A page's text as it is shown, without its tags.
QString pageText(const QString& file);

// Where a link on a page leads: a page or picture file next to it, or nothing for a link that
// leaves the help (another site, an e-mail address).
QUrl resolveLink(const QUrl& page, const QUrl& link);

} // namespace qm::help
