#pragma once

// The filling step: a new document from a template, with every placeholder replaced, the repeating
// rows repeated, and the drawn blank removed unless it is kept; saved in the format its name gives.

#include "printing/DocumentValues.h"

#include "platform/office/TextDocument.h"

#include <QStringList>

namespace gv::office {
class Suite;
}

namespace gv::printing {

struct FillReport
{
    QStringList unknown;     // placeholders of the template that the program does not know
    QStringList overflowing; // placeholders whose frames do not hold their text even in smaller type
};

// A name beside `target` for writing it first; lists of templates leave such names out.
QString temporaryNameBeside(const QString& target);
// Renames the written file over `target`. Throws office::Error.
void replaceFile(const QString& written, const QString& target);

// Written under a temporary name and renamed to `target`. Throws office::Error.
// `places` are the rooms the shipped template of the kind gives the values, for the frames of a
// template that do not keep their height.
FillReport fillDocument(office::Suite& suite, const QString& templatePath, const DocumentValues& values,
                        bool keepBackground, const QString& target,
                        const QList<office::ValuePlace>& places = {});

} // namespace gv::printing
