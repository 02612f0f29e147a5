#pragma once

#include <QString>

namespace gv {

struct AppState;
struct Deployment;
struct Paths;

namespace office {
class Suite;
}

// The local manual's file in the program folder.
QString manualPath(const Paths& paths);

// Refreshes the start page, the instruction page and the manual in the program folder from the
// shipped resources; the manual is set in PDF from its text source when that is newer.
void refreshShippedPages(const Paths& paths, office::Suite* suite = nullptr);

// Renders the manual's source into `pdfPath`: by the office suite, when given, as a tagged PDF
// whose headings and tables a screen reader finds; else, or when the suite fails, by the toolkit.
// False when it cannot.
bool buildManual(const QString& sourceHtml, const QString& pdfPath, office::Suite* suite = nullptr);

// Opens the manual: the online one when its address is configured and the update service answers
// for this program, else the local file.
void showManual(AppState& state, const Deployment& deployment);

} // namespace gv
