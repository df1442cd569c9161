#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace qm::documents {

// The line a "qmr" document carries after its content: two zero bytes, six numbers of the
// page (width, height, left, right, top and lower margin, in twips, each padded with spaces to
// six characters), the page-size code, "QMF" and CR LF: 44 bytes.
struct TrailerPage {
    int pageW = 0, pageH = 0;
    int margeL = 0, margeR = 0, margeT = 0, margeB = 0;
    int code = 0; // page-size code 0..7
};

// A new document's page when nothing else is known: A4 with a centimetre at the sides and three
// at the top and bottom.
inline constexpr TrailerPage kA4Page{11906, 16838, 567, 567, 1701, 1701, 0};

// The trailer for a page. code: the page-size code, or nothing when no code has been used yet
// (the line is then one character shorter).
QByteArray buildTrailer(int pageW, int pageH, int margeL, int margeR, int margeT, int margeB,
                        std::optional<int> code);

// Reads the page from the end of a whole "qmr" file. Files of 43 bytes or less have no trailer.
// A field that holds no number, or a measure no page can take (a side outside 1 cm to 200
// inches, margins that leave no centimetre of writing), reads as the field of `defaults` (of
// A4 when `defaults` is itself no page), with one line in the log.
std::optional<TrailerPage> readTrailer(const QByteArray& file,
                                       const TrailerPage& defaults = kA4Page);

// The document content of a file: everything before its trailer (the file itself when it has
// none).
QByteArray contentWithoutTrailer(const QByteArray& file);

inline constexpr int kTrailerLength = 44;

} // namespace qm::documents
