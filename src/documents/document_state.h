#pragma once

#include <QString>

namespace qm::documents {

// The document being written: its file, whether it changed, and how it is kept.
struct DocumentState {
    QString Opus; // full path of the current document
    bool Change = false;
    QString Index;          // page-size code last written into a trailer
    double MinS = 0;        // back-up interval, minutes
    bool Ind1stSet = false; // Ind1st holds a value
    double Ind1st = 0;
};

} // namespace qm::documents
