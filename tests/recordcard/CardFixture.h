#pragma once

// A small database with the tables the card tests touch, and lists read from it.

#include "platform/sql/Database.h"
#include "recordcard/CardStore.h"
#include "support/TestApp.h"

namespace gv::test {

inline void createCardTables(sql::Database& db)
{
    db.executeScript(R"(
        CREATE TABLE SPPRED (IDD INTEGER PRIMARY KEY AUTOINCREMENT, NAIM TEXT(255) COLLATE NOCASE,
                             isNotPred INTEGER DEFAULT 0, maxBall REAL, extra TEXT(20));
        CREATE TABLE SPBALL (IDB INTEGER PRIMARY KEY AUTOINCREMENT, OCEN TEXT(1), NAIM TEXT(255));
        CREATE TABLE USERS (IDU INTEGER PRIMARY KEY AUTOINCREMENT, NAIM TEXT(50) COLLATE NOCASE, ROLE INTEGER,
                            PSSW TEXT(255), MEMO TEXT);
        CREATE TABLE SPTPGR (IDT INTEGER PRIMARY KEY AUTOINCREMENT, NAIM TEXT(255) COLLATE NOCASE,
                             Tmp1 TEXT(255), Tmp2 TEXT(255), Tmp3 TEXT(255), Tmp4 TEXT(255), Tmp5 TEXT(255),
                             Tmp6 TEXT(255), Tmp7 TEXT(255), Tmp8 TEXT(255), Tmp9 TEXT(255), Tmp10 TEXT(255),
                             Tmp22 TEXT(255), oTmp1 TEXT(255));
        CREATE TABLE INF (IDLU INTEGER PRIMARY KEY AUTOINCREMENT, IDT INTEGER, NAIM TEXT, Change TEXT,
                          FIORUK TEXT(100), FIODirAll TEXT(255), isIO INTEGER DEFAULT 0, NAIMMED TEXT,
                          GORODMED TEXT(255), DRUO TEXT(255), OGRN TEXT(255), KPP TEXT(255), prAct INTEGER,
                          OOo INTEGER, TopPronter INTEGER, regionID INTEGER, reestr INTEGER DEFAULT 0,
                          TaimOut INTEGER, REF INTEGER);
        CREATE TABLE SPNAGR (IDN INTEGER PRIMARY KEY AUTOINCREMENT, SORT INTEGER, IDG INTEGER, IDD INTEGER,
                             NAIM TEXT, CH TEXT(50), IDZ INTEGER, LINE INTEGER DEFAULT 0, kursovaya INTEGER DEFAULT 0,
                             Auto INTEGER DEFAULT 0);
        CREATE TABLE BLANK_DOC (IDBD INTEGER PRIMARY KEY AUTOINCREMENT, dateDoc TEXT, idt INTEGER, vidDoc INTEGER,
                                tipDoc INTEGER, nom_doc TEXT(50), nom_act TEXT(50));
        CREATE TABLE BLANK (idbl INTEGER PRIMARY KEY AUTOINCREMENT, IDBD INTEGER, nomser TEXT(250), status INTEGER,
                            comment TEXT, dateVid TEXT);
        CREATE TABLE SPGRUP (IDG INTEGER PRIMARY KEY AUTOINCREMENT, NAIM TEXT(255) COLLATE NOCASE);
        INSERT INTO SPGRUP (NAIM) VALUES ('Т-41');
        INSERT INTO SPTPGR (NAIM) VALUES ('Типография Гознак');
        INSERT INTO INF (IDT, prAct, OOo, REF) VALUES (1, 1, 1, 77);
    )");
}

// The lists the card tests need: fixed ones as data, the rest from the tables.
inline card::ListItems testList(const sql::Database& db, int code)
{
    using card::ListItems;
    switch (code) {
    case gv::lcDisciplineTypes:
        return {{QStringLiteral("Дисциплина"), 0},
                {QStringLiteral("Заголовок раздела"), 1},
                {QStringLiteral("Экзамен"), 2},
                {QStringLiteral("Практика"), 3}};
    case gv::lcRoles:
        return {{QStringLiteral("Администратор"), 0},
                {QStringLiteral("Оператор"), 1},
                {QStringLiteral("Пользователь"), 2}};
    case gv::lcBlankKinds:
        return {{QStringLiteral("Диплом"), 0},
                {QStringLiteral("Диплом с отличием"), 1},
                {QStringLiteral("Справка об обучении"), 2},
                {QStringLiteral("Удостоверение"), 6}};
    case gv::lcOfficeSuites:
        return {{QStringLiteral("Microsoft Office"), 1},
                {QStringLiteral("OpenOffice"), 2},
                {QStringLiteral("LibreOffice"), 3}};
    case gv::lcLegalActs:
        return {{QStringLiteral("Приказ №906 от 14.10.2022 г."), 2}};
    case gv::lcWeekWords:
        return {{QStringLiteral("неделя"), 1}, {QStringLiteral("недели"), 2}, {QStringLiteral("недель"), 3}};
    case gv::lcPrintingHouses: {
        ListItems items;
        for (const sql::Row& row : db.select("SELECT IDT, NAIM FROM SPTPGR ORDER BY IDT"))
            items.push_back({row.text(u"NAIM"), static_cast<int>(row.integer(u"IDT"))});
        return items;
    }
    case gv::lcGroups: {
        ListItems items;
        for (const sql::Row& row : db.select("SELECT IDG, NAIM FROM SPGRUP ORDER BY NAIM"))
            items.push_back({row.text(u"NAIM"), static_cast<int>(row.integer(u"IDG"))});
        return items;
    }
    case gv::lcDisciplines: {
        ListItems items;
        for (const sql::Row& row : db.select("SELECT IDD, NAIM FROM SPPRED ORDER BY NAIM"))
            items.push_back({row.text(u"NAIM"), static_cast<int>(row.integer(u"IDD"))});
        return items;
    }
    default:
        return {};
    }
}

class CardTest : public ::testing::Test
{
protected:
    CardTest()
    {
        app.state().mainDb = sql::Database::openInMemory();
        createCardTables(db());
    }
    sql::Database& db() { return app.state().db(); }
    card::ListProvider lists()
    {
        return [this](int code, qint64) { return testList(db(), code); };
    }
    TestApp app;
};

} // namespace gv::test
