#include "printing/DocumentFill.h"

#include "platform/Paths.h"
#include "platform/office/Error.h"
#include "platform/office/TextDocument.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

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
                        bool keepBackground, const QString& target)
{
    office::TextDocument document = office::TextDocument::fromTemplate(suite, templatePath);
    // The suite opens an empty or damaged file as an empty text: no document, and no blank spent on it.
    if (document.placeholders().isEmpty())
        throw office::Error(
            office::Error::Kind::Damaged,
            QStringLiteral("в шаблоне ") + templatePath +
                QStringLiteral(" нет ни одного поля для заполнения: файл поврежден или это не шаблон"));
    // Before filling, while the values' frames still hold their placeholders.
    if (!keepBackground)
        document.removeFixedShapes();

    FillReport report;
    QSet<QString> known(values.fields.keyBegin(), values.fields.keyEnd());
    for (const RowSet& set : values.rowSets)
        for (const auto& row : set.rows)
            for (auto it = row.keyBegin(); it != row.keyEnd(); ++it)
                known.insert(*it);
    for (const RowPlaceholder& p : rowPlaceholders())
        known.insert(QString::fromUtf16(p.name));
    for (const QString& name : document.placeholders())
        if (!known.contains(name))
            report.unknown.append(name);

    // Rows first: the row that holds a set's marker becomes one row per item, or goes when there is none.
    for (const RowSet& set : values.rowSets) {
        // A template may repeat a set in several tables; each table's row is done once.
        for (int tables = 0; tables < 20; ++tables) {
            const auto place = document.tablePlaceOf(set.marker);
            if (!place)
                break;
            document.repeatTableRow(place->table, place->row, static_cast<int>(set.rows.size()));
            if (set.rows.empty())
                continue;
            document.fillTableRows(place->table, place->row,
                                   QList<QHash<QString, QString>>(set.rows.begin(), set.rows.end()));
        }
    }
    document.fill(values.fields);

    QDir().mkpath(QFileInfo(target).absolutePath());
    const QString written = temporaryNameBeside(target);
    document.save(written);
    document.close();
    replaceFile(written, target);
    return report;
}

} // namespace gv::printing
