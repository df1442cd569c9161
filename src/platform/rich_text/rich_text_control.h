#pragma once

#include <QGraphicsView>

class QGraphicsTextItem;
class QTextDocument;

// The document control: a view showing one editable text item. The document always holds
// true sizes; the display scale is the view's transform, so nothing in the document is
// rewritten when the scale changes.
class RichTextControl : public QGraphicsView {
    Q_OBJECT
public:
    explicit RichTextControl(QWidget* parent = nullptr);

    QTextDocument* document() const;
    QGraphicsTextItem* textItem() const { return item_; }

    // Display scale FRS in (0, 1].
    void setDisplayScale(double frs);
    double displayScale() const { return frs_; }

    // Wrapping width of the text, in twips (true size).
    void setWrapWidthTwips(int twips);

    QString Text() const;
    void setText(const QString& text);

private:
    QGraphicsScene* scene_;
    QGraphicsTextItem* item_;
    double frs_ = 1.0;
};
