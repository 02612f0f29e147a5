#include "printing/PrintDialog.h"

#include "printing/PrintRun.h"
#include "printing/TemplateNames.h"
#include "printing/TemplateStore.h"
#include "printing/TuneDialog.h"

#include "core/IssuedDocuments.h"
#include "core/Log.h"
#include "core/TemplateFolders.h"
#include "core/TextRoutines.h"
#include "platform/Desktop.h"
#include "platform/Prompts.h"
#include "platform/Settings.h"
#include "platform/office/Error.h"
#include "platform/sql/Database.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>

namespace gv::printing {

namespace {

const QString user = QStringLiteral("User");

QString kindCaption(int kind, int family, bool honours)
{
    if (kind == 0 && (family == 0 || family == 1 || family == -1))
        return honours ? QStringLiteral("Титул диплома с отличием") : QStringLiteral("Титул диплома");
    return QString::fromUtf16(kindInfo(kind).caption);
}

bool shownIn(const FamilyLayout& layout, int kind)
{
    return std::find(layout.order.begin(), layout.order.begin() + layout.count, kind) !=
           layout.order.begin() + layout.count;
}

} // namespace

void showPrintDialog(AppState& app, const PrintRequest& request)
{
    if (request.CurrentRecordId <= 0 || !app.hasDb())
        return;
    PrintDialog dialog(app, request);
    dialog.exec();
}

PrintDialog::PrintDialog(AppState& app, const PrintRequest& request)
    : QDialog(request.parent), app_(app), request_(request), blanks_(app.db(), app.settings, app.prompts)
{
    setObjectName(QStringLiteral("frmSelect"));
    setWindowTitle(QStringLiteral("Параметры печати"));
    buildWidgets();
    fillBlankNumbers(0);
    honours_ = blanks_.honours(request_.CurrentRecordId);
    layOutKinds();
    listTemplates();
    activating_ = true;
    keepBackground_->setChecked(storedNumber(QStringLiteral("bSavePict")) != 0);
    activating_ = false;
    groupRun_->setChecked(storedNumber(QStringLiteral("bPrintVseInGroupp")) != 0);

    // The kind is preselected once, so that what the user chooses and types survives other windows.
    const int family = request_.DocumentKind;
    const FamilyLayout layout = familyLayout(family, request_.ShowCertificateOption);
    int kind = 0;
    if (family >= 0 && family <= 4)
        kind = app_.settings.contains(user, QStringLiteral("bVidTmp"))
                   ? storedNumber(QStringLiteral("bVidTmp"))
                   : layout.savedDefault.value_or(0);
    // From the students list: the title of the document the student's group gives.
    if (family == static_cast<int>(Family::Students))
        kind = documentRule(studentDocument(app_.db(), request_.CurrentRecordId)).printKind;
    if (request_.PrintFormKind > 0)
        kind = request_.PrintFormKind - 1;
    if (kind < 0 || kind >= kindCount || !shownIn(layout, kind))
        kind = layout.fallback.value_or(layout.order[0]);
    activating_ = true;
    chooseKind(kind);
    activating_ = false;
}

int PrintDialog::storedNumber(const QString& key) const
{
    return static_cast<int>(sql::val(QStringLiteral("0") + app_.settings.text(user, key)));
}

void PrintDialog::buildWidgets()
{
    titleLabel_ = new QLabel(QStringLiteral("! Серия и номер:"), this);
    titleLabel_->setObjectName(QStringLiteral("Label3_0"));
    titleBox_ = new QLineEdit(this);
    titleBox_->setObjectName(QStringLiteral("Text2_0"));
    titleBox_->setToolTip(QStringLiteral("Введите серию и номер бланка"));
    titleLabel_->setBuddy(titleBox_);
    supplementLabel_ = new QLabel(QStringLiteral("Серия и номер приложения:"), this);
    supplementLabel_->setObjectName(QStringLiteral("Label3_1"));
    supplementBox_ = new QLineEdit(this);
    supplementBox_->setObjectName(QStringLiteral("Text2_1"));
    supplementBox_->setToolTip(QStringLiteral("Введите серию и номер бланка приложения"));
    supplementLabel_->setBuddy(supplementBox_);

    kindsFrame_ = new QGroupBox(QStringLiteral("Выбор шаблона"), this);
    kindsFrame_->setObjectName(QStringLiteral("Frame1"));
    for (int k = 0; k < kindCount; ++k) {
        auto* button = new QRadioButton(QString::fromUtf16(kindInfo(k).caption), kindsFrame_);
        button->setObjectName(QStringLiteral("Option1_") + QString::number(k));
        button->hide();
        // However the choice is made: a click, a key, a screen reader's action.
        connect(button, &QRadioButton::toggled, this, [this, k](bool on) {
            if (on && k != kind_)
                chooseKind(k);
        });
        kindButtons_[k] = button;
    }
    tuneButton_ = new QPushButton(QStringLiteral("Настроить шаблон"), kindsFrame_);
    tuneButton_->setObjectName(QStringLiteral("Command5"));
    openButton_ = new QPushButton(QStringLiteral("Открыть шаблон"), kindsFrame_);
    openButton_->setObjectName(QStringLiteral("Command4"));
    templateBox_ = new QComboBox(kindsFrame_);
    templateBox_->setObjectName(QStringLiteral("Combo1"));
    templateBox_->setEditable(true);
    templateBox_->setAccessibleName(QStringLiteral("Шаблон"));
    templateBox_->setMinimumContentsLength(36);
    chooseButton_ = new QPushButton(QStringLiteral("..."), kindsFrame_);
    chooseButton_->setObjectName(QStringLiteral("Command3"));
    chooseButton_->setAccessibleName(QStringLiteral("Выбрать файл шаблона"));
    messageLine_ = new QLabel(kindsFrame_);
    messageLine_->setObjectName(QStringLiteral("Label1"));
    messageLine_->setTextFormat(Qt::PlainText);

    okButton_ = new QPushButton(QStringLiteral("OK"), this);
    okButton_->setObjectName(QStringLiteral("Command1"));
    okButton_->setDefault(true);
    cancelButton_ = new QPushButton(QStringLiteral("Отмена"), this);
    cancelButton_->setObjectName(QStringLiteral("Command2"));
    groupRun_ = new QCheckBox(QStringLiteral("Печать всей группы"), this);
    groupRun_->setObjectName(QStringLiteral("Check2"));
    keepBackground_ = new QCheckBox(QStringLiteral("Сохранить подложку в документе"), this);
    keepBackground_->setObjectName(QStringLiteral("Check1"));

    auto* boxes = new QGridLayout;
    boxes->addWidget(titleLabel_, 0, 0);
    boxes->addWidget(titleBox_, 1, 0);
    boxes->addWidget(supplementLabel_, 0, 1);
    boxes->addWidget(supplementBox_, 1, 1);

    auto* right = new QVBoxLayout;
    right->addWidget(okButton_);
    right->addWidget(cancelButton_);
    right->addSpacing(12);
    right->addWidget(groupRun_);
    right->addWidget(keepBackground_);
    right->addStretch();

    auto* middle = new QHBoxLayout;
    middle->addWidget(kindsFrame_, 1);
    middle->addLayout(right);

    auto* top = new QVBoxLayout(this);
    top->addLayout(boxes);
    top->addLayout(middle);
    top->setSizeConstraint(QLayout::SetFixedSize);

    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
    connect(okButton_, &QPushButton::clicked, this, &PrintDialog::print);
    connect(keepBackground_, &QCheckBox::toggled, this, &PrintDialog::warnKeepBackground);
    connect(templateBox_, &QComboBox::activated, this, &PrintDialog::checkTemplateBox);
    connect(chooseButton_, &QPushButton::clicked, this, &PrintDialog::chooseTemplateFile);
    connect(openButton_, &QPushButton::clicked, this, &PrintDialog::openTemplate);
    connect(tuneButton_, &QPushButton::clicked, this, &PrintDialog::tuneTemplate);
}

void PrintDialog::layOutKinds()
{
    const FamilyLayout layout = familyLayout(request_.DocumentKind, request_.ShowCertificateOption);
    auto* column = new QVBoxLayout(kindsFrame_);
    QWidget* previous = supplementBox_; // Tab goes down the kinds as they stand
    for (int i = 0; i < layout.count; ++i) {
        const int kind = layout.order[i];
        if (kind == otherDocument || kind == 15)
            column->addSpacing(6); // "Другой документ" and the driving certificate stand apart
        kindButtons_[kind]->setText(kindCaption(kind, request_.DocumentKind, honours_));
        kindButtons_[kind]->show();
        column->addWidget(kindButtons_[kind]);
        QWidget::setTabOrder(previous, kindButtons_[kind]);
        previous = kindButtons_[kind];
    }
    QWidget::setTabOrder(previous, tuneButton_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(tuneButton_);
    buttons->addWidget(openButton_);
    buttons->addStretch();
    column->addSpacing(8);
    column->addLayout(buttons);
    auto* templateRow = new QHBoxLayout;
    templateRow->addWidget(templateBox_, 1);
    templateRow->addWidget(chooseButton_);
    column->addLayout(templateRow);
    column->addWidget(messageLine_);
}

void PrintDialog::listTemplates()
{
    QString folder = templatesFolderPath(app_);
    if (app_.office) {
        try {
            installTemplates(app_);
        } catch (const office::Error& e) {
            app_.log.write(QStringLiteral("Шаблоны не подготовлены: ") + e.message());
            app_.prompts.warn(QStringLiteral("Не удалось подготовить шаблоны документов: ") + e.message());
        }
    }
    if (!QFileInfo(folder).isDir())
        folder = app_.paths.programFolder;
    const QStringList names = listTemplateFiles(folder, app_.officeKind);
    templateBox_->addItems(names);

    const QString remembered = app_.settings.text(user, QStringLiteral("sPathTmp"));
    const bool laser = laserPrinter(app_.db());
    const QString wanted = laser ? laserTemplateName(remembered) : remembered;
    auto find = [&](const QString& name) {
        for (int i = 0; i < names.size(); ++i)
            if (!name.isEmpty() && names[i].compare(name, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    };
    int index = find(wanted);
    if (index < 0 && laser && !remembered.isEmpty()) {
        index = find(remembered);
        if (index >= 0)
            app_.prompts.inform(
                QStringLiteral("В папке \"") + app_.templatesFolder +
                QStringLiteral("\" не найден шаблон для лазерного принтера. Будет выбран шаблон "
                               "для струйного принтера."));
    }
    if (index < 0 && !names.isEmpty())
        index = 0;
    if (index >= 0) {
        templateBox_->setCurrentIndex(index);
        checkTemplateBox();
    }
}

void PrintDialog::chooseKind(int kind)
{
    if (kind < 0 || kind >= kindCount)
        kind = 0;
    kind_ = kind;
    kindButtons_[kind]->setChecked(true);
    const bool own = kind == otherDocument;
    if (!own)
        templateBox_->setEditText(templateNameForKind(app_.db(), app_.officeKind, kind, honours_));
    // The printing house's template is fixed; "Другой документ" prints from the user's own.
    templateBox_->setEnabled(own);
    chooseButton_->setEnabled(own);
    // The box the document spends is the required one, and its label says so as the refusal does.
    const bool supplementSpent = hasBlank(kind) && isSupplementKind(kind);
    const bool titleSpent = hasBlank(kind) && !isSupplementKind(kind);
    titleLabel_->setText(titleSpent ? QStringLiteral("! Серия и номер:") : QStringLiteral("Серия и номер:"));
    supplementLabel_->setText(supplementSpent ? QStringLiteral("! Серия и номер приложения:")
                                              : QStringLiteral("Серия и номер приложения:"));
    fillBlankNumbers(kind);
}

void PrintDialog::fillBlankNumbers(int kind)
{
    boxes_ = blanks_.propose(request_.CurrentRecordId, kind, honours_);
    showBoxes();
}

void PrintDialog::showBoxes()
{
    titleBox_->setText(boxes_.title);
    supplementBox_->setText(boxes_.supplement);
    titleBox_->setEnabled(boxes_.titleEnabled);
    titleLabel_->setEnabled(boxes_.titleEnabled);
    supplementBox_->setEnabled(boxes_.supplementEnabled);
    supplementLabel_->setEnabled(boxes_.supplementEnabled);
}

void PrintDialog::takeBoxes()
{
    boxes_.title = titleBox_->text();
    boxes_.supplement = supplementBox_->text();
}

QString PrintDialog::templatePath() const
{
    return resolveTemplateName(templatesFolderPath(app_), templateBox_->currentText().trimmed());
}

void PrintDialog::checkTemplateBox()
{
    app_.showStatus(QStringLiteral("Готово."));
    messageLine_->clear();
    const TemplateCheck check =
        checkTemplate(templatesFolderPath(app_), templateBox_->currentText(), app_.officeKind);
    if (!check.ok()) {
        app_.showStatus(check.status);
        messageLine_->setText(check.label);
    }
}

void PrintDialog::warnKeepBackground()
{
    if (activating_ || !keepBackground_->isChecked())
        return;
    app_.prompts.inform(
        QStringLiteral("Установлен флажок (галочка) \"") + keepBackground_->text() +
        QStringLiteral(
            "\", поэтому в документе будет оставаться подложка, т.е. отсканированный вид бланка "
            "документа, поверх которого будут видны заполненные реквизиты. Для печати документов на "
            "типографских бланках подложка не нужна, поэтому данный флажок (галочку) Вы можете снять. "
            "Сохранять подложку необходимо только на этапе настройки шаблона."));
}

void PrintDialog::chooseTemplateFile()
{
    const QString extension = templateExtension(app_.officeKind);
    const QString path = app_.prompts.openFileName(
        {.caption = QStringLiteral("Выбор шаблона"),
         .folder = templatesFolderPath(app_),
         .filter = QStringLiteral("Шаблоны (*.") + extension + QStringLiteral(")")});
    if (path.isEmpty())
        return;
    templateBox_->setEditText(path);
    checkTemplateBox();
}

bool PrintDialog::refuseOutsideTemplate()
{
    const QString name = templateBox_->currentText().trimmed();
    if (!templateNameLeadsOut(name))
        return false;
    app_.prompts.warn(templateNameLeadsOutText(name));
    return true;
}

void PrintDialog::openTemplate()
{
    if (refuseOutsideTemplate())
        return;
    const QString path = templatePath();
    if (!QFileInfo(path).isFile()) {
        app_.prompts.warn(QStringLiteral("Файл шаблона не найден."));
        return;
    }
    // Opened for editing, not as a new document made from it.
    if (!app_.desktop.startDetached(QStringLiteral("soffice"), {QStringLiteral("-o"), path}))
        app_.prompts.warn(QStringLiteral("Не удалось открыть шаблон ") + path);
}

void PrintDialog::tuneTemplate()
{
    if (refuseOutsideTemplate())
        return;
    TuneDialog dialog(app_, templatePath(), this);
    if (dialog.isReady())
        dialog.exec();
}

bool PrintDialog::offerNumbers(std::vector<qint64>& withoutNumber)
{
    QStringList names;
    std::vector<qint64> numbered;
    for (qint64 id : withoutNumber)
        if (numberedDocument(app_.db(), id, request_.DocumentKind)) {
            numbered.push_back(id);
            names.append(studentName(app_.db(), id));
        }
    if (numbered.empty())
        return true;
    const QString caption = QStringLiteral("У студентов группы нет регистрационного номера документа:\n");
    app_.log.write(caption + names.join(u'\n'));
    const Answer answer = app_.prompts.ask(
        caption + FirstItems(names).join(u'\n') +
            QStringLiteral("\n\"Да\" - присвоить им следующие регистрационные номера и напечатать их "
                           "документы, \"Нет\" - не печатать их документы, \"Отмена\" - не печатать ничего."),
        Buttons::YesNoCancel);
    if (answer == Answer::Cancel)
        return false;
    if (answer == Answer::No)
        return true;
    try {
        giveNextNumbers(app_, numbered, request_.DocumentKind);
    } catch (const sql::Error& e) {
        app_.log.failure(QStringLiteral("Регистрационные номера не присвоены: ") + e.message());
        app_.prompts.critical(QStringLiteral("Регистрационные номера не присвоены: ") + e.shown());
        return false;
    }
    withoutNumber = studentsWithoutNumber(app_.db(), request_.CurrentRecordId, request_.DocumentKind);
    return true;
}

void PrintDialog::print()
{
    const QString templateText = templateBox_->currentText();
    app_.log.write(QStringLiteral("Печать документа по шаблону ") + templateText +
                   QStringLiteral(" и сохранять подложку ") +
                   (keepBackground_->isChecked() ? QStringLiteral("Да") : QStringLiteral("Нет")));
    app_.settings.setValue(user, QStringLiteral("bPrintVseInGroupp"), groupRun_->isChecked() ? 1 : 0);
    app_.settings.setValue(user, QStringLiteral("bVidTmp"), kind_);
    warnKeepBackground();
    app_.settings.setValue(user, QStringLiteral("bSavePict"), keepBackground_->isChecked() ? 1 : 0);
    if (templateText.trimmed().isEmpty()) {
        app_.prompts.warn(QStringLiteral("Выберите шаблон для печати."));
        return;
    }
    takeBoxes();
    PrintRun run(app_, {.kind = kind_,
                        .family = request_.DocumentKind,
                        .templateText = templateText,
                        .keepBackground = keepBackground_->isChecked(),
                        .shownOrder = request_.ShownOrder});
    // A name that leads nowhere is corrected in the box, and is not offered the next time.
    if (const QString refusal = run.templateRefusal(request_.CurrentRecordId); !refusal.isEmpty()) {
        app_.prompts.warn(refusal);
        templateBox_->setFocus();
        templateBox_->lineEdit()->selectAll();
        return;
    }
    app_.settings.setValue(user, QStringLiteral("sPathTmp"), templateText);
    if (!groupRun_->isChecked()) {
        const qint64 student = request_.CurrentRecordId;
        const auto keepOpen = [this] {
            QLineEdit* box = isSupplementKind(kind_) ? supplementBox_ : titleBox_;
            box->setFocus();
            box->selectAll();
        };
        // The required box first, so that the data are asked about once, when the document can go.
        const Outcome ready =
            run.blanks().requireNumber(student, kind_, run.blanks().honours(student), boxes_);
        if (ready != Outcome::Print) {
            showBoxes();
            if (ready == Outcome::KeepOpen)
                return keepOpen();
            accept();
            return;
        }
        const QString asked = QString::number(student) + u'|' + QString::number(kind_) + u'|' + templateText;
        if (confirmed_ != asked) {
            if (!run.confirmConcerns({student}))
                return;
            confirmed_ = asked;
        }
        const StudentResult result = run.printStudent(student, boxes_, false);
        showBoxes();
        if (result.outcome == Outcome::KeepOpen)
            return keepOpen();
        accept();
        return;
    }
    std::vector<qint64> withoutNumber =
        studentsWithoutNumber(app_.db(), request_.CurrentRecordId, request_.DocumentKind);
    if (!offerNumbers(withoutNumber))
        return;
    const auto leftOut = run.confirmConcerns(
        groupRunStudents(app_.db(), request_.CurrentRecordId, request_.DocumentKind, request_.ShownOrder));
    if (!leftOut)
        return;
    // The window answers during the run; a second OK meanwhile starts nothing.
    okButton_->setEnabled(false);
    const auto enable = qScopeGuard([this] { okButton_->setEnabled(true); });
    const PrintRun::GroupResult result =
        run.printGroup(request_.CurrentRecordId, boxes_, *leftOut, withoutNumber);
    boxes_ = result.opened;
    showBoxes();
    if (result.skipped.isEmpty())
        app_.prompts.inform(result.report());
    else
        app_.prompts.warn(result.report());
    accept();
}

} // namespace gv::printing
