#pragma once

#include <QByteArray>
#include <QString>

namespace qm::platform {

// Plain-text documents: UTF-8 out with LF line ends; in, UTF-8 when the bytes are valid
// UTF-8 (a BOM is dropped), else Windows-1252, with CR LF, LF and lone CR all taken as one
// paragraph break ('\n').
namespace plain_text {

QString decode(const QByteArray& bytes);
QByteArray encode(const QString& text);

} // namespace plain_text

} // namespace qm::platform
