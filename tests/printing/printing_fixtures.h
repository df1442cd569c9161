#pragma once

// Documents and pages for the printing tests, and poppler's view of a PDF.
#include "printing/page_state.h"

#include <QFont>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTextCursor>
#include <QTextDocument>

#include <memory>

namespace qmtest {

// A page in twips as the page-setup panel leaves it.
inline qm::printing::PageState pageOf(const char* size, int w, int h, int l = 567, int r = 567,
                                      int t = 1134, int b = 1134)
{
    qm::printing::PageState p;
    p.mW = p.mH = 1440.0 / 25.4;
    p.pageSize = QString::fromLatin1(size);
    p.pageW = w;
    p.pageH = h;
    p.margeL = l;
    p.margeR = r;
    p.margeT = t;
    p.margeB = b;
    p.Orientation = w > h ? 2 : 1;
    p.kpOrientation = p.Orientation;
    p.kCustW = w;
    p.kCustH = h;
    return p;
}

inline qm::printing::PageState a4()
{
    return pageOf("A4", 11906, 16838);
}

// Paragraphs "Line 1 of the known text ...", each with words no other paragraph begins with.
inline std::unique_ptr<QTextDocument> knownDocument(int paragraphs)
{
    auto doc = std::make_unique<QTextDocument>();
    doc->setDefaultFont(QFont(QStringLiteral("Arial"), 12));
    QTextCursor c(doc.get());
    for (int i = 1; i <= paragraphs; ++i) {
        if (i > 1)
            c.insertBlock();
        c.insertText(QStringLiteral("Line%1 starts here and goes on with plain words to fill the "
                                    "page across its width.")
                         .arg(i));
    }
    return doc;
}

// What poppler says of a PDF.
inline QString run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

inline int pdfPages(const QString& pdf)
{
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                       .match(run(QStringLiteral("pdfinfo"), {pdf}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The first page's size in points.
inline QSizeF pdfPageSize(const QString& pdf)
{
    const auto m = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts"))
                       .match(run(QStringLiteral("pdfinfo"), {pdf}));
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

// The first n words of page `page` of a PDF.
inline QStringList pdfFirstWords(const QString& pdf, int page, int n)
{
    const QString text = run(QStringLiteral("pdftotext"),
                             {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                              QString::number(page), pdf, QStringLiteral("-")});
    return text.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts).mid(0, n);
}

inline QStringList firstWords(const QString& text, int n)
{
    return text.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts).mid(0, n);
}

} // namespace qmtest
