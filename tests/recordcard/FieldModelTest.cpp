#include "recordcard/FieldModel.h"
#include "recordcard/CardStore.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace gv::card {
namespace {

CardLayout sample()
{
    return {{.FieldCaption = QStringLiteral("Наименование")},
            {.FieldCaption = QStringLiteral("Максимальный балл")},
            {.FieldCaption = QStringLiteral("Тип"), .KindCode = FieldKind::List}};
}

TEST(FieldModelTest, ChangeMarksTheCaptionOnceAndTheMarkSticks)
{
    FieldModel model(sample());
    model.setCaption(QStringLiteral("Дисциплина: Физика"));
    {
        LoadingScope loading(model);
        model.load(0, QStringLiteral("Физика"));
        model.setValue(2, 2); // a rule during loading marks nothing
    }
    EXPECT_FALSE(model.isModified());
    EXPECT_EQ(model.caption(), QStringLiteral("Дисциплина: Физика"));

    QSignalSpy changed(&model, &FieldModel::valueChanged);
    model.setValue(0, QStringLiteral("Химия"));
    model.setValue(0, QStringLiteral("Химия 2"));
    EXPECT_EQ(model.caption(), QStringLiteral("Дисциплина: Физика *"));
    model.setValue(0, QStringLiteral("Физика")); // typing the old value back keeps the mark
    EXPECT_TRUE(model.isModified());
    EXPECT_EQ(model.caption(), QStringLiteral("Дисциплина: Физика *"));
    EXPECT_EQ(changed.count(), 3);
}

TEST(FieldModelTest, NewRecordGetsTheMarkAtItsFirstChange)
{
    FieldModel model(sample());
    model.setModified(true);
    model.setCaption(QStringLiteral("Дисциплина: Новый"));
    EXPECT_EQ(model.caption(), QStringLiteral("Дисциплина: Новый"));
    model.setValue(1, QStringLiteral("5"));
    EXPECT_EQ(model.caption(), QStringLiteral("Дисциплина: Новый *"));
}

TEST(FieldModelTest, FieldIndexByCaption)
{
    const FieldModel model(sample());
    struct Case
    {
        QString caption;
        bool trimmed;
        int expected;
    };
    const Case cases[] = {
        {QStringLiteral("максимальный балл"), false, 1},
        {QStringLiteral("ТИП"), false, 2},
        {QStringLiteral("Тип "), false, 0},  // the record card does not trim
        {QStringLiteral("  тип "), true, 2}, // the student card does
        {QStringLiteral("Нет такого"), false, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(model.fieldIndexByCaption(c.caption, c.trimmed), c.expected) << c.caption.toStdString();
}

TEST(FieldModelTest, ListValueZeroIsAValueAndAnUnknownOneIsKept)
{
    FieldModel model(sample());
    model.setItems(2, {{QStringLiteral("Дисциплина"), 0}, {QStringLiteral("Экзамен"), 2}});
    model.load(2, qint64(0));
    EXPECT_EQ(model.itemText(2), QStringLiteral("Дисциплина"));
    model.load(2, qint64(9));
    EXPECT_EQ(model.itemText(2), QString());
    EXPECT_EQ(model.value(2).toLongLong(), 9);
}

TEST(CardRulesTest, ShortName)
{
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("Кузнецов Олег Ильич"), QStringLiteral("Кузнецов О.И.")},
        {QStringLiteral("Сидорова Анна"), QStringLiteral("Сидорова А.")},
        {QStringLiteral("Сидорова"), QStringLiteral("Сидорова")},
        {QStringLiteral("\r\n  Петров Иван Сергеевич Младший\t"), QStringLiteral("Петров И.С.")},
        {QStringLiteral("Орлов Е\u0308жи Сергеевич"), QStringLiteral("Орлов Е\u0308.С.")}, // Ё by its mark
        {QString(), QString()},
    };
    for (const auto& [full, expected] : cases)
        EXPECT_EQ(shortName(full), expected) << full.toStdString();
}

TEST(CardRulesTest, ClearSpecCharsTrimsControlCharactersAtTheEndsOnly)
{
    EXPECT_EQ(clearSpecChars(QStringLiteral("\r\n Первая строка\r\nВторая \t\r\n")),
              QStringLiteral("Первая строка\r\nВторая"));
}

} // namespace
} // namespace gv::card
