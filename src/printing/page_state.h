#pragma once

#include <QString>

namespace qm::printing {

// The page the document is laid out on.
struct PageState {
    double mW = 0;            // twips per millimetre across, for turning a named size into twips
    double mH = 0;            // twips per millimetre down
    int pageW = 0, pageH = 0; // twips
    QString pageSize;
    int Orientation = 0;      // 1 portrait, 2 landscape
    double kpOrientation = 0; // the orientation pageW/pageH were computed for
    int margeL = 0, margeR = 0, margeT = 0, margeB = 0; // twips
    int kCustW = 0, kCustH = 0;
};

// Copies a page's size and margins between two records that name them alike (the state, a
// file's page trailer, the first-run page, the layout's input).
template <class From, class To> void copyPageMeasures(const From& from, To& to)
{
    to.pageW = from.pageW;
    to.pageH = from.pageH;
    to.margeL = from.margeL;
    to.margeR = from.margeR;
    to.margeT = from.margeT;
    to.margeB = from.margeB;
}

} // namespace qm::printing
