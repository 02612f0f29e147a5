// From an empty working database, every table's card enters, edits and copies what the lists show
// and the documents print, through the real widgets.

#include "core/lists/FillCombo.h"
#include "recordcard/FieldForm.h"
#include "recordcard/RecordCard.h"
#include "support/Widgets.h"
#include "support/database/DatabaseFixture.h"

#include "recordcard/DateBox.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <map>

namespace gv::card {
namespace {

using test::child;

struct Entry
{
    CardRequest request;
    std::map<int, QString> texts;   // typed into these fields instead of the generated text
    std::vector<QString> untouched; // columns whose stored value the card must keep
    bool copy = true;
    std::map<int, QString> copyTexts; // for the copy, where a unique text must differ
    QString written;                  // a column the card writes from fields without one
    std::vector<int> notShownAgain;   // fields that an existing row shows otherwise
};

class CompletenessTest : public test::DatabaseFixture
{
protected:
    std::unique_ptr<RecordCardDialog> open(const CardRequest& request)
    {
        auto card = std::make_unique<RecordCardDialog>(app.state(), request, ListProvider{});
        EXPECT_TRUE(card->loaded());
        card->show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(card.get()));
        return card;
    }

    // Fills every enabled field as a user would: texts typed, the last list item chosen, checks
    // ticked, dates set. Optional dates that may stay empty are left empty.
    void fill(RecordCardDialog& card, const Entry& entry, const QString& tag, bool copy = false)
    {
        FieldModel& model = card.model();
        for (int i = 0; i < model.count(); ++i) {
            const FieldDescription& f = model.field(i);
            QWidget* editor = card.form().editor(i);
            if (!model.isEnabled(i) || f.ReadOnly || f.KindCode == FieldKind::Heading ||
                std::count(entry.untouched.begin(), entry.untouched.end(), f.FieldName))
                continue;
            const auto& texts = copy && !entry.copyTexts.empty() ? entry.copyTexts : entry.texts;
            const auto typed = texts.find(i);
            const QString text = typed != texts.end() ? typed->second : tag + QString::number(i);
            switch (f.KindCode) {
            case FieldKind::Text:
            case FieldKind::File:
            case FieldKind::Password: {
                auto* edit = static_cast<QLineEdit*>(editor);
                edit->setFocus();
                edit->selectAll();
                edit->insert(text);
                card.form().setFocus(); // leaving the field runs its rules
                break;
            }
            case FieldKind::Memo:
                static_cast<QPlainTextEdit*>(editor)->setPlainText(text + QStringLiteral("\r\n"));
                break;
            case FieldKind::EditList: {
                auto* combo = static_cast<QComboBox*>(editor);
                combo->setFocus();
                combo->lineEdit()->selectAll(); // as entering the box by Tab does
                QTest::keyClicks(combo->lineEdit(), QStringLiteral("72"));
                combo->setCurrentIndex(combo->count() - 1);
                Q_EMIT combo->activated(combo->count() - 1);
                break;
            }
            case FieldKind::List: {
                auto* combo = static_cast<QComboBox*>(editor);
                ASSERT_GT(combo->count(), 0) << "no items in " << f.FieldCaption.toStdString();
                combo->setCurrentIndex(combo->count() - 1);
                break;
            }
            case FieldKind::Check:
                static_cast<QCheckBox*>(editor)->click();
                break;
            case FieldKind::Date:
                test::typeDate(editor, QStringLiteral("30.06.2026"));
                break;
            default:
                break;
            }
        }
    }

    sql::Row row(const CardDefinition& definition, qint64 id)
    {
        auto found = db().first("SELECT * FROM " + definition.tableName.toStdString() + " WHERE " +
                                    definition.keyField.toStdString() + " = ?",
                                {id});
        EXPECT_TRUE(found);
        return *found;
    }

    // New, then edit, then copy; what was saved comes back, and columns outside the layout stay.
    qint64 roundTrip(const Entry& entry)
    {
        const CardDefinition& definition = *cardDefinition(entry.request.TableNo);
        const std::string what = definition.tableName.toStdString();
        std::unique_ptr<RecordCardDialog> card = open(entry.request);
        fill(*card, entry, QStringLiteral("Новый "));
        if (!card->save()) {
            ADD_FAILURE() << what << ": " << app.prompts().lastText().toStdString();
            return 0;
        }
        const qint64 id = card->result().CurrentRecordId;
        std::vector<QVariant> saved;
        for (int i = 0; i < card->model().count(); ++i)
            saved.push_back(card->model().value(i));
        card.reset();

        CardRequest edit = entry.request;
        edit.CurrentRecordId = id;
        card = open(edit);
        FieldModel& loaded = card->model();
        for (int i = 0; i < loaded.count(); ++i) {
            const FieldKind kind = loaded.field(i).KindCode;
            if (kind == FieldKind::Password || kind == FieldKind::Heading ||
                std::count(entry.notShownAgain.begin(), entry.notShownAgain.end(), i))
                continue;
            const QString a = kind == FieldKind::Memo ? saved[i].toString().trimmed() : saved[i].toString();
            EXPECT_EQ(loaded.value(i).toString().toStdString(), a.toStdString())
                << what << " field " << loaded.field(i).FieldCaption.toStdString();
        }
        const sql::Row before = row(definition, id);
        fill(*card, entry, QStringLiteral("Изменённый "));
        if (!card->save()) {
            ADD_FAILURE() << what << " edit: " << app.prompts().lastText().toStdString();
            return id;
        }
        const sql::Row after = row(definition, id);
        for (int c = 0; c < before.columnCount(); ++c) {
            const QString column = before.columnName(c);
            if (column == entry.written)
                continue;
            if (loaded.indexOfColumn(column) < 0 ||
                std::count(entry.untouched.begin(), entry.untouched.end(), column)) {
                EXPECT_EQ(before.value(c).toString().toStdString(), after.value(c).toString().toStdString())
                    << what << "." << column.toStdString();
            }
        }
        card.reset();
        if (!entry.copy)
            return id;

        CardRequest copy = edit;
        copy.CopyRecord = true;
        card = open(copy);
        fill(*card, entry, QStringLiteral("Копия "), true);
        if (!card->save()) {
            ADD_FAILURE() << what << " copy: " << app.prompts().lastText().toStdString();
            return id;
        }
        const qint64 copyId = card->result().CurrentRecordId;
        EXPECT_NE(copyId, id);
        const sql::Row source = row(definition, id);
        const sql::Row copied = row(definition, copyId);
        for (int c = 0; c < source.columnCount(); ++c) {
            const QString column = source.columnName(c);
            if (card->model().indexOfColumn(column) < 0 && column != entry.written &&
                column.compare(definition.keyField, Qt::CaseInsensitive) != 0 &&
                column.compare(u"SORT", Qt::CaseInsensitive) != 0) {
                EXPECT_EQ(source.value(c).toString().toStdString(), copied.value(c).toString().toStdString())
                    << what << " copy ." << column.toStdString();
            }
        }
        return id;
    }
};

TEST_F(CompletenessTest, EveryCardEntersEditsAndCopiesFromAnEmptyWorkingDatabase)
{
    db().execute("UPDATE INF SET prAct = 1, REF = 5");
    const std::vector<Entry> simple = {
        {{.TableNo = Table::Specialities}},
        {{.TableNo = Table::Disciplines}},
        {{.TableNo = Table::GradeKinds}, {{0, QStringLiteral("Ю")}}, {}, true, {{0, QStringLiteral("Э")}}},
        {{.TableNo = Table::Organisations}},
        {{.TableNo = Table::StudyForms}},
        {{.TableNo = Table::Levels}},
        {{.TableNo = Table::DocumentKinds}},
        {{.TableNo = Table::PrintingHouses}, {{1, QStringLiteral("titul.dot")}}},
        {{.TableNo = Table::Users}},
        {{.TableNo = Table::MedicalSpecialities}},
        {{.TableNo = Table::SpecialityCodes},
         {{0, QStringLiteral("99.99.99")}},
         {},
         true,
         {{0, QStringLiteral("99.99.98")}},
         QStringLiteral("CodNP")},
        {{.TableNo = Table::Organisation}, {{20, QStringLiteral("30")}}, {QStringLiteral("prAct")}, false},
    };
    for (const Entry& entry : simple)
        roundTrip(entry);
    EXPECT_EQ(db().scalar("SELECT prAct FROM INF").toInt(), 1);
    EXPECT_EQ(db().scalar("SELECT REF FROM INF").toInt(), 5);

    const qint64 speciality = db().scalar("SELECT max(IDO) FROM SPOTD").toLongLong();
    roundTrip({{.TableNo = Table::Orientations, .ParentRecordId = speciality}});
    const qint64 group = roundTrip({{.TableNo = Table::Groups}});
    EXPECT_TRUE(db().first("SELECT 1 FROM SPGRUP WHERE IDG = ? AND date_S IS NULL AND date_Po IS NULL "
                           "AND date_SA IS NULL AND date_PoA IS NULL",
                           {group}));
    const qint64 planRow = roundTrip({{.TableNo = Table::StudyPlans, .CurrentGroupId = group}});
    // Picking a week word keeps the typed hours.
    EXPECT_EQ(db().scalar("SELECT CH FROM SPNAGR WHERE IDN = ?", {planRow}).toString(),
              QStringLiteral("72 недель"));
    roundTrip({{.TableNo = Table::PlanPractices, .ParentRecordId = group}});
    db().execute("INSERT INTO SPSTUD (IDG, FAM, IM, OTCH) VALUES (?, 'Кузнецов', 'Олег', 'Ильич')", {group});
    const qint64 student = db().lastInsertId();
    for (int family : {0, 3})
        roundTrip({{.TableNo = Table::Grades,
                    .CurrentGroupId = group,
                    .ParentRecordId = student,
                    .DocumentKind = family}});
    roundTrip({{.TableNo = Table::GradePractices, .CurrentGroupId = group, .ParentRecordId = student}});
    EXPECT_EQ(db().scalar("SELECT count(*) FROM EXAM WHERE VidDokum = 2").toInt(), 2);

    const qint64 receipt = roundTrip({{.TableNo = Table::BlankReceipts, .CurrentGroupId = 1},
                                      {{6, QStringLiteral("123456")},
                                       {7, QStringLiteral("1")},
                                       {8, QStringLiteral("20")},
                                       {10, QStringLiteral("654321")},
                                       {11, QStringLiteral("1")},
                                       {12, QStringLiteral("5")}},
                                      {},
                                      false,
                                      {},
                                      {},
                                      {10, 11, 12}}); // the supplement is a receipt of its own
    EXPECT_EQ(db().scalar("SELECT count(*) FROM BLANK WHERE IDBD = ?", {receipt}).toInt(),
              20); // the title part's
    EXPECT_EQ(db().scalar("SELECT count(*) FROM BLANK").toInt(), 25);
    const qint64 blank = db().scalar("SELECT min(idbl) FROM BLANK").toLongLong();
    auto card = open({.TableNo = Table::Blanks, .CurrentRecordId = blank});
    fill(*card, {}, QStringLiteral("Причина "));
    EXPECT_TRUE(card->save());
    EXPECT_EQ(db().scalar("SELECT nomser FROM BLANK WHERE idbl = ?", {blank}).toString(),
              QStringLiteral("123456 0000001")); // the series as typed, the number to the form's seven digits
}

} // namespace
} // namespace gv::card
