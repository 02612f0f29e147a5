#include "service/RegisterConnection.h"

#include "platform/sql/Database.h"
#include "support/Widgets.h"
#include "support/database/DatabaseFixture.h"

#include <QComboBox>
#include <QPushButton>

namespace gv::test {
namespace {

class RegisterConnection : public DatabaseFixture
{
protected:
    std::unique_ptr<RegisterConnectionDialog> open()
    {
        auto dialog = std::make_unique<RegisterConnectionDialog>(
            app.state(), QStringLiteral("https://default"), [this] { ++manuals; });
        dialog->show();
        return dialog;
    }
    qint64 rows() { return db().scalar("SELECT COUNT(*) FROM OPTIONRCD").toLongLong(); }
    int manuals = 0;
};

TEST_F(RegisterConnection, ChecksInOrderThenKeepsOneRowWithTheCodeSealed)
{
    struct Case
    {
        QString address, token, message;
    };
    const Case cases[] = {
        {QString(), QStringLiteral("код"), QStringLiteral("Необходимо обязательно заполнить адрес сервера!")},
        {QStringLiteral("https://a"), QString(),
         QStringLiteral("Необходимо обязательно заполнить код доступа!")},
    };
    for (const Case& c : cases) {
        auto dialog = open();
        EXPECT_EQ(child<QLineEdit>(dialog.get(), QStringLiteral("Txt"))->text(),
                  QStringLiteral("https://default"));
        EXPECT_EQ(child<QComboBox>(dialog.get(), QStringLiteral("Cm1"))->currentText(),
                  QStringLiteral("Версия 1"));
        typeInto(child<QLineEdit>(dialog.get(), QStringLiteral("Txt")), c.address);
        typeInto(child<QLineEdit>(dialog.get(), QStringLiteral("Txt1")), c.token);
        click(child<QPushButton>(dialog.get(), QStringLiteral("OKButton")));
        EXPECT_EQ(app.prompts().lastText(), c.message);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(rows(), 0);
    }

    for (const QString& token : {QStringLiteral("первый"), QStringLiteral("  ")}) {
        auto dialog = open();
        typeInto(child<QLineEdit>(dialog.get(), QStringLiteral("Txt1")), token);
        click(child<QPushButton>(dialog.get(), QStringLiteral("OKButton")));
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(rows(), 1);
        const auto row = db().first("SELECT HostName, token, version FROM OPTIONRCD");
        EXPECT_EQ(row->text(u"HostName"), QStringLiteral("https://default"));
        EXPECT_EQ(row->integer(u"version"), 1);
        EXPECT_NE(row->text(u"token"), token);
        EXPECT_EQ(child<QLineEdit>(open().get(), QStringLiteral("Txt1"))->text(), token);
    }
}

TEST_F(RegisterConnection, CancelKeepsTheRowAndStoredValuesShowAsStored)
{
    db().execute(
        "INSERT INTO OPTIONRCD (HostName, token, version) VALUES ('https://stored', 'not sealed', 7)");
    auto dialog = open();
    EXPECT_EQ(child<QLineEdit>(dialog.get(), QStringLiteral("Txt"))->text(),
              QStringLiteral("https://stored"));
    // An unknown version shows the first entry; a code in the clear is not taken as a code.
    EXPECT_EQ(child<QComboBox>(dialog.get(), QStringLiteral("Cm1"))->currentIndex(), 0);
    EXPECT_EQ(child<QLineEdit>(dialog.get(), QStringLiteral("Txt1"))->text(), QString());
    click(child<QPushButton>(dialog.get(), QStringLiteral("cmdApply")));
    EXPECT_EQ(manuals, 1);
    typeInto(child<QLineEdit>(dialog.get(), QStringLiteral("Txt")), QStringLiteral("https://changed"));
    click(child<QPushButton>(dialog.get(), QStringLiteral("CancelButton")));
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(db().scalar("SELECT HostName FROM OPTIONRCD").toString(), QStringLiteral("https://stored"));
}

} // namespace
} // namespace gv::test
