// Opening and saving a 200-page rich-text document through the document control.
// Run: bench_rich_text (offscreen; no display needed).

#include "platform/rich_text/rich_text_control.h"
#include "platform/rich_text/rich_text_format.h"
#include "platform/rich_text/rtf_reader.h"
#include "platform/rich_text/rtf_writer.h"

#include <benchmark/benchmark.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

#include <cstdlib>

using qm::platform::RichTextControl;
using qm::platform::RtfReader;
using qm::platform::RtfWriter;
namespace rich_text = qm::platform::rich_text;

namespace {

// About 200 A4 pages at 12 points: 200 x 45 lines of some 12 words, with the formats the
// editor makes (headings, marking colours, bold and italic words, bullets, a picture a page).
QByteArray twoHundredPages()
{
    // The document is built in memory and written out through RtfWriter. Each of the 200 pages has
    // a heading, 10 paragraphs, three bullet blocks and one picture block: 15 blocks a page, 3,000
    // in all.
    QTextDocument doc;
    QTextDocument* d = &doc;
    d->setDefaultFont(QFont(QStringLiteral("Liberation Sans"), 12));
    QImage img(64, 48, QImage::Format_RGB32);
    img.fill(QColor(30, 120, 200));
    // Registered under the same name the image format uses, so the writer can find its pixels.
    d->addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("bench:pic")), img);
    QTextCursor c(d);
    QTextCharFormat base;
    base.setFontFamilies({QStringLiteral("Liberation Sans")});
    base.setFontPointSize(12);
    const QStringList words = QStringLiteral(
        "the quick brown fox jumps over a lazy dog while writers spell words their own way").split(u' ');
    const QColor marks[] = {QColor(128, 0, 0), QColor(0, 128, 0), QColor(0, 0, 128), QColor(0, 0, 255)};
    int w = 0;
    for (int page = 0; page < 200; ++page) {
        QTextBlockFormat centred;
        centred.setAlignment(Qt::AlignHCenter);
        c.insertBlock(centred);
        QTextCharFormat heading = base;
        heading.setFontPointSize(20);
        heading.setFontWeight(QFont::Bold);
        c.insertText(QStringLiteral("Page %1").arg(page + 1), heading);
        for (int para = 0; para < 10; ++para) {
            QTextBlockFormat bf;
            // Paragraphs 0, 3, 6 and 9 of each page get the first indent value 567; the others get
            // none.
            rich_text::setIndents(bf, {para % 3 == 0 ? 567 : 0, 0, 0}, false, 0);
            c.insertBlock(bf);
            for (int i = 0; i < 60; ++i) {
                QTextCharFormat f = base;
                if (i % 11 == 3)
                    f.setFontWeight(QFont::Bold);
                if (i % 13 == 5)
                    f.setFontItalic(true);
                if (i % 17 == 7) {
                    // (i / 17) % 4 gives colours 0, 1, 2 and 3 for words 7, 24, 41 and 58, so each
                    // paragraph uses all four marks in order.
                    f.setForeground(marks[(i / 17) % 4]);
                    f.setFontUnderline(true);
                }
                c.insertText(words[w++ % words.size()] + u' ', f);
            }
        }
        for (int b = 0; b < 3; ++b) {
            c.insertBlock();
            // The trailing "café" puts a non-ASCII character into every bullet line of the written
            // RTF.
            c.insertText(QStringLiteral("bullet point %1 ").arg(b) + QString::fromUtf8("café"), base);
            rich_text::setBullet(d, c.block(), true, 284);
        }
        // An explicit default block format, instead of the bullet block's format that
        // insertBlock() would copy, starts the picture's block plain.
        c.insertBlock(QTextBlockFormat());
        QTextImageFormat pic;
        // The picture's character format also carries the base font family and size.
        pic.merge(base);
        pic.setObjectType(QTextFormat::ImageObject);
        pic.setName(QStringLiteral("bench:pic"));
        pic.setWidth(64);
        pic.setHeight(48);
        c.insertImage(pic);
    }
    return RtfWriter::write(doc);
}

const QByteArray& document()
{
    // Built on the first call and shared by all four benchmarks, so the document is generated only
    // once.
    static const QByteArray doc = twoHundredPages();
    return doc;
}

void BM_Open200Pages(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("doc.rtf"));
    {
        QFile f(path);
        // The open result is not checked.
        f.open(QIODevice::WriteOnly);
        f.write(document());
    }
    RichTextControl rtb;
    // A fixed wrap width makes the line count depend only on the text.
    rtb.setWrapWidthTwips(9638);
    int pages = 0;
    for (auto _ : state) {
        rtb.LoadFile(path);
        // Opening includes laying the text out.
        benchmark::DoNotOptimize(rtb.document()->documentLayout()->documentSize());
        // Integer division by 45; for example 9,020 lines gives 200.
        pages = rtb.LineCount() / 45;
    }
    state.counters["bytes"] = static_cast<double>(document().size());
    state.counters["lines"] = rtb.LineCount();
    state.counters["pages_of_45_lines"] = pages;
}
BENCHMARK(BM_Open200Pages)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Save200Pages(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("doc.rtf"));
    RichTextControl rtb;
    rtb.setWrapWidthTwips(9638);
    // Loaded once before timing, so only saving is measured; each iteration overwrites the same
    // file.
    rtb.SetTextRTF(document());
    for (auto _ : state)
        benchmark::DoNotOptimize(rtb.SaveFile(path, RichTextControl::FileKind::Rich));
}
BENCHMARK(BM_Save200Pages)->Unit(benchmark::kMillisecond)->Iterations(5);

// The parts: reading into a bare document (no layout) and writing it out.
void BM_ReadRtf200Pages(benchmark::State& state)
{
    for (auto _ : state) {
        // A fresh document each iteration, so every read starts from empty, with no undo history
        // kept.
        QTextDocument doc;
        doc.setUndoRedoEnabled(false);
        QTextCursor c(&doc);
        benchmark::DoNotOptimize(RtfReader::read(document(), c).ok);
    }
}
BENCHMARK(BM_ReadRtf200Pages)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_WriteRtf200Pages(benchmark::State& state)
{
    QTextDocument doc;
    QTextCursor c(&doc);
    // Read once and untimed; only writing is measured.
    RtfReader::read(document(), c);
    for (auto _ : state)
        benchmark::DoNotOptimize(RtfWriter::write(doc).size());
}
BENCHMARK(BM_WriteRtf200Pages)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
