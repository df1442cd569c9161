#pragma once

#include <QString>

#include <functional>

namespace qm::documents {

// What the document files need of the window around them. The main window fills these in;
// tests can leave any of them empty.
struct DocumentHost {
    std::function<void(const QString&)> setCaption;
    std::function<void()> pageChanged;     // lay the page out again
    std::function<void()> showSavedBadge;  // the "saved" badge, hidden again by Timer2
    std::function<void()> focusDocument;
    // NEW is about to start an empty document: what the run kept for the old one goes.
    std::function<void()> newDocumentStarted;
    // The document's whole content has been emptied or replaced (New, Open, reload).
    std::function<void()> documentReplaced;
};

} // namespace qm::documents
