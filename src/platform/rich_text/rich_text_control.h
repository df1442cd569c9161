#pragma once

#include "platform/rich_text/document_reader.h"
#include "platform/rich_text/rtf_reader.h"

#include <QByteArray>
#include <QColor>

#include <memory>
#include <QGraphicsView>
#include <QPoint>
#include <QString>

#include <optional>
#include <vector>

class QGraphicsTextItem;
class QTextBlock;
class QTextCharFormat;
class QTextCursor;
class QTextDocument;

namespace qm::platform {

// The document control: a view showing one editable text item. The document always holds
// true sizes; the display scale is the view's transform, so nothing in the document is
// rewritten when the scale changes.
//
// Positions are 0-based character offsets with one '\n' per paragraph break, so an index
// into Text() is a QTextCursor position. Measures are in twips. Read-backs of a selection
// whose characters or paragraphs differ return std::nullopt ("mixed").
class BlockLineIndex;

class RichTextControl : public QGraphicsView {
    Q_OBJECT
public:
    enum class Alignment { Left, Right, Center, Justify };
    enum FindOption { FindWholeWord = 2, FindMatchCase = 4 };
    enum class FileKind { Rich, Plain };

    // A key as the control sees it. A handler may swallow it (handled) or change it before
    // the control acts on it (key, modifiers, text).
    struct KeyEvent {
        int key = 0;
        Qt::KeyboardModifiers modifiers;
        QString text;
        bool autoRepeat = false;
        bool handled = false;
        // A guard ended the handling: the control still gets the key, no shortcut looks at it.
        bool guarded = false;
    };
    // A mouse event; pos is in the control's own pixels (scaled view).
    struct MouseEvent {
        Qt::MouseButton button = Qt::NoButton;
        Qt::MouseButtons buttons;
        Qt::KeyboardModifiers modifiers;
        QPoint pos;
        bool handled = false;
    };

    explicit RichTextControl(QWidget* parent = nullptr);
    ~RichTextControl() override;

    QTextDocument* document() const;
    // The part of the text drawn at the last paint, in the text's own units (for checks that
    // small changes, like the caret's blink, redraw only what changed).
    QRectF lastDrawnArea() const;
    QGraphicsTextItem* textItem() const { return item_; }
    // The size of the part of the document laid out so far (all of it, but for the first
    // moments after a long document is shown).
    QSizeF laidOutSize() const { return laidOutSize_; }

    // What a document made elsewhere needs to look like this one (its font, margin and width).
    qm::platform::DocumentLook documentLook() const;
    // Shows a document read elsewhere (see readDetachedDocument) in place of the present one,
    // which is deleted; the caret goes to the start. Its layout then runs a piece at a time, so
    // a long document shows at once. Cursors kept on the old document become null.
    void adoptDocument(std::unique_ptr<QTextDocument> document);

    // The colour of the page. Text without a colour of its own is always black on it, whatever
    // the desktop's theme (a dark theme would otherwise write light text on the white page).
    void setPageColour(const QColor& page);
    QColor pageColour() const { return pageColour_; }

    // Display scale FRS in (0, 1].
    void setDisplayScale(double frs);
    double displayScale() const { return frs_; }
    // The writer's magnification above the display scale, 1 to 4: the text grows, the wrapping
    // stays, and the view scrolls sideways to keep the caret in sight.
    void setZoom(double zoom);
    double zoom() const { return zoom_; }
    // The scale the text is drawn at: the display scale times the zoom.
    double viewScale() const { return frs_ * zoom_; }

    // The caret's width in screen pixels, whatever the scale (1 unless told).
    void setCaretWidth(int pixels);
    int caretWidth() const { return caretPixels_; }

    // Wrapping width of the text, in twips (true size); 0: the control's own width.
    void setWrapWidthTwips(int twips);

    // --- text ---
    QString Text() const;

    // The document's text as Text() gives it, read in place: size, one character, a piece.
    // For the checks made at every key, whose cost must not grow with the document.
    class TextView {
    public:
        explicit TextView(const QTextDocument* document) : document_(document) {}
        qsizetype size() const;
        QChar operator[](qsizetype index) const;
        QString mid(qsizetype start, qsizetype length = -1) const;

    private:
        const QTextDocument* document_;
    };
    TextView textView() const { return TextView(document()); }
    void setText(const QString& text);
    void SetText(const QString& text) { setText(text); }
    QByteArray TextRTF() const;
    // Replaces the whole document; not undoable. Non-RTF bytes are refused (error).
    RtfReadResult SetTextRTF(QByteArrayView rtf);

    int SelStart() const;
    void SetSelStart(int pos);       // collapses the selection there
    int SelLength() const;
    void SetSelLength(int length);   // from SelStart
    void Select(int start, int length);
    void SelectAll();
    QString SelText() const;
    // Replaces the selection with plain text that takes the selection's formatting (the
    // first selected character's, or the caret's). The clipboard is not used.
    void SetSelText(const QString& text);
    void InsertPlainText(const QString& text) { SetSelText(text); }
    QByteArray SelRTF() const;
    // Replaces the selection with rich text (plain text when the bytes are not RTF); the
    // last paragraph takes the rich text's paragraph properties.
    RtfReadResult SetSelRTF(QByteArrayView rtf);

    // --- character formatting of the selection (or of the caret) ---
    std::optional<QColor> SelColor() const;  // the automatic colour reads as black
    void SetSelColor(const QColor& c);
    std::optional<bool> SelBold() const;
    void SetSelBold(bool on);
    std::optional<bool> SelItalic() const;
    void SetSelItalic(bool on);
    std::optional<bool> SelUnderline() const;
    void SetSelUnderline(bool on);
    std::optional<bool> SelStrikeThru() const;
    void SetSelStrikeThru(bool on);
    std::optional<int> SelCharOffset() const; // twips, + raised
    void SetSelCharOffset(int twips);
    std::optional<QString> SelFontName() const;
    void SetSelFontName(const QString& name);
    std::optional<double> SelFontSize() const; // points
    void SetSelFontSize(double points);

    // --- paragraph formatting of the selected paragraphs ---
    std::optional<Alignment> SelAlignment() const;
    void SetSelAlignment(Alignment a);
    std::optional<int> SelIndent() const;        // first line's left edge
    void SetSelIndent(int twips);
    std::optional<int> SelHangingIndent() const; // further lines relative to the first
    void SetSelHangingIndent(int twips);
    std::optional<int> SelRightIndent() const;
    void SetSelRightIndent(int twips);
    std::optional<bool> SelBullet() const;
    void SetSelBullet(bool on);
    // Gap between bullet and text. Setting it changes bulleted paragraphs in the selection
    // and is used for paragraphs that get a bullet later.
    std::optional<int> BulletIndent() const;
    void SetBulletIndent(int twips);

    // --- search and lines (lines count wrapped lines, 0-based) ---
    // First match of text in [start, end) (end -1: the end of the text), or -1.
    int Find(const QString& text, int start, int end = -1, int options = 0) const;
    int GetLineFromChar(int pos) const;
    int LineIndex(int line) const;   // first character of the line, or -1
    int LineCount() const;
    int FirstVisibleLine() const;
    void LineScroll(int lines);
    QPoint CaretPos() const;         // caret's top in the control's pixels
    int CaretY() const { return CaretPos().y(); }
    void MoveCaretToPoint(const QPoint& pos); // pos in the control's pixels

    // --- files ---
    // Loads rich text when the file begins with {\rtf, else plain text. Bytes after the rich
    // text's closing brace are ignored.
    bool LoadFile(const QString& path, QString* error = nullptr);
    // Loads as the given kind: plain text is taken as text even when it looks like RTF;
    // rich text that is not RTF is refused with an error.
    bool LoadFile(const QString& path, FileKind kind, QString* error = nullptr);
    bool SaveFile(const QString& path, FileKind kind, QString* error = nullptr) const;

    // --- editing ---
    void Undo();
    bool CanUndo() const;
    void Copy();   // the selection goes to the clipboard as rich and plain text
    void Cut();
    void Paste();  // rich text when the clipboard has it, else a picture, else plain text
    void Clear();  // deletes the selection

    // Redraw freeze and release; they nest.
    void FreezeRedraw();
    void ReleaseRedraw();

signals:
    // Connect directly: handlers change the event in place.
    void keyDown(RichTextControl::KeyEvent& e);
    void keyPress(RichTextControl::KeyEvent& e);
    void keyUp(RichTextControl::KeyEvent& e);
    void mouseDown(RichTextControl::MouseEvent& e);
    void mouseMove(RichTextControl::MouseEvent& e);
    void mouseUp(RichTextControl::MouseEvent& e);
    void clicked(RichTextControl::MouseEvent& e);
    // A handler that sets handled keeps the double click from selecting a word.
    void doubleClicked(RichTextControl::MouseEvent& e);
    // Text or a picture dropped from another program now fills [from, to).
    void dropped(int from, int to);
    void changed();           // the document's content or formatting changed
    // The document's QTextDocument::contentsChange, whichever document is shown.
    void contentsChange(int from, int charsRemoved, int charsAdded);
    void selectionChanged();  // the caret moved or the selection changed
    // The view moved by itself, up, down or sideways, to keep the caret in sight (any scrolling
    // but the mouse wheel's).
    void followedCaret();
    // The mouse wheel scrolled the page.
    void wheelScrolled();
    // Ctrl with the mouse wheel: steps away from the writer (+) or towards them (-).
    void zoomWheel(int steps);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    bool focusNextPrevChild(bool next) override;

private:
    QTextCursor cursor() const;
    void applyCursor(const QTextCursor& c);
    std::vector<QTextCharFormat> selectionFormats() const;
    std::vector<QTextBlock> selectedBlocks() const;
    // Changes each selected run's format (or the caret's format) through fn.
    template <typename Fn> void changeCharFormat(Fn fn);
    template <typename T, typename Fn> std::optional<T> commonChar(Fn fn) const;
    template <typename T, typename Fn> std::optional<T> commonBlock(Fn fn) const;
    QTextCharFormat insertionFormat(const QTextCursor& c) const;
    void updateSceneRect();
    void applyScale();
    void applyCaretWidth();
    // Scrolls sideways, when the text is wider than the view, so that the caret stays clear of
    // the view's edges.
    void followCaretSideways();
    // Long paragraphs keep their laid-out text between paints (see the constructor).
    void keepLongBlocksShaped(int from, int length);
    void applyWrapWidth();
    void notifySelection();
    // Tell assistive tools (screen readers) of an edit, and of the caret or selection.
    void announceTextChange(int from, int removed, int added);
    void announceCaret();
    void connectDocument();
    bool insertRich(QByteArrayView rtf, bool applyLastParagraph, RtfReadResult* result);
    bool loadBytes(const QByteArray& bytes, FileKind kind, QString* error);

    QGraphicsScene* scene_;
    QGraphicsTextItem* item_;
    QColor pageColour_;
    double frs_ = 1.0;
    double zoom_ = 1.0;
    int caretPixels_ = 1;
    int wheelZoom_ = 0; // wheel turns with Ctrl not yet a whole step
    bool wheeling_ = false;
    std::unique_ptr<BlockLineIndex> lines_; // line numbers without walking every block
    QSizeF laidOutSize_;
    int bulletIndent_ = 0;
    int wrapTwips_ = 0;
    int freeze_ = 0;
    bool pressed_ = false;
    QPoint lastSelection_{0, 0}; // start, length
};

} // namespace qm::platform
