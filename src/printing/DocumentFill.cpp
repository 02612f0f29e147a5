#include "printing/DocumentFill.h"

#include "platform/Paths.h"
#include "platform/office/Error.h"
#include "platform/office/TextDocument.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace gv::printing {

QString temporaryNameBeside(const QString& target)
{
    const QFileInfo info(target);
    // "~" keeps the half-written file out of every template list.
    return info.dir().filePath(QStringLiteral(".~") + info.completeBaseName() + QStringLiteral(".") +
                               info.suffix());
}

void replaceFile(const QString& written, const QString& target)
{
    QFile::remove(target);
    if (!QFile::rename(written, target)) {
        QFile::remove(written);
        throw office::Error(office::Error::Kind::Save, QStringLiteral("Не удалось сохранить файл ") + target);
    }
}

FillReport fillDocument(office::Suite& suite, const QString& templatePath, const DocumentValues& values,
                        bool keepBackground, const QString& target, const QList<office::ValuePlace>& places)
{
    office::TextDocument document = office::TextDocument::fromTemplate(suite, templatePath);
    // Nothing is laid out or recorded for undoing until the document is complete.
    document.holdUpdates(true);
    office::TemplateValues request{.fields = values.fields,
                                   .repeated = {},
                                   .labels = placeholderLabels(),
                                   .removeFixedShapes = !keepBackground,
                                   .places = places};
    for (const RowSet& set : values.rowSets)
        request.repeated.append(
            {set.marker, QList<QHash<QString, QString>>(set.rows.begin(), set.rows.end()), set.keptWithNext});
    const office::TemplateFilled filled = document.fillTemplate(request);
    // The suite opens an empty or damaged file as an empty text: no document, and no blank spent on it.
    if (!filled.hadPlaceholders)
        throw office::Error(
            office::Error::Kind::Damaged,
            QStringLiteral("в шаблоне ") + templatePath +
                QStringLiteral(" нет ни одного поля для заполнения: файл поврежден или это не шаблон"));
    // What is left unfilled is what the program does not know.
    FillReport report;
    report.unknown = filled.unknown;
    report.overflowing = filled.overflowing;

    document.holdUpdates(false);
    QDir().mkpath(QFileInfo(target).absolutePath());
    const QString written = temporaryNameBeside(target);
    document.save(written);
    document.close();
    replaceFile(written, target);
    return report;
}

} // namespace gv::printing
