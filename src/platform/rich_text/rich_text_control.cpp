#include "platform/rich_text/rich_text_control.h"

#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QTextDocument>

namespace {
constexpr double kTwipsPerInch = 1440.0;
constexpr double kLogicalDpi = 96.0;
} // namespace

RichTextControl::RichTextControl(QWidget* parent)
    : QGraphicsView(parent), scene_(new QGraphicsScene(this)), item_(new QGraphicsTextItem)
{
    scene_->addItem(item_);
    setScene(scene_);
    item_->setTextInteractionFlags(Qt::TextEditorInteraction);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setBackgroundBrush(Qt::white);
    setFrameShape(QFrame::NoFrame);
    document()->setDocumentMargin(0);
}

QTextDocument* RichTextControl::document() const { return item_->document(); }

void RichTextControl::setDisplayScale(double frs)
{
    if (!(frs > 0.0) || frs > 1.0)
        frs = 1.0;
    frs_ = frs;
    setTransform(QTransform::fromScale(frs, frs));
}

void RichTextControl::setWrapWidthTwips(int twips)
{
    item_->setTextWidth(twips * kLogicalDpi / kTwipsPerInch);
}

QString RichTextControl::Text() const
{
    QString t = document()->toPlainText();
    t.replace(QChar::ParagraphSeparator, u'\n');
    return t;
}

void RichTextControl::setText(const QString& text) { item_->setPlainText(text); }
