/*
 * Builds the document manager's three parts over one shared state, page, control and settings, and
 * closes in order: the closing question first, then the back-up step.
 */
#include "documents/document_manager.h"

using qm::platform::RichTextControl;
using qm::platform::SettingsStore;
using qm::platform::SpokenPrompts;

namespace qm::documents {

// files_ is declared first, so it is built before commands_ and backup_, which both receive it.
DocumentManager::DocumentManager(DocumentState& state, qm::printing::PageState& page,
                                 RichTextControl& rtb, SettingsStore& settings,
                                 SpokenPrompts& prompts, QString untitledPath, DocumentHost host,
                                 QTimer& timer1, DocumentPlaces places)
    : files_(state, page, rtb, settings, prompts, host, std::move(places)),
      commands_(state, page, rtb, files_, settings, prompts, std::move(untitledPath), host),
      backup_(state, files_, settings, prompts, timer1)
{
}

bool DocumentManager::close()
{
    if (!mayClose())
        return false;
    // Reached only when the question allowed closing; tells the back-up whether the document holds
    // text.
    backup_.onClosing(false, files_.documentEmpty());
    return true;
}

} // namespace qm::documents
