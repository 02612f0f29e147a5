#include "recordcard/RecordCard.h"
#include "CardFixture.h"
#include "core/SettingsCatalogue.h"
#include "core/WindowHost.h"
#include "platform/Secrets.h"
#include "platform/Settings.h"
#include "recordcard/CardToolbar.h"
#include "recordcard/FieldForm.h"
#include "support/Widgets.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QToolBar>

namespace gv::card {
namespace {

using test::child;
using test::choose;
using test::click;

// Types as the keyboard does, Cyrillic included (textEdited fires).
void typeInto(QLineEdit* edit, const QString& text)
{
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &release);
    }
}

class RecordCardTest : public test::CardTest
{
protected:
    std::unique_ptr<RecordCardDialog> open(CardRequest request)
    {
        auto card = std::make_unique<RecordCardDialog>(app.state(), request, lists());
        EXPECT_TRUE(card->loaded());
        card->show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(card.get()));
        return card;
    }
    template <typename T = QLineEdit> T* field(QWidget* card, const QString& name)
    {
        return child<T>(card, name);
    }
    void leave(QWidget* card) { child<QPushButton>(card, QStringLiteral("Cancel"))->setFocus(); }
};

TEST_F(RecordCardTest, RefusedSaveKeepsTheInputAndPutsTheFocusOnTheField)
{
    db().execute("INSERT INTO SPPRED (NAIM, isNotPred) VALUES ('Физика', 0)");
    const qint64 disciplines = count("SPPRED");
    auto card = open({.TableNo = Table::Disciplines});
    auto* name = field(card.get(), QStringLiteral("Text1_0"));
    auto* maxScore = field(card.get(), QStringLiteral("Text1_2"));
    EXPECT_FALSE(maxScore->isEnabled()); // only an examination has a maximum score

    click(child<QPushButton>(card.get(), QStringLiteral("Ok")));
    EXPECT_TRUE(card->isVisible());
    EXPECT_EQ(app.prompts().lastText(),
              QStringLiteral("Необходимо обязательно заполнить поле \"! Наименование\"."));
    EXPECT_TRUE(name->hasFocus());

    typeInto(name, QStringLiteral("  ФИЗИКА "));
    choose(field<QComboBox>(card.get(), QStringLiteral("Cm1_1")), QStringLiteral("Экзамен"));
    click(child<QPushButton>(card.get(), QStringLiteral("Ok")));
    EXPECT_TRUE(card->isVisible());
    EXPECT_TRUE(app.prompts().lastText().contains(u"уже есть"));
    EXPECT_TRUE(name->hasFocus());
    EXPECT_EQ(name->text(), QStringLiteral("  ФИЗИКА "));
    EXPECT_EQ(count("SPPRED"), disciplines);

    typeInto(name, QStringLiteral("Экзамен по физике"));
    EXPECT_TRUE(maxScore->isEnabled());
    typeInto(maxScore, QStringLiteral("12.5"));
    leave(card.get());
    EXPECT_EQ(maxScore->text(), QStringLiteral("12,5"));
    click(child<QPushButton>(card.get(), QStringLiteral("Ok")));
    ASSERT_TRUE(card->result().DialogResult);
    const auto row = db().first("SELECT NAIM, isNotPred, maxBall FROM SPPRED WHERE IDD = ?",
                                {card->result().CurrentRecordId});
    EXPECT_EQ(row->text(u"NAIM"), QStringLiteral("Экзамен по физике"));
    EXPECT_EQ(row->integer(u"isNotPred"), 2);
    EXPECT_DOUBLE_EQ(row->real(u"maxBall"), 12.5);
}

// A completion that changes the value marks the card, so that Esc asks before it is lost.
TEST_F(RecordCardTest, AListValueChosenByTypingMarksTheCard)
{
    auto card = open({.TableNo = Table::Disciplines});
    auto* type = field<QComboBox>(card.get(), QStringLiteral("Cm1_1"));
    type->setFocus();
    type->lineEdit()->selectAll();
    test::typeKeys(type, QStringLiteral("дис"));
    EXPECT_EQ(type->currentText(), QStringLiteral("Дисциплина"));
    EXPECT_FALSE(card->windowTitle().endsWith(QStringLiteral(" *"))); // the value it had
    type->lineEdit()->selectAll();
    test::typeKeys(type, QStringLiteral("экз"));
    EXPECT_EQ(type->currentText(), QStringLiteral("Экзамен"));
    EXPECT_EQ(type->lineEdit()->selectedText(), QStringLiteral("амен"));
    EXPECT_EQ(card->model().value(1).toLongLong(), 2);
    EXPECT_TRUE(field(card.get(), QStringLiteral("Text1_2"))->isEnabled()); // the type's own rule ran
    EXPECT_TRUE(card->windowTitle().endsWith(QStringLiteral(" *")));
    app.prompts().answer(Answer::No);
    QTest::keyClick(card.get(), Qt::Key_Escape);
    EXPECT_EQ(app.prompts().lastText(), QStringLiteral("Сохранить изменения?"));
    EXPECT_FALSE(card->isVisible());
}

TEST_F(RecordCardTest, NegativeOrNonNumericScoreKeepsTheUserInTheField)
{
    auto card = open({.TableNo = Table::Disciplines});
    choose(field<QComboBox>(card.get(), QStringLiteral("Cm1_1")), QStringLiteral("Экзамен"));
    auto* maxScore = field(card.get(), QStringLiteral("Text1_2"));
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("-3"), QStringLiteral("Вы ввели отрицательное значение! Измените значение.")},
        {QStringLiteral("-0,5"), QStringLiteral("Вы ввели отрицательное значение! Измените значение.")},
        {QStringLiteral("abc"), QStringLiteral("Введите целое или дробное число.")},
    };
    for (const auto& [typed, message] : cases) {
        typeInto(maxScore, typed);
        leave(card.get());
        EXPECT_TRUE(app.prompts().lastText().startsWith(message)) << typed.toStdString();
        EXPECT_TRUE(maxScore->hasFocus()) << typed.toStdString();
    }
}

TEST_F(RecordCardTest, EditAndCopyKeepColumnsOutsideTheLayout)
{
    db().execute("INSERT INTO SPUCH (NAIM, MEMO, IZ) VALUES ('Колледж', 'Колледж связи', 7)");
    const qint64 source = db().lastInsertId();
    {
        auto card = open({.TableNo = Table::Organisations, .CurrentRecordId = source});
        EXPECT_EQ(card->windowTitle(), QStringLiteral("Образовательная организация: Колледж"));
        typeInto(field(card.get(), QStringLiteral("Text1_0")), QStringLiteral("Колледж связи"));
        EXPECT_EQ(card->windowTitle(), QStringLiteral("Образовательная организация: Колледж *"));
        click(child<QPushButton>(card.get(), QStringLiteral("Ok")));
        EXPECT_EQ(card->result().CurrentRecordId, source);
    }
    qint64 copy = 0;
    {
        auto card = open({.TableNo = Table::Organisations, .CurrentRecordId = source, .CopyRecord = true});
        EXPECT_EQ(card->windowTitle(), QStringLiteral("Образовательная организация: Новый"));
        click(child<QPushButton>(card.get(), QStringLiteral("Ok")));
        EXPECT_TRUE(app.prompts().lastText().contains(u"уже есть")); // the copy's source counts
        typeInto(field(card.get(), QStringLiteral("Text1_0")), QStringLiteral("Лицей"));
        click(child<QPushButton>(card.get(), QStringLiteral("Ok")));
        copy = card->result().CurrentRecordId;
        ASSERT_GT(copy, source);
    }
    const auto rows =
        db().select("SELECT NAIM, MEMO, IZ FROM SPUCH WHERE IDZ IN (?, ?) ORDER BY IDZ", {source, copy});
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].text(u"NAIM"), QStringLiteral("Колледж связи"));
    EXPECT_EQ(rows[0].integer(u"IZ"), 7);
    EXPECT_EQ(rows[1].text(u"NAIM"), QStringLiteral("Лицей"));
    EXPECT_EQ(rows[1].text(u"MEMO"), QStringLiteral("Колледж связи"));
    EXPECT_EQ(rows[1].integer(u"IZ"), 7);
}

TEST_F(RecordCardTest, PasswordIsStoredAsASaltedHashAndLeftAloneUnlessTyped)
{
    qint64 user = 0;
    {
        auto card = open({.TableNo = Table::Users});
        typeInto(field(card.get(), QStringLiteral("Text1_0")), QStringLiteral("Иванова"));
        auto* password = field(card.get(), QStringLiteral("Text1_2"));
        EXPECT_EQ(password->echoMode(), QLineEdit::Password);
        // The column's size limits what is typed, not the hash.
        typeInto(password, QStringLiteral("секрет секрет секрет"));
        EXPECT_EQ(password->text(), QStringLiteral("секрет секрет с"));
        typeInto(password, QStringLiteral("секрет"));
        // Copy puts nothing of a password on the clipboard.
        QApplication::clipboard()->setText(QStringLiteral("прежнее"));
        password->selectAll();
        child<QToolBar>(card.get(), QStringLiteral("Toolbar1"))
            ->findChild<QAction*>(QStringLiteral("Copy"))
            ->trigger();
        EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("прежнее"));
        click(child<QPushButton>(card.get(), QStringLiteral("Ok")));
        user = card->result().CurrentRecordId;
    }
    const auto row = db().first("SELECT ROLE, PSSW FROM USERS WHERE IDU = ?", {user});
    EXPECT_EQ(row->integer(u"ROLE"), 2); // a new user is no administrator unasked
    const QString stored = row->text(u"PSSW");
    EXPECT_TRUE(isPasswordHash(stored));
    EXPECT_TRUE(verifyPassword(QStringLiteral("секрет"), stored));
    {
        auto card = open({.TableNo = Table::Users, .CurrentRecordId = user});
        EXPECT_TRUE(field(card.get(), QStringLiteral("Text1_2"))->text().isEmpty());
        typeInto(field(card.get(), QStringLiteral("Text1_0")), QStringLiteral("Иванова А."));
        click(child<QPushButton>(card.get(), QStringLiteral("Ok")));
    }
    EXPECT_EQ(db().scalar("SELECT PSSW FROM USERS WHERE IDU = ?", {user}).toString(), stored);
}

TEST_F(RecordCardTest, OrganisationCardShortensTheDirectorAndAppliesItsSettings)
{
    struct Host : WindowHost
    {
        void showList(const ListRequest&) override {}
        void showBook(int, qint64) override {}
        QWidget* mainWindow() override { return nullptr; }
        void showManual() override { ++manuals; }
        void organisationSaved() override { ++saves; }
        void popUpListActions(const QPoint&) override {}
        int manuals = 0;
        int saves = 0;
    } host;
    app.state().windows = &host;
    db().execute("UPDATE INF SET prAct = 1, REF = 77, OOo = 1");
    auto card = open({.TableNo = Table::Organisation,
                      .CurrentRecordId = 99,
                      .CopyRecord = true,
                      .ServiceAddress = QStringLiteral("https://update.maker.test/webservices/update/")});
    FieldModel& model = card->model();
    QLineEdit* server = field(
        card.get(), QStringLiteral("Text1_%1").arg(model.fieldIndexByCaption(QStringLiteral("Сервер"))));
    EXPECT_EQ(server->text(), QStringLiteral("https://update.maker.test/webservices/update/"));
    EXPECT_TRUE(server->isReadOnly() || !server->isEnabled());
    const int director = model.indexOfColumn(QStringLiteral("FIODirAll"));
    typeInto(field(card.get(), QStringLiteral("Text1_%1").arg(director)),
             QStringLiteral("Кузнецов Олег Ильич"));
    leave(card.get());
    EXPECT_EQ(field(card.get(), QStringLiteral("Text1_%1").arg(director + 1))->text(),
              QStringLiteral("Кузнецов О.И."));
    choose(field<QComboBox>(card.get(),
                            QStringLiteral("Cm1_%1").arg(model.indexOfColumn(QStringLiteral("OOo")))),
           QStringLiteral("LibreOffice"));
    field<QCheckBox>(card.get(), QStringLiteral("Ch1_%1").arg(model.indexOfColumn(QStringLiteral("reestr"))))
        ->click();
    typeInto(
        field(card.get(), QStringLiteral("Text1_%1").arg(model.fieldIndexByCaption(QStringLiteral("Логин")))),
        QStringLiteral("college"));
    typeInto(field(card.get(),
                   QStringLiteral("Text1_%1").arg(model.fieldIndexByCaption(QStringLiteral("Пароль")))),
             QStringLiteral("пароль сайта"));
    child<QPushButton>(card.get(), QStringLiteral("Комманда2"))->click();
    click(child<QPushButton>(card.get(), QStringLiteral("Ok")));
    ASSERT_TRUE(card->result().DialogResult);

    EXPECT_EQ(app.state().officeKind, OfficeKind::LibreOffice);
    EXPECT_EQ(host.saves, 1);
    EXPECT_EQ(host.manuals, 1);
    const auto inf = db().first("SELECT * FROM INF");
    EXPECT_EQ(db().scalar("SELECT count(*) FROM INF").toInt(), 1); // one row, never copied
    EXPECT_EQ(inf->text(u"FIORUK"), QStringLiteral("Кузнецов О.И."));
    EXPECT_EQ(inf->integer(u"prAct"), 1); // a value the list lacks survives
    EXPECT_EQ(inf->integer(u"REF"), 77);
    EXPECT_TRUE(inf->flag(u"reestr"));
    const UserSettings settings(app.state());
    EXPECT_EQ(settings.text(setting::ServiceLogin), QStringLiteral("college"));
    EXPECT_EQ(settings.servicePassword().value_or(QString()), QStringLiteral("пароль сайта"));
    EXPECT_NE(app.settings().text(QStringLiteral("Settings"), QStringLiteral("Пароль")),
              QStringLiteral("пароль сайта"));
    EXPECT_FALSE(app.settings().contains(QStringLiteral("Settings"), QStringLiteral("SecretKey")));
    EXPECT_TRUE(readKeyFile(app.state().paths.keyFile).has_value()); // the key is kept apart
    app.state().windows = nullptr;
}

// A speciality chosen in the group card gives the refined name, qualification and study period it
// holds; a value the user typed stays, and one the earlier choice gave follows the new choice.
TEST_F(RecordCardTest, GroupCardTakesWhatTheChosenSpecialityHolds)
{
    db().execute("INSERT INTO SPOTD (NAIM, MEMO, KVAL, NormTime) VALUES ('Программисты', "
                 "'09.02.07 Информационные системы и программирование', 'Программист', "
                 "'3 года 10 месяцев'), ('Сети', '09.02.06 Сетевое и системное администрирование', "
                 "'Сетевой администратор', '2 года 10 месяцев')");
    auto card = open({.TableNo = Table::Groups});
    FieldModel& model = card->model();
    auto box = [&](const char* column) {
        return field(card.get(),
                     QStringLiteral("Text1_%1").arg(model.indexOfColumn(QString::fromLatin1(column))));
    };
    auto* speciality = field<QComboBox>(
        card.get(), QStringLiteral("Cm1_%1").arg(model.indexOfColumn(QStringLiteral("IDO"))));
    EXPECT_TRUE(box("SPEC")->text().isEmpty());

    choose(speciality, QStringLiteral("Программисты"));
    EXPECT_EQ(box("SPEC")->text(), QStringLiteral("09.02.07 Информационные системы и программирование"));
    EXPECT_EQ(box("KVAL")->text(), QStringLiteral("Программист"));
    EXPECT_EQ(box("NormTime")->text(), QStringLiteral("3 года 10 месяцев"));

    typeInto(box("KVAL"), QStringLiteral("Программист-разработчик"));
    choose(speciality, QStringLiteral("Сети"));
    EXPECT_EQ(box("SPEC")->text(), QStringLiteral("09.02.06 Сетевое и системное администрирование"));
    EXPECT_EQ(box("KVAL")->text(), QStringLiteral("Программист-разработчик"));
    EXPECT_EQ(box("NormTime")->text(), QStringLiteral("2 года 10 месяцев"));

    typeInto(box("NAIM"), QStringLiteral("ИС 41"));
    click(child<QPushButton>(card.get(), QStringLiteral("Ok")));
    ASSERT_TRUE(card->result().DialogResult) << app.prompts().lastText().toStdString();
    const auto row =
        db().first("SELECT SPEC, KVAL, NormTime FROM SPGRUP WHERE IDG = ?", {card->result().CurrentRecordId});
    EXPECT_EQ(row->text(u"SPEC"), QStringLiteral("09.02.06 Сетевое и системное администрирование"));
    EXPECT_EQ(row->text(u"KVAL"), QStringLiteral("Программист-разработчик"));
    EXPECT_EQ(row->text(u"NormTime"), QStringLiteral("2 года 10 месяцев"));

    // An existing group's own texts stay when its speciality changes.
    auto again = open({.TableNo = Table::Groups, .CurrentRecordId = card->result().CurrentRecordId});
    choose(field<QComboBox>(again.get(),
                            QStringLiteral("Cm1_%1").arg(model.indexOfColumn(QStringLiteral("IDO")))),
           QStringLiteral("Программисты"));
    EXPECT_EQ(field(again.get(), QStringLiteral("Text1_%1").arg(model.indexOfColumn(QStringLiteral("SPEC"))))
                  ->text(),
              QStringLiteral("09.02.06 Сетевое и системное администрирование"));
}

// A paste past the column's length keeps whole characters only: the stored text never ends in half
// of a surrogate pair nor loses the mark of its last letter.
TEST_F(RecordCardTest, APastedTextIsCutAtAWholeCharacter)
{
    const QString start(99, u'Я');
    const struct
    {
        QString pasted;
        QString kept;
    } cases[] = {
        {start + QStringLiteral("🎓Ж"), start + QStringLiteral("🎓")},
        {start + QStringLiteral("е\u0308Ж"), start}, // "ё" as a letter and its combining mark
    };
    for (const auto& c : cases) {
        for (const bool byKeys : {true, false}) {
            SCOPED_TRACE(byKeys ? "Ctrl+V" : "the card's paste");
            auto card = open({.TableNo = Table::Organisation});
            const int shortName = card->model().indexOfColumn(QStringLiteral("FIORUK"));
            QLineEdit* box = field(card.get(), QStringLiteral("Text1_%1").arg(shortName));
            QApplication::clipboard()->setText(c.pasted);
            box->setFocus();
            box->selectAll();
            if (byKeys)
                QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            else
                child<QToolBar>(card.get(), QStringLiteral("Toolbar1"))
                    ->findChild<QAction*>(QStringLiteral("Paste"))
                    ->trigger();
            EXPECT_EQ(box->text(), c.kept);
            click(child<QPushButton>(card.get(), QStringLiteral("Ok")));
            ASSERT_TRUE(card->result().DialogResult) << app.prompts().lastText().toStdString();
            EXPECT_EQ(db().scalar("SELECT FIORUK FROM INF").toString(), c.kept);
        }
    }
}

TEST_F(RecordCardTest, NewReceiptPadsNumbersAndWritesItsBlanks)
{
    db().execute("UPDATE INF SET IDT = 0"); // a reference of 0 chooses nothing
    {
        auto refused = open({.TableNo = Table::BlankReceipts, .CurrentGroupId = 1});
        click(child<QPushButton>(refused.get(), QStringLiteral("Ok")));
        EXPECT_EQ(app.prompts().lastText(),
                  QStringLiteral("Необходимо обязательно выбрать строку в списке \"! Типография\"."));
        refused->model().setModified(false);
    }
    const qint64 house = db().scalar("SELECT min(IDT) FROM SPTPGR").toLongLong();
    db().execute("UPDATE INF SET IDT = ?", {house});
    auto card = open({.TableNo = Table::BlankReceipts, .CurrentGroupId = 1});
    EXPECT_EQ(card->model().value(receipt::printingHouse).toLongLong(), house); // the organisation's
    choose(field<QComboBox>(card.get(), QStringLiteral("Cm1_4")), QStringLiteral("Диплом"));
    typeInto(field(card.get(), QStringLiteral("Text1_6")), QStringLiteral("123456"));
    typeInto(field(card.get(), QStringLiteral("Text1_7")), QStringLiteral("123"));
    leave(card.get());
    EXPECT_EQ(field(card.get(), QStringLiteral("Text1_7"))->text(), QStringLiteral("0000123"));
    typeInto(field(card.get(), QStringLiteral("Text1_8")), QStringLiteral("122"));
    click(child<QPushButton>(card.get(), QStringLiteral("Ok")));
    EXPECT_TRUE(card->isVisible());
    EXPECT_TRUE(field(card.get(), QStringLiteral("Text1_8"))->hasFocus());
    EXPECT_EQ(db().scalar("SELECT count(*) FROM BLANK").toInt(), 0);
    typeInto(field(card.get(), QStringLiteral("Text1_8")), QStringLiteral("125"));
    click(child<QPushButton>(card.get(), QStringLiteral("Ok")));
    ASSERT_TRUE(card->result().DialogResult);
    EXPECT_EQ(db().scalar("SELECT group_concat(nomser, ';') FROM BLANK").toString(),
              QStringLiteral("123456 0000123;123456 0000124;123456 0000125"));
    EXPECT_EQ(card->result().CurrentRecordId, db().scalar("SELECT IDBD FROM BLANK_DOC").toLongLong());
}

TEST_F(RecordCardTest, ReceiptKeepsWhatIsTypedWhateverTheKindAndRefusesWhatTheKindCannotHold)
{
    db().execute("UPDATE INF SET IDT = (SELECT min(IDT) FROM SPTPGR)");
    auto card = open({.TableNo = Table::BlankReceipts, .CurrentGroupId = 1});
    auto* kind = field<QComboBox>(card.get(), QStringLiteral("Cm1_4"));
    // Every kind takes a series of six and numbers of seven.
    for (const QString& name : {QStringLiteral("Удостоверение"), QStringLiteral("Справка об обучении")}) {
        choose(kind, name);
        typeInto(field(card.get(), QStringLiteral("Text1_6")), QStringLiteral("772512"));
        typeInto(field(card.get(), QStringLiteral("Text1_7")), QStringLiteral("1234567"));
        EXPECT_EQ(field(card.get(), QStringLiteral("Text1_6"))->text(), QStringLiteral("772512"))
            << name.toStdString();
        EXPECT_EQ(field(card.get(), QStringLiteral("Text1_7"))->text(), QStringLiteral("1234567"))
            << name.toStdString();
    }
    choose(kind, QStringLiteral("Диплом ПК"));
    typeInto(field(card.get(), QStringLiteral("Text1_6")), QStringLiteral("7725"));
    typeInto(field(card.get(), QStringLiteral("Text1_7")), QStringLiteral("00013001"));
    typeInto(field(card.get(), QStringLiteral("Text1_8")), QStringLiteral("00013002"));
    leave(card.get());
    // Another kind cuts nothing already typed; its own lengths are checked at saving.
    choose(kind, QStringLiteral("Диплом"));
    EXPECT_EQ(field(card.get(), QStringLiteral("Text1_7"))->text(), QStringLiteral("00013001"));
    EXPECT_EQ(field(card.get(), QStringLiteral("Text1_8"))->text(), QStringLiteral("00013002"));
    click(child<QPushButton>(card.get(), QStringLiteral("Ok")));
    EXPECT_TRUE(card->isVisible());
    EXPECT_EQ(app.prompts().lastText(),
              QStringLiteral("Номер бланка вида \"Диплом\" не может быть длиннее 7 цифр: \"00013001\"."));
    EXPECT_TRUE(field(card.get(), QStringLiteral("Text1_7"))->hasFocus());
    EXPECT_EQ(db().scalar("SELECT count(*) FROM BLANK").toInt(), 0);
    choose(kind, QStringLiteral("Диплом ПК"));
    click(child<QPushButton>(card.get(), QStringLiteral("Ok")));
    ASSERT_TRUE(card->result().DialogResult) << app.prompts().lastText().toStdString();
    EXPECT_EQ(db().scalar("SELECT group_concat(nomser, ';') FROM BLANK").toString(),
              QStringLiteral("7725 00013001;7725 00013002"));
}

TEST_F(RecordCardTest, ReceiptBoxesFilledBeforeTheKindTakeTheKindsPadding)
{
    db().execute("UPDATE INF SET IDT = (SELECT min(IDT) FROM SPTPGR)");
    const auto receive = [&](bool kindFirst, const QString& from, const QString& to) {
        auto card = open({.TableNo = Table::BlankReceipts, .CurrentGroupId = 1});
        auto* kind = field<QComboBox>(card.get(), QStringLiteral("Cm1_4"));
        if (kindFirst)
            choose(kind, QStringLiteral("Удостоверение"));
        typeInto(field(card.get(), QStringLiteral("Text1_6")), QStringLiteral("7"));
        typeInto(field(card.get(), QStringLiteral("Text1_7")), from);
        typeInto(field(card.get(), QStringLiteral("Text1_8")), to);
        leave(card.get());
        if (!kindFirst)
            choose(kind, QStringLiteral("Удостоверение"));
        EXPECT_EQ(field(card.get(), QStringLiteral("Text1_6"))->text(), QStringLiteral("07"));
        EXPECT_EQ(field(card.get(), QStringLiteral("Text1_7"))->text(), QStringLiteral("000000") + from);
        click(child<QPushButton>(card.get(), QStringLiteral("Ok")));
        return card->result().DialogResult;
    };
    ASSERT_TRUE(receive(true, QStringLiteral("1"), QStringLiteral("3")));
    // The same blanks typed before the kind is chosen are the same numbers, and refused.
    EXPECT_FALSE(receive(false, QStringLiteral("2"), QStringLiteral("4")));
    EXPECT_EQ(app.prompts().lastText(),
              QStringLiteral("Бланк 07 0000002 уже есть в реестре бланков этой типографии."));
    ASSERT_TRUE(receive(false, QStringLiteral("4"), QStringLiteral("5")));
    EXPECT_EQ(db().scalar("SELECT group_concat(nomser, ';') FROM (SELECT nomser FROM BLANK ORDER BY idbl)")
                  .toString(),
              QStringLiteral("07 0000001;07 0000002;07 0000003;07 0000004;07 0000005"));
}

TEST_F(RecordCardTest, ReceiptAddsZerosOnlyToNumbersTypedShorterThanSevenDigits)
{
    db().execute("UPDATE INF SET IDT = (SELECT min(IDT) FROM SPTPGR)");
    struct Case
    {
        const char* kind;
        const char* series;
        const char* from;
        const char* to;
        const char* stored; // the first and the last blank
    };
    const Case cases[] = {
        {"Удостоверение", "702400", "0000101", "0000125", "702400 0000101;702400 0000125"},
        {"Удостоверение", "702401", "101", "125", "702401 0000101;702401 0000125"},
        {"Диплом ПК", "7725", "0000201", "0000202", "7725 0000201;7725 0000202"},
        {"Диплом ПК", "7726", "00000301", "00000302", "7726 00000301;7726 00000302"},
        {"Диплом", "123456", "0000401", "402", "123456 0000401;123456 0000402"},
        {"Справка об обучении", "123", "000501", "000502", "123 000501;123 000502"},
    };
    for (const Case& c : cases) {
        const QString what = QString::fromUtf8(c.kind) + QLatin1Char(' ') + QString::fromUtf8(c.from);
        auto card = open({.TableNo = Table::BlankReceipts, .CurrentGroupId = 1});
        choose(field<QComboBox>(card.get(), QStringLiteral("Cm1_4")), QString::fromUtf8(c.kind));
        typeInto(field(card.get(), QStringLiteral("Text1_6")), QString::fromUtf8(c.series));
        typeInto(field(card.get(), QStringLiteral("Text1_7")), QString::fromUtf8(c.from));
        typeInto(field(card.get(), QStringLiteral("Text1_8")), QString::fromUtf8(c.to));
        leave(card.get());
        click(child<QPushButton>(card.get(), QStringLiteral("Ok")));
        ASSERT_TRUE(card->result().DialogResult)
            << what.toStdString() << app.prompts().lastText().toStdString();
        const qint64 receipt = card->result().CurrentRecordId;
        EXPECT_EQ(db().scalar("SELECT min(nomser) || ';' || max(nomser) FROM BLANK WHERE IDBD = ?", {receipt})
                      .toString(),
                  QString::fromUtf8(c.stored))
            << what.toStdString();
    }
}

TEST_F(RecordCardTest, SymbolReplacesTheSelectionAndACancelledCardReportsNoSave)
{
    const qint64 kinds = count("SPBALL");
    auto card = open({.TableNo = Table::GradeKinds});
    auto* name = field(card.get(), QStringLiteral("Text1_1"));
    typeInto(name, QStringLiteral("ab"));
    name->setSelection(1, 1);
    test::whenModalShown([](QWidget* picker) {
        child<QListWidget>(picker, QStringLiteral("List1"))->setCurrentRow(5);
        child<QPushButton>(picker, QStringLiteral("OKButton"))->click();
    });
    child<QToolBar>(card.get(), QStringLiteral("Toolbar1"))
        ->findChild<QAction*>(QStringLiteral("keySim"))
        ->trigger();
    EXPECT_EQ(name->text(), QStringLiteral("a<delta>"));
    EXPECT_EQ(name->cursorPosition(), 8);
    EXPECT_EQ(app.state().lastSymbolIndex, 5);
    app.prompts().answer(Answer::No);
    card->reject();
    EXPECT_FALSE(card->isVisible());
    EXPECT_FALSE(card->result().DialogResult);
    EXPECT_EQ(count("SPBALL"), kinds);
}

TEST_F(RecordCardTest, PasteKeepsLineBreaksInTheFieldAndJoinsThemOnTheClipboard)
{
    auto card = open({.TableNo = Table::GradeKinds});
    auto* name = field(card.get(), QStringLiteral("Text1_1"));
    name->setFocus();
    QApplication::clipboard()->setText(QStringLiteral("первая\r\nвторая"));
    pasteIntoActiveField(card->form());
    EXPECT_EQ(card->model().text(1), QStringLiteral("первая\r\nвторая").left(card->model().length(1)));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("первая вторая"));
}

} // namespace
} // namespace gv::card

namespace gv::card {
namespace {

class PlanCardTest : public RecordCardTest
{
protected:
    void SetUp() override
    {
        RecordCardTest::SetUp();
        db().executeScript("INSERT INTO SPGRUP (NAIM) VALUES ('Т-41');"
                           "INSERT INTO SPPRED (NAIM, isNotPred) VALUES ('Профессиональный цикл', 1);"
                           "INSERT INTO SPPRED (NAIM, isNotPred) VALUES ('Экзамен квалификационный', 2);"
                           "INSERT INTO SPPRED (NAIM, isNotPred) VALUES ('Экзамен по модулю', 2);");
        group = db().scalar("SELECT IDG FROM SPGRUP WHERE NAIM = 'Т-41'").toLongLong();
        db().execute("INSERT INTO SPNAGR (SORT, IDG, IDD) "
                     "SELECT 1, ?, IDD FROM SPPRED WHERE NAIM = 'Экзамен квалификационный'",
                     {group});
    }
    qint64 group = 0;
    CardResult addPlanRow(const QString& discipline)
    {
        auto card = open({.TableNo = Table::StudyPlans, .CurrentGroupId = group});
        choose(field<QComboBox>(card.get(), QStringLiteral("Cm1_1")),
               discipline + QStringLiteral(" (Заголовок раздела)"));
        click(child<QPushButton>(card.get(), QStringLiteral("Ok")));
        return card->result();
    }
};

TEST_F(PlanCardTest, HeadingLineOffersItsSubHeadingBelowIt)
{
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("Профессиональный цикл"), QStringLiteral("в том числе:")},
        {QStringLiteral("ВСЕГО часов теоретического обучения:"),
         QStringLiteral("в том числе аудиторных часов:")},
    };
    for (const auto& [heading, offered] : cases) {
        app.prompts().answer(Answer::Yes);
        const CardResult result = addPlanRow(heading);
        ASSERT_TRUE(result.DialogResult);
        EXPECT_TRUE(app.prompts().lastText().contains(offered)) << heading.toStdString();
        const auto below = db().first("SELECT SPPRED.NAIM FROM SPNAGR JOIN SPPRED ON SPPRED.IDD = SPNAGR.IDD "
                                      "WHERE SPNAGR.SORT = (SELECT SORT + 1 FROM SPNAGR WHERE IDN = ?)",
                                      {result.CurrentRecordId});
        ASSERT_TRUE(below) << heading.toStdString();
        EXPECT_EQ(below->text(u"NAIM"), offered);
    }
    app.prompts().clear();
    EXPECT_TRUE(
        addPlanRow(QStringLiteral("в том числе:")).DialogResult); // the sub-heading itself offers nothing
    EXPECT_TRUE(app.prompts().shown().empty());
}

TEST_F(PlanCardTest, APlanHoldsOneExaminationLine)
{
    const CardResult refused = [&] {
        auto card = open({.TableNo = Table::StudyPlans, .CurrentGroupId = group});
        choose(field<QComboBox>(card.get(), QStringLiteral("Cm1_1")),
               QStringLiteral("Экзамен по модулю (Экзамен)"));
        click(child<QPushButton>(card.get(), QStringLiteral("Ok")));
        EXPECT_TRUE(card->isVisible());
        EXPECT_TRUE(field<QComboBox>(card.get(), QStringLiteral("Cm1_1"))->hasFocus());
        return card->result();
    }();
    EXPECT_FALSE(refused.DialogResult);
    EXPECT_TRUE(app.prompts().lastText().contains(u"экзамен"));
    EXPECT_EQ(db().scalar("SELECT count(*) FROM SPNAGR").toInt(), 1);
}

TEST_F(RecordCardTest, AUserOtherThanAnAdministratorChangesOnlyHisOwnRowAndNotHisRole)
{
    db().execute("INSERT INTO USERS (NAIM, ROLE) VALUES ('Администратор', 0)");
    const qint64 administrator = db().lastInsertId();
    const qint64 operatorId =
        db().scalar("SELECT IDU FROM USERS WHERE NAIM = 'Оператор' AND ROLE = 1").toLongLong();
    ASSERT_GT(operatorId, 0);
    UserSettings(app.state()).setText(setting::Login, QStringLiteral("оператор"));
    {
        auto own = open({.TableNo = Table::Users, .CurrentRecordId = operatorId});
        EXPECT_FALSE(field<QComboBox>(own.get(), QStringLiteral("Cm1_1"))->isEnabled());
        EXPECT_TRUE(field(own.get(), QStringLiteral("Text1_2"))->isEnabled());
    }
    auto other = open({.TableNo = Table::Users, .CurrentRecordId = administrator});
    EXPECT_FALSE(field(other.get(), QStringLiteral("Text1_0"))->isEnabled());
    EXPECT_FALSE(other->save());
    EXPECT_TRUE(other->isVisible());
}

} // namespace
} // namespace gv::card

namespace gv::card {
namespace {

TEST_F(RecordCardTest, DateFieldsPasteAndCopyTheirDateAsText)
{
    auto card = open({.TableNo = Table::BlankReceipts});
    child<QWidget>(card.get(), QStringLiteral("DT1_0"))->setFocus();
    const std::pair<QString, QDate> cases[] = {
        {QStringLiteral("15.03.2026"), QDate(2026, 3, 15)},
        {QStringLiteral("не дата"), QDate(2026, 3, 15)}, // any other text leaves the date
    };
    for (const auto& [pasted, expected] : cases) {
        QApplication::clipboard()->setText(pasted);
        pasteIntoActiveField(card->form());
        EXPECT_EQ(card->model().value(receipt::date).toDate(), expected) << pasted.toStdString();
    }
    QApplication::clipboard()->clear();
    copyFromActiveField(card->form());
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("15.03.2026"));
}

} // namespace
} // namespace gv::card

namespace gv::card {
namespace {

// A card opened on a row of the sample college and left as it came asks nothing when cancelled,
// whatever its table, after each field was entered and left.
TEST_F(RecordCardTest, AnUntouchedCardCancelledAsksNothing)
{
    test::useDatabase(app, database::Content::Sample);
    for (int t = 0; t < tableCount; ++t) {
        const Table table = static_cast<Table>(t);
        const CardDefinition* definition = cardDefinition(table);
        if (!definition || table == Table::Blanks)
            continue;
        const std::string keys = ("SELECT " + definition->keyField + " AS k FROM " + definition->tableName +
                                  " ORDER BY " + definition->keyField + " LIMIT 30")
                                     .toStdString();
        for (const sql::Row& row : db().select(keys)) {
            const qint64 id = row.integer(u"k");
            app.prompts().clear();
            auto card = open({.TableNo = table, .CurrentRecordId = id});
            // Into every field by the mouse (a check box, which a click ticks, by the keyboard) and
            // out by Tab, as a user reads the card, then "Отмена".
            for (int i = 0; i < card->model().count(); ++i) {
                QWidget* editor = card->form().focusTarget(i);
                if (!editor || !editor->isEnabled() || !editor->isVisible())
                    continue;
                if (card->model().field(i).KindCode == FieldKind::Check)
                    editor->setFocus(Qt::TabFocusReason);
                else
                    QTest::mouseClick(editor, Qt::LeftButton, {}, QPoint(5, editor->height() / 2));
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            }
            QTest::mouseClick(child<QPushButton>(card.get(), QStringLiteral("Cancel")), Qt::LeftButton);
            EXPECT_TRUE(app.prompts().shown().empty()) << definition->tableName.toStdString() << " " << id
                                                       << ": " << app.prompts().lastText().toStdString();
            EXPECT_FALSE(card->isVisible()) << definition->tableName.toStdString() << " " << id;
        }
    }
}

// A college that teaches only courses of further education makes its first group, an upskilling
// course, with no speciality and no qualification; a group of no such period still names both.
TEST_F(RecordCardTest, AFurtherEducationGroupNeedsNoSpecialityNorQualification)
{
    ASSERT_EQ(count("SPOTD"), 0);
    auto card = open({.TableNo = Table::Groups});
    typeInto(field(card.get(), QStringLiteral("Text1_0")), QStringLiteral("ПК-01-26"));
    typeInto(field(card.get(), QStringLiteral("Text1_5")), QStringLiteral("72"));
    click(child<QPushButton>(card.get(), QStringLiteral("Ok")));
    EXPECT_TRUE(card->isVisible());
    EXPECT_EQ(
        app.prompts().lastText(),
        QStringLiteral("Необходимо обязательно выбрать строку в списке \"! Специальность/профессия\"."));
    test::typeDate(child<QWidget>(card.get(), QStringLiteral("DT2_21")), QStringLiteral("12.01.2026"));
    test::typeDate(child<QWidget>(card.get(), QStringLiteral("DT2_22")), QStringLiteral("23.01.2026"));
    click(child<QPushButton>(card.get(), QStringLiteral("Ok")));
    ASSERT_TRUE(card->result().DialogResult) << app.prompts().lastText().toStdString();
    EXPECT_EQ(
        db().scalar("SELECT NAIM || ' ' || NormTime || ' ' || date_S || ' ' || (coalesce(IDO, 0) = 0) || "
                    "(KVAL IS NULL) FROM SPGRUP")
            .toString(),
        QStringLiteral("ПК-01-26 72 2026-01-12 11"));
}

// A new card, opened as its list window opens it and left untouched, asks nothing on "Отмена":
// what the card proposed is no change of the user's.
TEST_F(RecordCardTest, AnUntouchedNewCardCancelledAsksNothing)
{
    test::useDatabase(app, database::Content::Sample);
    for (int t = 0; t < tableCount; ++t) {
        const Table table = static_cast<Table>(t);
        const CardDefinition* definition = cardDefinition(table);
        if (!definition || table == Table::Blanks)
            continue;
        app.prompts().clear();
        auto card = open({.TableNo = table, .CurrentGroupId = 3, .ParentRecordId = 3});
        QTest::mouseClick(child<QPushButton>(card.get(), QStringLiteral("Cancel")), Qt::LeftButton);
        EXPECT_TRUE(app.prompts().shown().empty())
            << definition->tableName.toStdString() << ": " << app.prompts().lastText().toStdString();
        EXPECT_FALSE(card->isVisible()) << definition->tableName.toStdString();
    }
}

} // namespace
} // namespace gv::card
