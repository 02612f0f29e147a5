#include "College.h"

#include "content/InitialContent.h"
#include "core/AppState.h"
#include "platform/sql/Database.h"

#include <stdexcept>

namespace gv::bench {

namespace {

// Numbers 1..n for set-based inserts.
std::string numbers(const char* name, int count)
{
    return "WITH RECURSIVE " + std::string(name) + "(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM " + name +
           " WHERE n < " + std::to_string(count) + ") ";
}

// A fixed pseudo-random number in [0, range) for row number `n`.
std::string hashed(const std::string& n, int seed, int range)
{
    return "(abs((" + n + ") * 1103515245 + " + std::to_string(seed) + ") % 2147483647 % " +
           std::to_string(range) + ")";
}

} // namespace

void writeCollege(AppState& app, const QString& path, CollegeSize size, int seed)
{
    auto db = content::createDatabase(app, path, database::Content::Working);
    if (db == nullptr)
        throw std::runtime_error("the college database could not be made");
    const int students = size.groups * size.studentsPerGroup;
    const int lines = size.gradesPerStudent;
    sql::Transaction transaction = db->transaction();

    db->execute(numbers("k", 10) +
                "INSERT INTO SPOTD (KVAL, NormTime, MEMO, NAIM, IDSH, prof) "
                "SELECT 'Техник', '2 года 10 месяцев', s.CodNP, 'Специальность ' || k.n, s.IDSH, 0 "
                "FROM k JOIN SPSHABLON s ON s.IDSH = 321 + k.n ORDER BY k.n");
    db->execute(numbers("k", lines) + "INSERT INTO SPPRED (NAIM, isNotPred) "
                                      "SELECT 'Дисциплина ' || n, 0 FROM k ORDER BY n");
    db->execute(
        numbers("g", size.groups) +
        "INSERT INTO SPGRUP (IDO, NAIM, IDF, Dat, DatGAK, KVAL, Spec, NormTime, IDX, PRGAK, frdo, "
        "FIOGAK, FIOSEK) SELECT 1 + n % 10, 'Г-' || n, 1, '2024-06-28', '2024-06-27', 'Техник', "
        "'Специальность ' || (1 + n % 10), '2 года 10 месяцев', 1, '№' || n, -1, 'Председателев П.П.', "
        "'Секретарёва С.С.' FROM g ORDER BY n");
    db->execute(numbers("k", size.groups * lines) +
                "INSERT INTO SPNAGR (SORT, IDG, IDD, CH, IDZ, kursovaya, Auto) "
                "SELECT n, 1 + (n - 1) / " +
                std::to_string(lines) + ", 13 + (n - 1) % " + std::to_string(lines) + ", CAST(36 + " +
                hashed("n", seed, 10) + " * 12 AS TEXT), 0, 0, 0 FROM k ORDER BY n");
    db->execute(
        numbers("k", size.groups * 2) +
        "INSERT INTO SPNAGR_PRAK (SORT, IDG, typePr, kindActiv, means) "
        "SELECT n, 1 + (n - 1) / 2, 1 + n % 2, 'Виды деятельности ' || n, 'Средства обучения' FROM k");
    db->execute(
        numbers("k", students) +
        "INSERT INTO SPSTUD (IDG, FAM, IM, OTCH, FamD, ImD, OtchD, REGNOM, REGNOMF, DIPL, D_R, IDV, "
        "PosYr, ZavYr, Otl, PCodSpec, polF, gragd, vidDic, urObr, kodDoc, datDoc, specDoc, kvalDoc, "
        "yearBeg, yearEnd, srokOb, statustext, REGNOMfrdo, FAMfrdo, IMfrdo, OTCHfrdo, snils, "
        "formaObFRDO, formaPolObrFRDO, istochFinFRDO) "
        "SELECT 1 + (n - 1) / " +
        std::to_string(size.studentsPerGroup) +
        ", 'Фамилия' || n, 'Имя', 'Отчество', 'Фамилии' || n, 'Имени', 'Отчеству', "
        "CAST(10000 + n AS TEXT), CAST(10000 + n AS TEXT), '123456 ' || substr('0000000' || n, -7), "
        "'2003-0' || (1 + n % 9) || '-1' || (n % 10), 2, 2021, 2024, "
        "CASE WHEN " +
        hashed("n", seed, 20) +
        " = 0 THEN -1 ELSE 0 END, -1, "
        "CASE WHEN n % 2 = 0 THEN -1 ELSE 0 END, 186, 7, 1, "
        "'123456 ' || substr('0000000' || n, -7), '2024-06-28', 322 + n % 10, 'Техник', '2021', '2024', '3', "
        "'Оригинал', CAST(10000 + n AS TEXT), 'Фамилия' || n, 'Имя', 'Отчество', "
        "substr('000' || (n % 1000), -3) || '-111-111 11', 1, 1, 2 FROM k ORDER BY n");
    db->execute("INSERT INTO EXAM (SORT, ID, IDD, CH, IDB, IDZ, LINE, kursovaya, VidDokum, Auto) "
                "SELECT p.SORT, s.ID, p.IDD, p.CH, 3 + " +
                hashed("s.ID * 100 + p.SORT", seed, 3) +
                ", 0, 0, 0, 0, 0 FROM SPSTUD s JOIN SPNAGR p ON p.IDG = s.IDG ORDER BY s.ID, p.SORT");
    db->execute("INSERT INTO EXAM_PRAK (SORT, ID, typePr, kindActiv, means, place) "
                "SELECT p.SORT, s.ID, p.typePr, p.kindActiv, p.means, 'ООО Практика' FROM SPSTUD s "
                "JOIN SPNAGR_PRAK p ON p.IDG = s.IDG ORDER BY s.ID, p.SORT");
    const int perReceipt = 500;
    const int receipts = (size.blanks + perReceipt - 1) / perReceipt;
    db->execute(numbers("k", receipts) +
                "INSERT INTO BLANK_DOC (dateDoc, idt, vidDoc, tipDoc, nom_doc) "
                "SELECT '2024-01-15', 6, 0, 1 + (n - 1) % 2, CAST(n AS TEXT) FROM k");
    db->execute(numbers("k", size.blanks) +
                "INSERT INTO BLANK (IDBD, nomser, status, dateVid) SELECT 1 + (n - 1) / " +
                std::to_string(perReceipt) + ", '123456 ' || substr('0000000' || n, -7), " +
                "CASE WHEN n <= " + std::to_string(students) + " THEN 1 ELSE 0 END, " +
                "CASE WHEN n <= " + std::to_string(students) + " THEN '2024-06-28' END FROM k ORDER BY n");
    transaction.commit();
}

void openCollege(AppState& app, const QString& path, CollegeSize size)
{
    writeCollege(app, path, size);
    app.mainDb = sql::Database::open(path);
}

} // namespace gv::bench
