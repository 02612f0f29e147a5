#pragma once

// The data prepared for the federal register: one workbook per export, sheet "Шаблон", the
// register's captions in row 1 and one row a document, saved in "Документы" and shown.

#include "core/AppState.h"
#include "platform/Prompts.h"

#include <QDate>
#include <QDialog>
#include <QString>
#include <QStringList>

namespace gv::card {
class DateBox;
}

namespace gv::spreadsheets {

enum class RegisterExport { Frdo = 0, Dpo = 1, Po = 2, Digital = 3 };

// 1 (female) when the first of patronymic, surname and name that is not empty ends in "А" (any
// case), else 0. The three are trimmed in place.
int genderOf(QString& surname, QString& name, QString& patronymic);

// The captions of an export, in order.
QStringList exportCaptions(const AppState& app, RegisterExport kind);

struct ExportRows
{
    QStringList captions;
    std::vector<QStringList> rows;
    // "Фамилия Имя Отчество (группа): why" of each document issued in the period that no row
    // describes.
    QStringList leftOut;
};

// The documents issued in the period, both days included, of the students the export's tab applies
// to. Throws sql::Error.
// `progress`, when given, is told of the rows read.
ExportRows exportRows(const AppState& app, RegisterExport kind, const QDate& first, const QDate& last,
                      Progress* progress = nullptr);

// The period offered before the user has confirmed one: the calendar year of the latest document
// the export would take, or the current year when there is none.
std::pair<QDate, QDate> proposedPeriod(const AppState& app, RegisterExport kind);

// Writes and shows the workbook; "" when nothing was written (the reason has been shown).
QString runExport(AppState& app, RegisterExport kind, const QDate& first, const QDate& last);

// The period of an export, kept between runs; "OK" runs the export and closes once a file is written.
class ExportDialog : public QDialog
{
    Q_OBJECT
public:
    ExportDialog(AppState& app, RegisterExport kind, QWidget* parent = nullptr);
    card::DateBox* firstDay() const { return first_; }
    card::DateBox* lastDay() const { return last_; }
    QString written() const { return written_; }

private:
    void run();

    AppState& app_;
    RegisterExport kind_;
    card::DateBox* first_ = nullptr;
    card::DateBox* last_ = nullptr;
    QString written_;
};

void showExportDialog(AppState& app, int mode, QWidget* parent);

} // namespace gv::spreadsheets
