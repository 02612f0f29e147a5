// Names that look like markup, formulas, format codes or paths stay names.
#include "Support.h"
#include "platform/office/TextDocument.h"
#include "printing/Fixture.h"
#include "printing/PrintRun.h"
#include "printing/TemplateNames.h"
#include "support/Office.h"
#include "support/database/DatabaseFixture.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace gv::test {
namespace {

// The longest surname, name and patronymic the student table takes.
QString longestName()
{
    return QString(100, QChar(u'Щ')) + QChar(u' ') + QString(100, QChar(u'ё')) + QChar(u' ') +
           QString(100, QChar(u'ж'));
}

TEST(AwkwardNames, MakeFilesInsideTheChosenFolder)
{
    const QString names[] = {
        QStringLiteral("О'Брайен \"Джон\""), QStringLiteral("100% отличник"),
        QStringLiteral("<b>Иванов</b>"),     QStringLiteral("=1+1"),
        QStringLiteral("../../Иванов"),      QStringLiteral(".."),
        QStringLiteral("Петров\\..\\x"),     longestName(),
    };
    QTemporaryDir dir;
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const QString base = printing::safeFileName(name);
        EXPECT_FALSE(base.contains(u'/') || base.contains(u'\\') || base.startsWith(u'.'));
        for (int copy = 0; copy < 2; ++copy) {
            const QString path = printing::firstFreeName(dir.path(), base, QStringLiteral("doc"));
            EXPECT_EQ(QFileInfo(path).absolutePath(), dir.path());
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::NewOnly)) << file.errorString().toStdString();
        }
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), std::size(names) * 2);
}

// A diploma for a student whose name holds every awkward form: the document shows it as typed and
// is written inside the documents folder.
TEST(AwkwardNames, ArePrintedAsTyped)
{
    const struct
    {
        QString surname;
        QString name;
        QString patronymic;
    } students[] = {
        {QStringLiteral("<b>О'Нил</b>"), QStringLiteral("\"=1+1\""), QStringLiteral("100% ../..")},
        {QString(100, QChar(u'Щ')), QString(100, QChar(u'ё')), QString(100, QChar(u'ж'))},
    };
    for (const auto& student : students) {
        SCOPED_TRACE(student.surname.toStdString());
        TestApp app;
        sql::Database& db = useDatabase(app);
        const printing::test::SmallCollege college = printing::test::addSmallCollege(db);
        db.execute("UPDATE SPSTUD SET FAM = ?, IM = ?, OTCH = ? WHERE ID = ?",
                   {student.surname, student.name, student.patronymic, college.petrova});
        app.state().office = &sharedSuite();
        app.state().templatesFolder = shippedTemplates();
        printing::PrintRun run(app.state(), {.kind = 0,
                                             .family = 0,
                                             .templateText = printing::templateNameForKind(
                                                 db, app.state().officeKind, 0, false)});
        printing::BlankBoxes boxes = run.blanks().propose(college.petrova, 0, false);
        boxes.title = QStringLiteral("123456 0000777");
        // Three hundred letters run past the name's frame even in small type: the user is told first.
        const bool tooLong = student.surname.size() > 50;
        if (tooLong)
            app.prompts().answer(Answer::Yes);
        const printing::StudentResult result = run.printStudent(college.petrova, boxes, false);
        EXPECT_EQ(app.prompts().saw(QStringLiteral("текст поля {Фамилия}, {Имя}, {Отчество} не помещается")),
                  tooLong);
        ASSERT_EQ(result.outcome, printing::Outcome::Print) << app.prompts().lastText().toStdString();
        EXPECT_TRUE(QFileInfo(result.document).canonicalFilePath().startsWith(app.folder()))
            << result.document.toStdString();
        QStringList frames;
        for (const office::TextFrame& frame :
             office::TextDocument::open(sharedSuite(), result.document).frames())
            frames.append(frame.text);
        const QString text = frames.join(u'\n');
        for (const QString& part : {student.surname, student.name, student.patronymic})
            EXPECT_TRUE(text.contains(part)) << part.toStdString();
    }
}

} // namespace
} // namespace gv::test
