#include "CoreDb.h"
#include "Printers.h"

#include "core/lists/FillCombo.h"
#include "core/lists/ListCodes.h"
#include "core/lists/ValueLists.h"

#include <QComboBox>

using namespace gv;
using gv::test::CoreDb;

namespace {

class Fill : public CoreDb
{
protected:
    ListItems shown(const QComboBox& combo)
    {
        ListItems result;
        for (int i = 0; i < combo.count(); ++i)
            result.push_back({combo.itemText(i), combo.itemData(i).toInt()});
        return result;
    }
    QStringList texts(int code, int param = 0)
    {
        QStringList result;
        for (const ListItem& item : listItems(state(), code, param))
            result.append(item.text);
        return result;
    }
};

} // namespace

TEST_F(Fill, ClearingFillSelectsNothingAndHoldsItsItemsOnce)
{
    QComboBox combo;
    FillCombo(state(), &combo, lcBlankStatuses);
    FillCombo(state(), &combo, lcBlankStatuses);
    EXPECT_EQ(shown(combo), (ListItems{{"Не выдан", 0}, {"Выдан", 1}, {"Списан", 2}}));
    EXPECT_EQ(combo.currentIndex(), -1);

    for (int code : {0, 5, 13, 34, 99, 255}) {
        FillCombo(state(), &combo, code);
        EXPECT_EQ(combo.count(), 0) << code;
    }
}

TEST_F(Fill, KeepAppendsAfterTheCallersItemsAndKeepsTheSelection)
{
    run("INSERT INTO SPGRUP (NAIM) VALUES ('Б-21'), ('А-11')");
    QComboBox combo;
    combo.addItem("Все группы", 0);
    combo.setCurrentIndex(0);
    FillCombo(state(), &combo, lcPlainGroups, true);
    EXPECT_EQ(shown(combo), (ListItems{{"Все группы", 0}, {"А-11", 2}, {"Б-21", 1}}));
    EXPECT_EQ(combo.currentIndex(), 0);
    FillCombo(state(), &combo, lcGenders, true);
    EXPECT_EQ(combo.count(), 5);
    EXPECT_EQ(combo.currentIndex(), 0);
}

TEST_F(Fill, FixedListWinsOverTheSourceOfTheSameCode)
{
    run("INSERT INTO USERS (NAIM) VALUES ('admin')");
    EXPECT_EQ(texts(lcIssuedDocKinds), QStringList({"Диплом", "Свидетельство", "Справка об обучении"}));
}

TEST_F(Fill, EmptySourceLeavesTheComboEmpty)
{
    QComboBox combo;
    FillCombo(state(), &combo, lcGroups);
    EXPECT_EQ(combo.count(), 0);
    EXPECT_EQ(combo.currentIndex(), -1);
}

TEST_F(Fill, StudentsOfAGroupOrOfAll)
{
    run("INSERT INTO SPSTUD (IDG, FAM, IM, OTCH) VALUES (1, 'Яковлев', 'Ян', NULL), (2, 'Абрамова', NULL, "
        "'Петровна'), (1, 'абрамов', ' Иван ', 'Ильич')");
    EXPECT_EQ(texts(lcGroupStudents, 1), QStringList({"абрамов Иван Ильич", "Яковлев Ян"}));
    const QStringList all{"абрамов Иван Ильич", "Абрамова  Петровна", "Яковлев Ян"};
    EXPECT_EQ(texts(lcGroupStudents, 0), all);
    EXPECT_EQ(texts(lcGroupStudents, -3), all);
    EXPECT_EQ(listItems(state(), lcGroupStudents, 2).front().value, 2);
}

TEST_F(Fill, NullDisplayGivesAnEmptyTextThatKeepsItsKey)
{
    run("INSERT INTO SPOTD (NAIM) VALUES (NULL)");
    EXPECT_EQ(listItems(state(), lcSpecialities), (ListItems{{"", 1}}));
}

TEST_F(Fill, DisciplineLinesShowTheirKind)
{
    run("INSERT INTO SPPRED (NAIM, isNotPred) VALUES ('Физика', 0), ('Раздел', 1), ('Итоговый', 2), "
        "('Учебная', 3), ('Без вида', NULL)");
    EXPECT_EQ(texts(lcDisciplines),
              QStringList({"Без вида (Практика)", "Итоговый (Экзамен)", "Раздел (Заголовок раздела)",
                           "Учебная (Практика)", "Физика (Дисциплина)"}));
    EXPECT_EQ(texts(lcTaughtDisciplines), QStringList({"Без вида (Практика)", "Раздел (Заголовок раздела)",
                                                       "Учебная (Практика)", "Физика (Дисциплина)"}));
}

TEST_F(Fill, GroupKindsByTheirDates)
{
    run("INSERT INTO SPGRUP (NAIM, date_S, date_Po, date_SA, date_PoA, IDM) VALUES "
        "('Обычная', NULL, NULL, NULL, NULL, 0), "
        "('Начата', '2024-09-01', NULL, NULL, NULL, NULL), "
        "('Полная', '2024-09-01', '2025-06-30', NULL, NULL, 3), "
        "('Автошкола', NULL, NULL, NULL, '2025-06-30', NULL)");
    EXPECT_EQ(texts(lcPlainGroups), QStringList({"Автошкола", "Обычная"}));
    EXPECT_EQ(texts(lcRetrainingGroups), QStringList({"Начата", "Полная"}));
    EXPECT_EQ(texts(lcDatedGroups), QStringList({"Полная"}));
    EXPECT_EQ(texts(lcDrivingGroups), QStringList({"Автошкола"}));
    EXPECT_EQ(texts(lcMedicalGroups), QStringList({"Полная"}));
}

TEST_F(Fill, SpecialityCodeSplitsAtItsFirstBlank)
{
    run("INSERT INTO SPSHABLON (CodNP) VALUES ('09.02.07 Информационные системы '), ('08.00.00'), (NULL)");
    EXPECT_EQ(texts(lcSpecCodes), QStringList({"08.00.00", "09.02.07"}));
    EXPECT_EQ(texts(lcSpecNames), QStringList({"", " Информационные системы"}));
    EXPECT_EQ(listItems(state(), lcSpecCodeNames).size(), 2u);
}

TEST_F(Fill, FilteredSources)
{
    run("INSERT INTO NAPRAV (ido, name) VALUES (4, 'Профиль'), (5, 'Другой')");
    run("INSERT INTO NAMETABLE (nomTable, namePole) VALUES (3, 'Фамилия'), (0, 'Дисциплина')");
    EXPECT_EQ(texts(lcOrientations, 4), QStringList({"Профиль"}));
    EXPECT_TRUE(texts(lcOrientations, 0).isEmpty());
    state().search.tableNo = 3;
    EXPECT_EQ(texts(lcSearchFields, 0), QStringList({"Фамилия"}));
}

TEST_F(Fill, UnreadableSourceGivesNoItemsAndIsLogged)
{
    app.expectLoggedFailures = true;
    EXPECT_TRUE(listItems(state(), lcLevelMedSpecialities).empty());
    state().mainDb.reset();
    QComboBox combo;
    combo.addItem("есть");
    FillCombo(state(), &combo, lcGroups, true);
    EXPECT_EQ(combo.count(), 1);
    EXPECT_EQ(app.loggedFailures.size(), 2);
}

TEST_F(Fill, LongListsShareOneModel)
{
    QComboBox first;
    QComboBox second;
    FillCombo(state(), &first, lcProfessions);
    FillCombo(state(), &second, lcProfessions);
    EXPECT_EQ(first.model(), second.model());
    EXPECT_EQ(first.count(), 5277);
    EXPECT_EQ(first.currentIndex(), -1);

    QFile file(app.path("spec.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Tokar");
    file.close();
    QComboBox third;
    FillCombo(state(), &third, lcProfessions);
    EXPECT_EQ(third.count(), 1);
    EXPECT_EQ(first.count(), 5277); // an open card keeps what it showed

    FillCombo(state(), &first, lcGenders); // leaves the shared model untouched
    EXPECT_EQ(second.count(), 5277);
}

TEST_F(Fill, ListViewRowsCarryTheirKeyInTheSecondColumn)
{
    run("INSERT INTO SPGRUP (NAIM) VALUES ('Б'), ('А')");
    ValueListModel model;
    model.append({{"уже", 0}});
    FillListView(state(), model, lcGroups);
    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.index(1, 0).data().toString(), "А");
    EXPECT_EQ(model.index(1, 1).data().toString(), "2");
    EXPECT_EQ(model.index(2, 1).data().toString(), "1");
}
