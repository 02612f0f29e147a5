#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <utility>

namespace gv {

// True when the text, with blanks trimmed at both ends, ends with a carriage return or a line feed.
bool EndsWithNewLine(QStringView text);
// The text without its trailing run of carriage returns, line feeds and blanks.
QString TrimLineEnds(QStringView text);
// The digits 0 to 9 of the text, in their order.
QString OnlyDigits(QStringView text);
// The register's form of a SNILS, 123-456-789 01, from its eleven digits in any grouping of blanks
// and hyphens; any other text comes back trimmed, as it is no SNILS to reshape.
QString SnilsForm(QStringView text);
// True for eleven digits (in any grouping of blanks and hyphens) whose last two are not the control
// number of the first nine by the public rule; false for any other text, and for the numbers up to
// 001-001-998, which carry none.
bool SnilsControlWrong(QStringView text);
// A blank's series and number held in one text, as the register tabs read it: "S N" gives S and N,
// a text of three or more parts ("x S N") its second and third; a text without a blank gives its
// first `seriesLength` characters and the rest, or all of it as the series when `seriesLength` < 0.
std::pair<QString, QString> SplitSeriesNumber(const QString& text, int seriesLength);
// Removes `part` from the end (the start) as long as the text ends (begins) with it.
QString RTrimStr(QStringView text, QStringView part);
QString LTrimStr(QStringView text, QStringView part);
// Removes every control character everywhere (`mode` not 0), or line ends and tabs only at both
// ends (`mode` 0), and trims blanks at both ends.
QString ClearSpecChars(QStringView text, int mode);
// The text on one line, trimmed: each run of line ends and tabs, with the blanks around it, becomes
// one blank, and any other control character goes. For names and every field shown on a single line.
QString OneLine(QStringView text);

// The first `shown` items, then how many more there are, so that a message naming one line per
// student stays on the screen; all of them when `shown` < 0 or one more would do. The caller logs
// the whole list.
QStringList FirstItems(const QStringList& items, int shown = 8);

// (d × 30000) − 30000 + index, d being the last character of the array's name read as a digit
// (10 for 0 or a non-digit); −1 for a control that is no element of an array (index −1).
int ControlID(QStringView arrayName, int index);

// Makes `path` the current directory; an empty path succeeds and changes nothing.
bool SetCurDir(const QString& path);

} // namespace gv
