#include "Fixture.h"

namespace gv::printing::test {

namespace {

constexpr std::string_view schema = R"(
CREATE TABLE INF (IDLU INTEGER PRIMARY KEY AUTOINCREMENT, IDT INTEGER, NAIM TEXT, Change TEXT, FIORUK TEXT(100),
  FIODirAll TEXT(255), isIO INTEGER DEFAULT 0, NAIMMED TEXT, GORODMED TEXT(255), TopPronter INTEGER DEFAULT 0,
  reestr INTEGER DEFAULT 0, prAct INTEGER DEFAULT 1, OOo INTEGER);
CREATE TABLE SPTPGR (IDT INTEGER PRIMARY KEY AUTOINCREMENT, NAIM TEXT(255), Tmp1 TEXT(255), Tmp2 TEXT(255),
  Tmp3 TEXT(255), Tmp4 TEXT(255), Tmp5 TEXT(255), Tmp6 TEXT(255), Tmp7 TEXT(255), Tmp8 TEXT(255), Tmp9 TEXT(255),
  Tmp10 TEXT(255), Tmp22 TEXT(255), oTmp1 TEXT(255), oTmp2 TEXT(255), oTmp3 TEXT(255), oTmp4 TEXT(255),
  oTmp5 TEXT(255), oTmp6 TEXT(255), oTmp7 TEXT(255), oTmp8 TEXT(255), oTmp9 TEXT(255), oTmp10 TEXT(255),
  oTmp22 TEXT(255));
CREATE TABLE SPOTD (IDO INTEGER PRIMARY KEY AUTOINCREMENT, KVAL TEXT, NormTime TEXT(100), MEMO TEXT, NAIM TEXT(255));
CREATE TABLE SPFORM (IDF INTEGER PRIMARY KEY AUTOINCREMENT, NAIM TEXT(255), NAIM2 TEXT(255));
CREATE TABLE SPUR (IDX INTEGER PRIMARY KEY AUTOINCREMENT, NAIM TEXT(255));
CREATE TABLE SPVDOC (IDV INTEGER PRIMARY KEY AUTOINCREMENT, NAIM TEXT(255));
CREATE TABLE SPUCH (IDZ INTEGER PRIMARY KEY AUTOINCREMENT, NAIM TEXT(50), MEMO TEXT);
CREATE TABLE SPMED (IDM INTEGER PRIMARY KEY AUTOINCREMENT, NAIM TEXT(255));
CREATE TABLE NAPRAV (IDNAR INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT, ido INTEGER);
CREATE TABLE SPGRUP (IDG INTEGER PRIMARY KEY AUTOINCREMENT, IDO INTEGER, NAIM TEXT(100), IDF INTEGER,
  Dat TEXT, DatGAK TEXT, KVAL TEXT, Spec TEXT, FIOGAK TEXT(100), FIOSEK TEXT(100), NormTime TEXT(100),
  IDX INTEGER, DOPOL TEXT, PRGAK TEXT(255), frdo INTEGER DEFAULT 0, date_S TEXT, date_Po TEXT, date_SA TEXT,
  date_PoA TEXT, IDNAR INTEGER, IDM INTEGER, isIO INTEGER DEFAULT 0, DatMed TEXT, DatGAKMed TEXT,
  PRGAKMed TEXT(50), naprA TEXT(255), kvalExzam TEXT(255), ProfProgNamDopG TEXT(255), NamKvalDpoG TEXT(255));
CREATE TABLE SPSTUD (ID INTEGER PRIMARY KEY AUTOINCREMENT, IDG INTEGER, FAM TEXT(100), IM TEXT(100),
  OTCH TEXT(100), FamD TEXT(100), ImD TEXT(100), OtchD TEXT(100), REGNOM TEXT(30), DIPL TEXT(30), Dat TEXT,
  D_R TEXT, M_R TEXT(255), DocYr INTEGER, DocS TEXT(30), DocN TEXT(30), IDV INTEGER, PosYr INTEGER,
  PosOU INTEGER, ZavYr INTEGER, ZavOU INTEGER, Otl INTEGER DEFAULT 0, DOPOL TEXT, PROTCH TEXT(255), SPEC TEXT,
  KVAL TEXT, PRIL TEXT(255), DUBL INTEGER DEFAULT 0, isForm INTEGER DEFAULT 0, isSokr INTEGER DEFAULT 0,
  REGNOMMED TEXT(30), NOMMED TEXT(13) CHECK (length(NOMMED) <= 13), DUBLMED INTEGER DEFAULT 0, regnomDoc TEXT(30), regnomSvid TEXT(30),
  regnomUd TEXT(30), kvalStud TEXT, kodDoc TEXT(255), PCodSpec INTEGER DEFAULT -1, seriaDocDop TEXT(255),
  nomDocDop TEXT(255), ProfProgNamDop TEXT(255), NamKvalDpo TEXT(255), srokObDpo TEXT(255),
  regnomAuto TEXT(255), DUBLAuto INTEGER DEFAULT 0, MEMOAuto TEXT(255), datasvidauto TEXT, dataGAKstud TEXT,
  prGAKstud TEXT(255), seriasvid TEXT(255), seriaprilsvid TEXT(255), datesvid TEXT, seriasvidauto TEXT(255),
  seriaDocFRDOPO TEXT(255), nomDocFRDOPO TEXT(255), srokObFRDOPO TEXT(255), dublSvid INTEGER DEFAULT 0,
  mestoSt TEXT(255));
CREATE TABLE SPPRED (IDD INTEGER PRIMARY KEY AUTOINCREMENT, NAIM TEXT, isNotPred INTEGER DEFAULT 0);
CREATE TABLE SPBALL (IDB INTEGER PRIMARY KEY AUTOINCREMENT, OCEN TEXT(1), NAIM TEXT(100));
CREATE TABLE EXAM (IDE INTEGER PRIMARY KEY AUTOINCREMENT, SORT INTEGER, ID INTEGER, IDD INTEGER, NAIM TEXT,
  CH TEXT(50), IDB INTEGER, IDZ INTEGER, kursovaya INTEGER DEFAULT 0, VidDokum INTEGER);
CREATE TABLE EXAM_PRAK (IDNP INTEGER PRIMARY KEY AUTOINCREMENT, SORT INTEGER, ID INTEGER, typePr INTEGER,
  kindActiv TEXT, means TEXT, place TEXT(255));
CREATE TABLE BLANK_DOC (IDBD INTEGER PRIMARY KEY AUTOINCREMENT, dateDoc TEXT, idt INTEGER, vidDoc INTEGER,
  tipDoc INTEGER, nom_doc TEXT(50), nom_act TEXT(50));
CREATE TABLE BLANK (idbl INTEGER PRIMARY KEY AUTOINCREMENT, IDBD INTEGER, nomser TEXT(250), status INTEGER,
  comment TEXT, dateVid TEXT);
)";

constexpr std::string_view rows = R"(
INSERT INTO SPTPGR (NAIM, Tmp1, oTmp1) VALUES ('Гознак', 'Титул диплома Гознак.dot', 'Титул диплома Гознак.ott');
INSERT INTO INF (IDT, NAIM, FIORUK, FIODirAll, NAIMMED, GORODMED)
  VALUES (1, 'Государственное бюджетное профессиональное образовательное учреждение «Образцовый колледж»',
          'Иванова А.Б.', 'Иванова Анна Борисовна', 'Образцовом колледже', 'г. Образцовск');
INSERT INTO SPOTD (KVAL, NormTime, MEMO) VALUES ('Бухгалтер', '2 года 10 месяцев',
  '38.02.01 Экономика и бухгалтерский учет (по отраслям)');
INSERT INTO SPFORM (NAIM, NAIM2) VALUES ('Очная', 'очной');
INSERT INTO SPVDOC (NAIM) VALUES ('Основное общее образование');
INSERT INTO NAPRAV (Name, ido) VALUES ('бухгалтерский учёт в бюджетных учреждениях', 1);
INSERT INTO SPGRUP (IDO, NAIM, IDF, Dat, DatGAK, KVAL, Spec, FIOGAK, PRGAK, frdo, IDNAR)
  VALUES (1, 'Б-41', 1, '2020-06-30', '2020-06-28', 'бухгалтер',
          '38.02.01 Экономика и бухгалтерский учет (по отраслям)', 'Петров П.П.', '7', -1, 1);
INSERT INTO SPSTUD (IDG, FAM, IM, OTCH, FamD, ImD, OtchD, REGNOM, DIPL, D_R, DocYr, IDV, Otl, isForm, DOPOL)
  VALUES (1, 'Иванов', 'Иван', 'Иванович', 'Иванову', 'Ивану', 'Ивановичу', '1234', '123456 0000001',
          '2002-03-05', 2017, 1, -1, -1, 'Сдал <delta>-тест');
INSERT INTO SPSTUD (IDG, FAM, IM, OTCH, FamD, ImD, OtchD) VALUES (1, 'Петрова', 'Мария', 'Сергеевна', 'Петровой', 'Марии', 'Сергеевне');
INSERT INTO SPSTUD (IDG, FAM, IM, OTCH) VALUES (1, 'Сидоров', 'Олег', 'Петрович');
INSERT INTO SPBALL (OCEN, NAIM) VALUES ('5', 'отлично'), ('4', 'хорошо'), ('+', 'зачтено');
INSERT INTO SPPRED (NAIM, isNotPred) VALUES ('Общий гуманитарный цикл', 1), ('История', 0), ('Математика', 0),
  ('Государственный экзамен', 2), ('Курсовая работа по бухгалтерскому учёту', 0);
INSERT INTO EXAM (SORT, ID, IDD, CH, IDB, kursovaya, VidDokum) VALUES
  (1, 1, 1, '468', NULL, 0, 0), (3, 1, 3, '72', 2, 0, 0), (2, 1, 2, '48', 1, 0, NULL),
  (4, 1, 4, '', 1, 0, 0), (5, 1, 5, '', 1, -1, 0), (6, 1, 2, '36', 3, 0, 3), (1, 2, 2, '48', 2, 0, 0);
INSERT INTO EXAM_PRAK (SORT, ID, typePr, kindActiv, means, place) VALUES
  (2, 1, 2, 'Ведение учёта', 'Бухгалтерские программы', 'ООО «Ромашка»'),
  (1, 1, 1, 'Документирование', 'Учебный кабинет', 'Колледж');
)";

} // namespace

std::unique_ptr<sql::Database> smallCollege()
{
    auto db = sql::Database::openInMemory();
    db->executeScript(schema);
    db->executeScript(rows);
    return db;
}

qint64 addReceipt(sql::Database& db, int registerKind, int part, qint64 house)
{
    db.execute("INSERT INTO BLANK_DOC (idt, vidDoc, tipDoc) VALUES (?, ?, ?)", {house, registerKind, part});
    return db.lastInsertId();
}

qint64 addBlank(sql::Database& db, qint64 receipt, const QString& nomser, int status)
{
    db.execute("INSERT INTO BLANK (IDBD, nomser, status) VALUES (?, ?, ?)", {receipt, nomser, status});
    return db.lastInsertId();
}

int blankStatus(const sql::Database& db, const QString& nomser)
{
    const QVariant status = db.scalar("SELECT status FROM BLANK WHERE nomser = ?", {nomser});
    return status.isNull() ? -1 : status.toInt();
}

} // namespace gv::printing::test
