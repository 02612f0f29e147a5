#include "core/AppState.h"
#include "core/Log.h"
#include "lists/ListWindow.h"
#include "lists/PlanCopy.h"
#include "platform/Prompts.h"
#include "platform/Settings.h"
#include "platform/sql/Database.h"
#include "support/RecordingDesktop.h"

#include <QApplication>
#include <QComboBox>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace gv;
using namespace gv::lists;

// The tables that the lists read, with only the fields they use.
const char* const schema = R"(
CREATE TABLE INF (IDLU INTEGER PRIMARY KEY AUTOINCREMENT, prAct INTEGER, IDT INTEGER);
CREATE TABLE SPOTD (IDO INTEGER PRIMARY KEY AUTOINCREMENT, NAIM TEXT COLLATE NOCASE, MEMO TEXT COLLATE NOCASE,
  KVAL TEXT COLLATE NOCASE, NormTime TEXT, prof INTEGER DEFAULT 0, IDSH INTEGER);
CREATE TABLE NAPRAV (IDNAR INTEGER PRIMARY KEY AUTOINCREMENT, IDO INTEGER, name TEXT COLLATE NOCASE);
CREATE TABLE SPPRED (IDD INTEGER PRIMARY KEY AUTOINCREMENT, NAIM TEXT COLLATE NOCASE, isNotPred INTEGER DEFAULT 0,
  maxBall TEXT);
CREATE TABLE SPGRUP (IDG INTEGER PRIMARY KEY AUTOINCREMENT, NAIM TEXT COLLATE NOCASE, IDO INTEGER, SPEC TEXT,
  KVAL TEXT, NormTime TEXT, IDX INTEGER, DatGAK TEXT, Dat TEXT, FIOGAK TEXT, isIO INTEGER DEFAULT 0, FIOSEK TEXT,
  IDF INTEGER, PRGAK TEXT, PRIKAZNOM TEXT, PRIKAZDAT TEXT, DOPOL TEXT, MEMO TEXT, IDM INTEGER, DatMed TEXT,
  DatGAKMed TEXT, PRGAKMed TEXT, date_S TEXT, date_Po TEXT, sablonFRDO INTEGER, ProfProgNamDopG TEXT,
  NamOblProfDpoG INTEGER, UkrDopG INTEGER, NamKvalDpoG TEXT, date_SA TEXT, date_PoA TEXT, naprA TEXT, kvalExzam TEXT,
  IDNAR INTEGER, frdo INTEGER DEFAULT 0);
CREATE TABLE SPSTUD (ID INTEGER PRIMARY KEY AUTOINCREMENT, IDG INTEGER, FAM TEXT COLLATE NOCASE,
  IM TEXT COLLATE NOCASE, OTCH TEXT COLLATE NOCASE, D_R TEXT, M_R TEXT, snils TEXT, gragd INTEGER, REGNOM TEXT,
  DIPL TEXT, PRIL TEXT, OTL INTEGER DEFAULT 0, DUBL INTEGER DEFAULT 0, FAMD TEXT, IMD TEXT, OTCHD TEXT, IDV INTEGER,
  DocYr TEXT, DocS TEXT, DocN TEXT, naimStranDoc TEXT, isSokr INTEGER DEFAULT 0, isForm INTEGER DEFAULT 0, POST TEXT,
  GETDIPL TEXT, DOPOL TEXT, MEMO TEXT, kvalStud TEXT, PosOU INTEGER, PosYr TEXT, ZavOU INTEGER, ZavYr TEXT, Dat TEXT,
  PROTCH TEXT, REGNOMMED TEXT, NOMMED TEXT, DUBLMED INTEGER DEFAULT 0, GETMED TEXT, POSTMED TEXT, regnomDoc TEXT,
  regnomSvid TEXT, regnomUd TEXT, regnomAuto TEXT);
CREATE TABLE SPNAGR (IDN INTEGER PRIMARY KEY AUTOINCREMENT, IDG INTEGER, IDD INTEGER, NAIM TEXT, CH TEXT,
  IDZ INTEGER, kursovaya INTEGER DEFAULT 0, Auto INTEGER DEFAULT 0, SORT INTEGER);
CREATE TABLE EXAM (IDE INTEGER PRIMARY KEY AUTOINCREMENT, ID INTEGER, IDD INTEGER, NAIM TEXT, CH TEXT, IDZ INTEGER,
  IDB INTEGER, ballE TEXT, kursovaya INTEGER DEFAULT 0, Auto INTEGER DEFAULT 0, VidDokum INTEGER, SORT INTEGER);
CREATE INDEX EXAM_ID ON EXAM (ID);
CREATE TABLE SPBALL (IDB INTEGER PRIMARY KEY AUTOINCREMENT, OCEN TEXT, NAIM TEXT COLLATE NOCASE);
CREATE TABLE SPNAGR_PRAK (IDNP INTEGER PRIMARY KEY AUTOINCREMENT, IDG INTEGER, typePr INTEGER, kindActiv TEXT,
  means TEXT, SORT INTEGER);
CREATE TABLE EXAM_PRAK (IDNP INTEGER PRIMARY KEY AUTOINCREMENT, ID INTEGER, typePr INTEGER, kindActiv TEXT,
  means TEXT, place TEXT, SORT INTEGER);
CREATE TABLE SPUCH (IDZ INTEGER PRIMARY KEY AUTOINCREMENT, Naim TEXT COLLATE NOCASE, Memo TEXT);
CREATE TABLE SPFORM (IDF INTEGER PRIMARY KEY AUTOINCREMENT, Naim TEXT COLLATE NOCASE, NAIM2 TEXT);
CREATE TABLE SPUR (IDX INTEGER PRIMARY KEY AUTOINCREMENT, Naim TEXT COLLATE NOCASE);
CREATE TABLE SPVDOC (IDV INTEGER PRIMARY KEY AUTOINCREMENT, Naim TEXT COLLATE NOCASE);
CREATE TABLE SPMED (IDM INTEGER PRIMARY KEY AUTOINCREMENT, NAIM TEXT COLLATE NOCASE);
CREATE TABLE SPTPGR (IDT INTEGER PRIMARY KEY AUTOINCREMENT, Naim TEXT COLLATE NOCASE, Tmp1 TEXT, Tmp2 TEXT,
  Tmp3 TEXT, Tmp4 TEXT, Tmp5 TEXT, Tmp6 TEXT, Tmp7 TEXT, Tmp8 TEXT, Tmp9 TEXT, Tmp10 TEXT, Tmp22 TEXT, oTmp1 TEXT,
  oTmp2 TEXT, oTmp3 TEXT, oTmp4 TEXT, oTmp5 TEXT, oTmp6 TEXT, oTmp7 TEXT, oTmp8 TEXT, oTmp9 TEXT, oTmp10 TEXT,
  oTmp22 TEXT);
CREATE TABLE USERS (IDU INTEGER PRIMARY KEY AUTOINCREMENT, NAIM TEXT COLLATE NOCASE, ROLE INTEGER, PASSW TEXT);
CREATE TABLE SPSHABLON (IDSH INTEGER PRIMARY KEY AUTOINCREMENT, TipDoc TEXT, TipEdu TEXT, CodNP TEXT);
CREATE TABLE NAMETABLE (IDNT INTEGER PRIMARY KEY AUTOINCREMENT, nomTable INTEGER, namePole TEXT, xpole INTEGER);
CREATE TABLE BLANK_DOC (IDBD INTEGER PRIMARY KEY AUTOINCREMENT, dateDoc TEXT, IDT INTEGER, nom_doc TEXT,
  nom_act TEXT, vidDoc INTEGER, tipDoc INTEGER);
CREATE TABLE BLANK (idbl INTEGER PRIMARY KEY AUTOINCREMENT, IDBD INTEGER, nomser TEXT, status INTEGER,
  comment TEXT);
)";

// Answers every question with Yes and every message with OK.
class YesPrompts : public Prompts
{
public:
    Answer show(const Message& message) override
    {
        return message.buttons == Buttons::Ok ? Answer::Ok : Answer::Yes;
    }
    std::optional<QString> input(const QString&, const QString&, const QString& value) override
    {
        return value;
    }
    QString openFileName(const FileQuery&) override { return {}; }
    QString saveFileName(const FileQuery&) override { return {}; }
    QString folderName(const FileQuery&) override { return {}; }
    int choose(const Message&, const QStringList&) override { return 0; }
};

// A college of `groups` groups of 25 students, a plan of 100 lines per group and every plan line
// graded for every student: 240 groups give 600,000 grades.
class College
{
public:
    explicit College(int groups)
        : settings(dir.filePath(QStringLiteral("settings.ini"))), log(dir.path()),
          app(Paths{dir.path(), QString::fromUtf8(GV_RESOURCES_DIR)}, settings, prompts, desktop, log)
    {
        app.mainDb = sql::Database::openInMemory();
        sql::Database& db = *app.mainDb;
        db.executeScript(schema);
        db.executeScript("CREATE INDEX SPSTUD_IDG ON SPSTUD (IDG); CREATE INDEX SPNAGR_IDG ON SPNAGR (IDG);");
        sql::Transaction fill = db.transaction();
        db.execute("INSERT INTO INF (prAct) VALUES (1)");
        db.execute("INSERT INTO SPBALL (OCEN, NAIM) VALUES ('5', 'отлично'), ('4', 'хорошо'), ('3', "
                   "'удовлетворительно'), ('+', 'зачтено'), ('х', 'х')");
        db.execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<100) "
                   "INSERT INTO SPPRED (NAIM, isNotPred) SELECT 'Дисциплина ' || i, 0 FROM n");
        db.execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<?1) "
                   "INSERT INTO SPGRUP (NAIM) SELECT 'Группа ' || i FROM n",
                   {groups});
        db.execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<25) "
                   "INSERT INTO SPSTUD (IDG, FAM, IM, OTCH) SELECT IDG, 'Фамилия ' || i, 'Имя', 'Отчество' "
                   "FROM SPGRUP, n ORDER BY IDG, i");
        db.execute("INSERT INTO SPNAGR (IDG, IDD, CH, SORT) SELECT IDG, IDD, '72', IDD FROM SPGRUP, SPPRED");
        db.execute(
            "INSERT INTO EXAM (ID, IDD, CH, IDB, VidDokum, SORT) SELECT SPSTUD.ID, SPNAGR.IDD, SPNAGR.CH, 1, "
            "0, SPNAGR.SORT FROM SPSTUD JOIN SPNAGR ON SPNAGR.IDG=SPSTUD.IDG");
        db.execute(
            "INSERT INTO NAMETABLE (nomTable, namePole, xpole) VALUES (3, 'Фамилия', 1), (0, 'Фамилия', 1)");
        fill.commit();
    }

    QTemporaryDir dir;
    Settings settings;
    Log log;
    YesPrompts prompts;
    test::RecordingDesktop desktop;
    AppState app;
};

College& college(int groups)
{
    static std::map<int, std::unique_ptr<College>> colleges;
    auto& made = colleges[groups];
    if (!made)
        made = std::make_unique<College>(groups);
    return *made;
}

void openStudentsList(benchmark::State& state)
{
    College& c = college(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        ListWindow window(c.app, {}, Table::Students, -1);
        benchmark::DoNotOptimize(window.model(ListNo::Main)->rowCount());
    }
}
BENCHMARK(openStudentsList)->Arg(6)->Arg(240)->Unit(benchmark::kMillisecond);

void switchGroup(benchmark::State& state)
{
    College& c = college(static_cast<int>(state.range(0)));
    ListWindow window(c.app, {}, Table::Grades, 0);
    int group = 0;
    for (auto _ : state) {
        group = (group + 1) % window.groupCombo()->count();
        window.groupCombo()->setCurrentIndex(group);
    }
}
BENCHMARK(switchGroup)->Arg(6)->Arg(240)->Unit(benchmark::kMillisecond);

void selectStudent(benchmark::State& state)
{
    College& c = college(static_cast<int>(state.range(0)));
    ListWindow window(c.app, {}, Table::Grades, 0);
    int row = 0;
    for (auto _ : state) {
        row = (row + 1) % window.model(ListNo::Main)->rowCount();
        window.selectRow(ListNo::Main, window.model(ListNo::Main)->idAt(row));
        benchmark::DoNotOptimize(window.model(ListNo::Detail)->rowCount());
    }
}
BENCHMARK(selectStudent)->Arg(6)->Arg(240)->Unit(benchmark::kMillisecond);

void copyPlanIntoGroup(benchmark::State& state)
{
    College& c = college(static_cast<int>(state.range(0)));
    const qint64 group = c.app.db().scalar("SELECT max(IDG) FROM SPGRUP").toLongLong();
    for (auto _ : state)
        copyPlanToGroup(c.app, group, [] { return CopyMode{.gradeSetChoice = 1}; });
}
BENCHMARK(copyPlanIntoGroup)->Arg(6)->Arg(240)->Unit(benchmark::kMillisecond);

void searchAllGroupsInVain(benchmark::State& state)
{
    College& c = college(static_cast<int>(state.range(0)));
    ListWindow window(c.app, {}, Table::Students, -1);
    const SearchState search{
        .text = QStringLiteral("нет такого"),
        .fieldId =
            static_cast<int>(c.app.db().scalar("SELECT IDNT FROM NAMETABLE WHERE nomTable=3").toLongLong()),
        .allSections = true};
    for (auto _ : state) {
        c.app.search.cursor = {};
        c.app.search.cursor.CurrentRow = 1;
        c.app.search.cursor.startPass();
        benchmark::DoNotOptimize(window.findNext(search));
    }
}
BENCHMARK(searchAllGroupsInVain)->Arg(6)->Arg(240)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
