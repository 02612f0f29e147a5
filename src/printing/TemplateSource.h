#pragma once

// The shipped templates are kept as short text descriptions (resources/templates/*.txt) and turned
// into flat ODF text, which the office suite then stores as .dot or .ott.
//
// One statement a line; "#" starts a comment; lengths are millimetres, font sizes points:
//   page <width> <height> [<top> <right> <bottom> <left>]   page size and margins
//   back-rect <x> <y> <w> <h>                                the drawn blank: a box
//   back-line <x1> <y1> <x2> <y2>                            the drawn blank: a line
//   back-text <x> <y> <w> <h> <size> <align> [b] : <text>    the drawn blank: printed wording
//   frame <name> <x> <y> <w> <h> <size> <align> [b] : <text> a movable text frame on the first page
//   para <size> <align> [b] : <text>                         a paragraph of the body
//   table <name> <width>...                                  a table in the body, then its rows:
//   header : <cell> | <cell> ...                             repeated on every page
//   row [<size>] : <cell> | <cell> ...                      never broken across pages
//   break                                                    a page break in the body
// In a text, "\n" starts a new paragraph of the same look.
// A line that begins with "2023 " belongs only to the templates of the order of 14.10.2022.
// <align> is left, center, right or justify. The drawn blank's shapes are named "Подложка …".

#include "platform/office/TextDocument.h"

#include <QList>
#include <QString>

namespace gv::printing {

inline const QString backgroundPrefix = QStringLiteral("Подложка");

struct SourceError
{
    int line = 0;
    QString message;
};

// Flat ODF text of the description, or the first error.
QString flatOdfFromSource(const QString& source, bool order2022, SourceError* error = nullptr);

// The places of the description's value frames on the page; empty when it does not parse.
QList<office::ValuePlace> valuePlacesFromSource(const QString& source, bool order2022);

} // namespace gv::printing
