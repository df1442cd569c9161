/*
 * Shows a document page by page as it will print. open paginates the document against an in-memory
 * PDF writer set to the page settings, fills the page list and the word count, covers the parent
 * and shows page 1. showPage keeps current_ and the list row in step, and drawPage renders the
 * page into an image scaled to the parent's height. Page Up and Page Down on the picture turn
 * pages, and closePreview releases the pagination and tells the host.
 */
#include "printing/print_preview.h"

#include "printing/paginator.h"

#include "platform/rich_text/rich_text_control.h"
#include "platform/speaker.h"
#include "platform/spoken_prompts.h"

#include <QBuffer>
#include <QGridLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPdfWriter>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTextDocument>

#include <algorithm>
#include <utility>

namespace qm::printing {

namespace {

int countWords(const QString& text)
{
    // Counts runs of word characters and apostrophes: "don't stop-now" counts 3, because the
    // hyphen splits it.
    static const QRegularExpression word(QStringLiteral("[\\w']+"));
    int n = 0;
    for (auto it = word.globalMatch(text); it.hasNext(); it.next())
        ++n;
    return n;
}

// Twips per screen pixel down.
double twipsPerPixel(const QWidget& w)
{
    // Uses 96 dpi when the widget reports none, so 1440 / 96 gives 15 twips a pixel.
    const double dpi = w.logicalDpiY() > 0 ? w.logicalDpiY() : 96;
    return 1440.0 / dpi;
}

} // namespace

PrintPreview::PrintPreview(platform::RichTextControl& rtb, PageState& page,
                           platform::SpokenPrompts& prompts, PreviewHost host, QWidget* parent)
    : QFrame(parent), rtb_(rtb), page_(page), prompts_(prompts), host_(std::move(host))
{
    setObjectName(QStringLiteral("frmPP"));
    setAutoFillBackground(true);
    auto* grid = new QGridLayout(this);
    cmdPre_ = new QPushButton(QStringLiteral("Close preview"), this);
    cmdPre_->setObjectName(QStringLiteral("cmdPre"));
    labWCount_ = new QLabel(this);
    labWCount_->setObjectName(QStringLiteral("labWCount"));
    labWCount_->setWordWrap(true);
    lstPages_ = new QListWidget(this);
    lstPages_->setObjectName(QStringLiteral("lstPages"));
    lstPages_->setMaximumWidth(160);
    PIC2_ = new QLabel(this);
    PIC2_->setObjectName(QStringLiteral("PIC2"));
    PIC2_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    PIC2_->setFocusPolicy(Qt::StrongFocus);
    // Keys pressed on the picture go through eventFilter.
    PIC2_->installEventFilter(this);
    grid->addWidget(cmdPre_, 0, 0);
    grid->addWidget(labWCount_, 1, 0);
    grid->addWidget(lstPages_, 2, 0);
    grid->addWidget(PIC2_, 0, 1, 3, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(2, 1);
    connect(cmdPre_, &QPushButton::clicked, this, &PrintPreview::closePreview);
    connect(lstPages_, &QListWidget::currentRowChanged, this, [this](int row) {
        // showPage sets current_ before moving the row, so the row change it causes is ignored
        // here; row -1 after the list is cleared is ignored too.
        if (row >= 0 && row + 1 != current_)
            showPage(row + 1);
    });
    hide();
}

PrintPreview::~PrintPreview() = default;

double PrintPreview::scaleFor(double windowHeight, double pageHeight)
{
    // 500 twips of the window are kept free and a page is never enlarged: a window of 12000 twips
    // and a page of 15840 give 11500 / 15840, about 0.73, and never less than 0.05.
    if (pageHeight <= 0 || windowHeight - 500 >= pageHeight)
        return 1;
    return std::max(0.05, (windowHeight - 500) / pageHeight);
}

bool PrintPreview::open()
{
    // A preview already open is dropped, so the new one is paginated from the text as it is now.
    closePreview();
    if (rtb_.textView().size() == 0) {
        prompts_.tell(QStringLiteral("Nothing to preview. OK."),
                      QStringLiteral("Nothing to preview"));
        return false;
    }
    prompts_.speaker().StopSpeech();
    sink_ = std::make_unique<QBuffer>();
    // The buffer, the writer and the pagination are kept as members for as long as the preview is
    // open.
    device_ = std::make_unique<QPdfWriter>(sink_.get());
    setDevicePage(*device_, page_);
    pages_ = PaginateForPrinter(*rtb_.document(), page_, *device_);
    labWCount_->setText(QStringLiteral("This text has %1 words.").arg(countWords(rtb_.Text())));
    lstPages_->clear();
    for (int i = 1; i <= pages_->pageCount(); ++i)
        lstPages_->addItem(QStringLiteral("Page %1").arg(i));
    if (QWidget* p = parentWidget())
        setGeometry(p->rect());
    if (host_.opened)
        host_.opened(true);
    show();
    raise();
    current_ = 0;
    showPage(1);
    PIC2_->setFocus();
    return true;
}

void PrintPreview::closePreview()
{
    // Returns early when already closed, so host.opened(false) is told once per opening.
    if (!pages_)
        return;
    hide();
    lstPages_->clear();
    PIC2_->clear();
    // The pagination goes before the writer, and the writer before the buffer it writes into.
    pages_.reset();
    device_.reset();
    sink_.reset();
    current_ = 0;
    if (host_.opened)
        host_.opened(false);
    if (host_.focusDocument)
        host_.focusDocument();
}

int PrintPreview::pageCount() const
{
    return pages_ ? pages_->pageCount() : 0;
}

QString PrintPreview::pageText(int page) const
{
    return pages_ ? pages_->pageText(page) : QString();
}

void PrintPreview::showPage(int page)
{
    if (!pages_)
        return;
    const int n = pages_->pageCount();
    // Past either end the pages go round.
    current_ = page < 1 ? n : page > n ? 1 : page;
    if (lstPages_->currentRow() != current_ - 1)
        lstPages_->setCurrentRow(current_ - 1);
    drawPage();
}

void PrintPreview::drawPage()
{
    if (!pages_ || current_ < 1)
        return;
    const PageBox& box = pages_->box();
    const double perPixel = twipsPerPixel(*this);
    const double windowTwips = (parentWidget() ? parentWidget()->height() : height()) * perPixel;
    // Converts device dots to twips: 13200 dots at 1200 dpi is 11 inches, or 15840 twips.
    const double pageTwips = box.paper.height() * 1440.0 / box.dpi;
    scale_ = scaleFor(windowTwips, pageTwips);
    // Screen pixels for the page at that scale.
    const double k = scale_ * 1440.0 / box.dpi / perPixel;
    const qreal ratio = devicePixelRatioF();
    // Sized in device pixels for sharp drawing on high-DPI screens, and at least 1 by 1 so the
    // image is never null.
    QImage img((box.paper * k * ratio).toSize().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    img.setDevicePixelRatio(ratio);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(k, k);
    pages_->drawPage(p, current_);
    p.end();
    PIC2_->setPixmap(QPixmap::fromImage(img));
}

bool PrintPreview::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == PIC2_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_PageDown)
            showPage(current_ + 1);
        else if (key == Qt::Key_PageUp)
            showPage(current_ - 1);
        return true; // nothing else is taken: the preview cannot be changed
    }
    return QFrame::eventFilter(watched, event);
}

void PrintPreview::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    // The scale follows the parent's height, so a resize redraws an open preview.
    if (isVisible())
        drawPage();
}

} // namespace qm::printing
