/*
 * Clears the left-for-later colour from the document in two passes: it first collects the matching
 * fragments, then recolours them inside one edit block.
 */
#include "assistant/blue_marking.h"

#include "assistant/marking_styles.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <vector>

namespace qm::assistant {

int ClearBlueMarking(QTextDocument& doc, AssistantState& state)
{
    // Collected first: changing a format while walking would merge the fragments under us.
    struct Stretch {
        int start;
        int length;
        QTextCharFormat format;
    };
    std::vector<Stretch> blue;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            // Only fragments with an explicit foreground brush are collected, so text in the
            // default colour is never touched.
            if (f.isValid() && f.charFormat().hasProperty(QTextFormat::ForegroundBrush) &&
                isLeftForLater(f.charFormat()))
                blue.push_back({f.position(), f.length(), f.charFormat()});
        }
    }
    if (!blue.empty()) {
        QTextCursor c(&doc);
        c.beginEditBlock();
        for (const Stretch& s : blue) {
            c.setPosition(s.start);
            c.setPosition(s.start + s.length, QTextCursor::KeepAnchor);
            QTextCharFormat f = s.format;
            // Only the foreground is removed; every other property of the fragment's format is
            // written back from the copy.
            f.clearForeground();
            c.setCharFormat(f);
        }
        c.endEditBlock();
    }
    state.DicTmp.reset();
    // The count is of fragments, so a blue word partly in bold counts twice.
    return static_cast<int>(blue.size());
}

} // namespace qm::assistant
