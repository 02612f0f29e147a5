#include "printing/TemplateSource.h"
#include "printing/DocumentKinds.h"
#include "printing/DocumentValues.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

namespace gv::printing::test {
namespace {

QString shippedSource(const QString& stem)
{
    QFile file(QStringLiteral(GV_RESOURCES_DIR "/templates/") + stem + QStringLiteral(".txt"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QSet<QString> knownNames()
{
    QSet<QString> names;
    for (const Placeholder& p : placeholders())
        names.insert(QString::fromUtf16(p.name));
    for (const RowPlaceholder& p : rowPlaceholders())
        names.insert(QString::fromUtf16(p.name));
    return names;
}

TEST(TemplateSource, EveryDocumentHasASourceThatBuildsWithKnownPlaceholdersOnly)
{
    const QSet<QString> known = knownNames();
    const QRegularExpression placeholder(QStringLiteral("\\{([^{}]+)\\}"));
    for (int number : templateNumbers) {
        const QString stem = templateStem(number);
        const QString source = shippedSource(stem);
        ASSERT_FALSE(source.isEmpty()) << stem.toStdString();
        for (bool order2022 : {false, true}) {
            SourceError error;
            const QString xml = flatOdfFromSource(source, order2022, &error);
            ASSERT_FALSE(xml.isEmpty())
                << stem.toStdString() << ":" << error.line << " " << error.message.toStdString();
            EXPECT_TRUE(xml.contains(QStringLiteral("draw:name=\"") + backgroundPrefix))
                << stem.toStdString();
            for (const auto& match : placeholder.globalMatch(xml))
                EXPECT_TRUE(known.contains(match.captured(1)))
                    << stem.toStdString() << ": {" << match.captured(1).toStdString() << "}";
        }
    }
}

TEST(TemplateSource, ThePracticeTableBelongsToTheOrderOf2022Only)
{
    const QString source = shippedSource(QStringLiteral("Приложение к диплому"));
    EXPECT_FALSE(flatOdfFromSource(source, false).contains(QStringLiteral("{ВидПрактики}")));
    EXPECT_TRUE(flatOdfFromSource(source, true).contains(QStringLiteral("{ВидПрактики}")));
}

TEST(TemplateSource, MistakesAreReportedWithTheirLine)
{
    const std::pair<const char*, int> cases[] = {
        {"page 210 297\nframe Имя 1 2 3 : {Имя}", 2},         // a number short
        {"page 210 297\nframe Имя 1 2 3 4 11 middle : x", 2}, // no such alignment
        {"row : a | b", 1},                                   // a row outside a table
        {"table Т 10 20\nheader : a", 2},                     // cells and columns differ
        {"# comment\n\nspin 1 2", 3},                         // unknown statement
    };
    for (const auto& [source, line] : cases) {
        SourceError error;
        EXPECT_TRUE(flatOdfFromSource(QString::fromUtf8(source), true, &error).isEmpty()) << source;
        EXPECT_EQ(error.line, line) << source;
        EXPECT_FALSE(error.message.isEmpty());
    }
}

TEST(TemplateSource, TextIsEscapedAndFramesStandWhereTheyAreWritten)
{
    const QString xml = flatOdfFromSource(
        QStringLiteral("page 290 205 0 0 0 0\nframe ФИО 155 22 125 22 16 center b : <{Фамилия}> & Co"),
        false);
    EXPECT_TRUE(xml.contains(QStringLiteral("&lt;{Фамилия}&gt; &amp; Co")));
    EXPECT_TRUE(xml.contains(QStringLiteral("svg:x=\"155.00mm\" svg:y=\"22.00mm\"")));
    EXPECT_TRUE(xml.contains(QStringLiteral("fo:page-width=\"290.00mm\"")));
    EXPECT_TRUE(xml.contains(QStringLiteral("style:print-orientation=\"landscape\"")));
}

} // namespace
} // namespace gv::printing::test

namespace gv::printing::test {
namespace {

TEST(TemplateManual, TheManualListsEveryPlaceholderAndNoOther)
{
    QFile file(QStringLiteral(GV_RESOURCES_DIR "/manual/manual.html"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString manual = QString::fromUtf8(file.readAll());
    QSet<QString> listed;
    const QRegularExpression code(QStringLiteral("<code>\\{([^{}<]+)\\}</code>"));
    for (const auto& match : code.globalMatch(manual))
        listed.insert(match.captured(1));
    EXPECT_EQ(listed, knownNames());
}

// The manual says which shipped templates print each placeholder, so that a value the cards store
// and no document prints shows there.
TEST(TemplateManual, ItNamesTheTemplatesThatPrintEachPlaceholder)
{
    QStringList all;
    QHash<QString, QStringList> printedBy;
    const QRegularExpression placeholder(QStringLiteral("\\{([^{}]+)\\}"));
    for (int number : templateNumbers) {
        const QString stem = templateStem(number);
        all.append(stem);
        for (const auto& match : placeholder.globalMatch(shippedSource(stem)))
            if (!printedBy[match.captured(1)].contains(stem))
                printedBy[match.captured(1)].append(stem);
    }
    QFile file(QStringLiteral(GV_RESOURCES_DIR "/manual/manual.html"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString manual = QString::fromUtf8(file.readAll());
    const QRegularExpression row(
        QStringLiteral("<tr><td><code>\\{([^{}<]+)\\}</code></td><td>[^<]*</td><td>([^<]*)</td></tr>"));
    int rows = 0;
    for (const auto& match : row.globalMatch(manual)) {
        ++rows;
        const QString where = match.captured(2);
        QStringList named = where == QStringLiteral("все документы") ? all
                            : where.startsWith(u'—')                 ? QStringList()
                                                                     : where.split(QStringLiteral(", "));
        QStringList expected = printedBy.value(match.captured(1));
        named.sort();
        expected.sort();
        EXPECT_EQ(named, expected) << match.captured(1).toStdString();
    }
    EXPECT_EQ(rows, static_cast<int>(knownNames().size()));
}

} // namespace
} // namespace gv::printing::test
