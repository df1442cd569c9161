#pragma once

#include "printing/page_state.h"

#include <QFrame>

#include <functional>
#include <memory>

class QLabel;
class QListWidget;
class QPushButton;
class QBuffer;
class QPdfWriter;

namespace qm::platform {
class RichTextControl;
class SpokenPrompts;
} // namespace qm::platform

namespace qm::printing {

class Pagination;

struct PreviewHost {
    // The preview opens (true) or closes (false): the window pauses its back-up meanwhile, and
    // hides or shows the page it covers.
    std::function<void(bool)> opened;
    std::function<void()> focusDocument;
};

// The whole-page preview frmPP: one page at a time as it will be printed, from the same
// pagination the printer gets, with the page list, the word count and "Close preview". Page Up
// and Page Down turn the pages; nothing in it can be changed.
class PrintPreview : public QFrame {
    Q_OBJECT
public:
    PrintPreview(platform::RichTextControl& rtb, PageState& page, platform::SpokenPrompts& prompts,
                 PreviewHost host, QWidget* parent);
    ~PrintPreview() override;

    // False (after saying "Nothing to preview") for an empty document.
    bool open();
    void closePreview();
    bool isOpen() const { return pages_ != nullptr; }

    int pageCount() const;
    int currentPage() const { return current_; }
    void showPage(int page);
    // The words on a page, as shown.
    QString pageText(int page) const;
    // The scale a page is shown at: 1 when it fits the window's height.
    double scale() const { return scale_; }

    QListWidget* pageList() const { return lstPages_; }
    QPushButton* closeButton() const { return cmdPre_; }
    QLabel* wordCount() const { return labWCount_; }
    QLabel* picture() const { return PIC2_; }

    // The scale for a page of pageHeight twips in a window of windowHeight twips.
    static double scaleFor(double windowHeight, double pageHeight);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void drawPage();

    platform::RichTextControl& rtb_;
    PageState& page_;
    platform::SpokenPrompts& prompts_;
    PreviewHost host_;

    QPushButton* cmdPre_;
    QLabel* labWCount_;
    QListWidget* lstPages_;
    QLabel* PIC2_;
    std::unique_ptr<QBuffer> sink_;
    std::unique_ptr<QPdfWriter> device_; // measures as the printer does; nothing is written
    std::unique_ptr<Pagination> pages_;
    int current_ = 0;
    double scale_ = 1;
};

} // namespace qm::printing
