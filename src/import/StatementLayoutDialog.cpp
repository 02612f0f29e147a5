#include "import/StatementLayoutDialog.h"

#include "core/AppState.h"
#include "core/SettingsCatalogue.h"
#include "platform/Prompts.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace gv::import {

StatementLayoutDialog::StatementLayoutDialog(AppState& app, const QStringList& sheetNames,
                                             std::function<void()> showManual, QWidget* parent)
    : QDialog(parent), app_(app)
{
    setObjectName(QStringLiteral("frmImportOzen"));
    setWindowTitle(QStringLiteral("Импорт"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    const StatementLayout layout = StatementLayout::load(UserSettings(app));

    auto* students = new QGroupBox(QStringLiteral("Информация о студентах:"), this);
    auto* studentForm = new QFormLayout(students);
    firstRow_ = numberField(QStringLiteral("nom_str_fio"), layout.firstStudentRow);
    lastRow_ = numberField(QStringLiteral("Text1"), layout.lastStudentRow);
    nameColumn_ = numberField(QStringLiteral("nom_st_fio"), layout.nameColumn);
    studentForm->addRow(QStringLiteral("№ первой строки с ФИО"), firstRow_);
    studentForm->addRow(QStringLiteral("№ последней строки с ФИО"), lastRow_);
    studentForm->addRow(QStringLiteral("№ столбца с ФИО"), nameColumn_);
    threeColumns_ = new QCheckBox(QStringLiteral("ФИО в 3 столбца"), students);
    threeColumns_->setObjectName(QStringLiteral("Check1"));
    threeColumns_->setChecked(layout.threeNameColumns);
    addStudents_ = new QCheckBox(QStringLiteral("Добавлять студентов"), students);
    addStudents_->setObjectName(QStringLiteral("Check2"));
    addStudents_->setChecked(layout.addStudents);
    studentForm->addRow(threeColumns_);
    studentForm->addRow(addStudents_);

    auto* disciplines = new QGroupBox(QStringLiteral("Информация о дисциплинах"), this);
    auto* disciplineForm = new QFormLayout(disciplines);
    disciplineRow_ = numberField(QStringLiteral("Text3"), layout.disciplineRow);
    firstColumn_ = numberField(QStringLiteral("Text4"), layout.firstDisciplineColumn);
    lastColumn_ = numberField(QStringLiteral("Text5"), layout.lastDisciplineColumn);
    disciplineForm->addRow(QStringLiteral("№ строки с наименованием дисциплин"), disciplineRow_);
    disciplineForm->addRow(QStringLiteral("№ столбца с первым наименованием дисциплины"), firstColumn_);
    disciplineForm->addRow(QStringLiteral("№ столбца с последним наименованием дисциплины"), lastColumn_);
    twoColumns_ = new QCheckBox(QStringLiteral("Наименование дисциплин в 2 столбца"), disciplines);
    twoColumns_->setObjectName(QStringLiteral("Check3"));
    twoColumns_->setChecked(layout.twoColumnsPerDiscipline);
    addDisciplines_ = new QCheckBox(QStringLiteral("Добавлять наименования дисциплин"), disciplines);
    addDisciplines_->setObjectName(QStringLiteral("Check4"));
    addDisciplines_->setChecked(layout.addDisciplines);
    clearGrades_ =
        new QCheckBox(QStringLiteral("Очищать столбец \"Оценки\" и импортировать их из файла"), disciplines);
    clearGrades_->setObjectName(QStringLiteral("Check5"));
    clearGrades_->setChecked(layout.clearGrades);
    disciplineForm->addRow(twoColumns_);
    disciplineForm->addRow(addDisciplines_);
    disciplineForm->addRow(clearGrades_);

    auto* sheetBox = new QGroupBox(QStringLiteral("Выберите лист для импорта"), this);
    auto* sheetLayout = new QVBoxLayout(sheetBox);
    sheet_ = new QComboBox(sheetBox);
    sheet_->setObjectName(QStringLiteral("Cm1"));
    sheet_->setAccessibleName(sheetBox->title());
    sheet_->addItems(sheetNames);
    // A stored name is matched exactly, letter case included; else the first sheet.
    const qsizetype stored = layout.sheet.isEmpty() ? -1 : sheetNames.indexOf(layout.sheet);
    sheet_->setCurrentIndex(sheetNames.isEmpty() ? -1 : stored < 0 ? 0 : static_cast<int>(stored));
    sheetLayout->addWidget(sheet_);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("Ok"));
    ok->setDefault(true);
    QPushButton* cancel = buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("Cancel"));
    QPushButton* help = buttons->addButton(QStringLiteral("Помощь"), QDialogButtonBox::HelpRole);
    help->setObjectName(QStringLiteral("Комманда2"));
    help->setEnabled(static_cast<bool>(showManual));
    connect(ok, &QPushButton::clicked, this, &StatementLayoutDialog::confirm);
    connect(cancel, &QPushButton::clicked, this, &StatementLayoutDialog::reject);
    connect(help, &QPushButton::clicked, this, [showManual] {
        if (showManual)
            showManual();
    });

    auto* main = new QVBoxLayout(this);
    main->addWidget(students);
    main->addWidget(disciplines);
    main->addWidget(sheetBox);
    main->addWidget(buttons);
}

void StatementLayoutDialog::reject()
{
    outcome_ = closing_ ? Outcome::Closed : Outcome::Cancelled;
    QDialog::reject();
}

void StatementLayoutDialog::closeEvent(QCloseEvent* event)
{
    closing_ = true;
    QDialog::closeEvent(event);
    closing_ = false;
}

QLineEdit* StatementLayoutDialog::numberField(const QString& objectName, const QString& text)
{
    auto* field = new QLineEdit(text, this);
    field->setObjectName(objectName);
    field->setMaximumWidth(fontMetrics().horizontalAdvance(u'0') * 10);
    return field;
}

void StatementLayoutDialog::confirm()
{
    const std::pair<QLineEdit*, QString> fields[] = {
        {firstRow_, QStringLiteral("№ первой строки с ФИО")},
        {lastRow_, QStringLiteral("№ последней строки с ФИО")},
        {nullptr, {}}, // the sheet is checked here, in the order of the fields
        {nameColumn_, QStringLiteral("№ столбца с ФИО")},
        {disciplineRow_, QStringLiteral("№ строки с наименованием дисциплин")},
        {firstColumn_, QStringLiteral("№ столбца с первым наименованием дисциплины")},
        {lastColumn_, QStringLiteral("№ столбца с последним наименованием дисциплины")},
    };
    for (const auto& [field, label] : fields) {
        if (!field) {
            if (sheet_->currentText().isEmpty()) {
                app_.prompts.warn(QStringLiteral("Выберите наименование листа для импорта."));
                sheet_->setFocus();
                return;
            }
            continue;
        }
        if (!acceptableLayoutNumber(field->text())) {
            app_.prompts.warn(QStringLiteral("Введите целое число в поле \"") + label +
                              QStringLiteral("\"."));
            field->setFocus();
            return;
        }
    }
    StatementLayout layout;
    layout.sheet = sheet_->currentText();
    layout.firstStudentRow = firstRow_->text();
    layout.lastStudentRow = lastRow_->text();
    layout.nameColumn = nameColumn_->text();
    layout.threeNameColumns = threeColumns_->isChecked();
    layout.addStudents = addStudents_->isChecked();
    layout.disciplineRow = disciplineRow_->text();
    layout.firstDisciplineColumn = firstColumn_->text();
    layout.lastDisciplineColumn = lastColumn_->text();
    layout.twoColumnsPerDiscipline = twoColumns_->isChecked();
    layout.addDisciplines = addDisciplines_->isChecked();
    layout.clearGrades = clearGrades_->isChecked();
    UserSettings settings(app_);
    layout.save(settings);
    outcome_ = Outcome::Confirmed;
    accept();
}

std::optional<StatementLayout> askStatementLayout(AppState& app, const QStringList& sheetNames,
                                                  std::function<void()> showManual, QWidget* parent)
{
    StatementLayoutDialog dialog(app, sheetNames, std::move(showManual), parent);
    dialog.exec();
    if (dialog.outcome() == StatementLayoutDialog::Outcome::Cancelled)
        return std::nullopt;
    return StatementLayout::load(UserSettings(app));
}

} // namespace gv::import
