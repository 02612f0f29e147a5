#include "recordcard/RecordCard.h"

#include "core/Log.h"
#include "core/Lookups.h"
#include "core/WindowHost.h"
#include "core/lists/FillCombo.h"
#include "platform/Prompts.h"
#include "recordcard/CardToolbar.h"
#include "recordcard/FieldForm.h"

#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

namespace gv::card {

RecordCardDialog::RecordCardDialog(AppState& app, const CardRequest& request, ListProvider lists,
                                   QWidget* parent)
    : QDialog(parent), app_(app)
{
    setObjectName(QStringLiteral("frmSD1"));
    const CardDefinition* definition = cardDefinition(request.TableNo);
    if (!definition)
        throw std::invalid_argument("no record card for this table");
    if (!lists)
        lists = [&app](int code, qint64 param) { return listItems(app, code, static_cast<int>(param)); };
    QString why;
    try {
        const DamageWatch damage(app);
        store_ = std::make_unique<CardStore>(app, *definition, request, std::move(lists));
        loaded_ = store_->load(&why);
        if (loaded_ && damage.met()) {
            loaded_ = false;
            why = DamageWatch::stopped(QStringLiteral("Не удалось прочитать данные карточки"));
        }
    } catch (const sql::Error& error) {
        app.log.write(QStringLiteral("Открытие карточки: ") + error.message());
        why = QStringLiteral("Не удалось прочитать данные карточки. Ошибка: ") + error.shown();
    }
    if (!loaded_) {
        app.prompts.warn(why);
        return;
    }
    FieldModel& model = store_->model();
    connect(&model, &FieldModel::captionChanged, this, &QWidget::setWindowTitle);
    setWindowTitle(model.caption());

    form_ = new FieldForm(model, nullptr, {.rowsPerColumn = fieldsPerColumn});
    form_->setBrowseHandler([this](int index) { browse(index); });
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(form_);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus); // no Tab stop that shows nothing of its own

    auto* toolbar = new CardToolbar(*form_, app.lastSymbolIndex,
                                    {.save = [this] { save(); },
                                     .help =
                                         [this] {
                                             if (app_.windows)
                                                 app_.windows->showManual();
                                         }},
                                    this);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("Ok"));
    QPushButton* cancel = buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("Cancel"));
    QPushButton* help = buttons->addButton(QStringLiteral("Помощь"), QDialogButtonBox::HelpRole);
    help->setObjectName(QStringLiteral("Комманда2"));
    for (QPushButton* button : {ok, cancel, help})
        button->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, [this] { save(); });
    connect(cancel, &QPushButton::clicked, this, &RecordCardDialog::reject);
    connect(help, &QPushButton::clicked, this, [this] {
        if (app_.windows)
            app_.windows->showManual();
    });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 0, 6, 6);
    layout->addWidget(toolbar);
    layout->addWidget(scroll, 1);
    layout->addWidget(buttons);
    new QShortcut(QKeySequence(QStringLiteral("Ctrl+S")), this, [this] { save(); });
    // Ctrl+Enter is OK wherever the focus stands: on the tab bar and the buttons as in a field.
    for (const Qt::Key enter : {Qt::Key_Return, Qt::Key_Enter})
        new QShortcut(QKeySequence(Qt::ControlModifier | enter), this, [this] { save(); });
    new QShortcut(QKeySequence(Qt::Key_F1), this, [this] {
        if (app_.windows)
            app_.windows->showManual();
    });

    connect(form_, &FieldForm::accepted, this, [this] { save(); });
    connect(&model, &FieldModel::valueChanged, this, [this](int index) {
        try {
            store_->fieldChanged(index);
        } catch (const sql::Error& error) {
            app_.log.write(QStringLiteral("Карточка: ") + error.message());
        }
    });
    connect(form_, &FieldForm::fieldLeft, this, [this](int index) {
        if (refusing_)
            return;
        if (const auto refusal = store_->fieldLeft(index))
            refuse(*refusal);
    });

    // Larger cards scroll, downwards only: the window fits the screen.
    const QSize available = screen() ? screen()->availableGeometry().size() : QSize(1366, 768);
    const QSize wanted =
        form_->sizeHint() + QSize(40, toolbar->sizeHint().height() + buttons->sizeHint().height() + 30);
    resize(std::min(std::max(wanted.width(), 560), available.width() - 40),
           std::min(wanted.height(), available.height() - 60));
    for (int i = 0; i < model.count(); ++i)
        if (model.field(i).KindCode != FieldKind::Heading && model.isEnabled(i) && !model.field(i).ReadOnly) {
            form_->focusField(i);
            break;
        }
}

RecordCardDialog::~RecordCardDialog() = default;

void RecordCardDialog::refuse(const Refusal& refusal)
{
    refusing_ = true;
    app_.prompts.warn(refusal.message);
    form_->focusField(refusal.field);
    refusing_ = false;
}

bool RecordCardDialog::save()
{
    const int active = form_->activeField();
    if (active >= 0) {
        form_->matchList(active);
        if (const auto refusal = store_->fieldLeft(active)) {
            refuse(*refusal);
            return false;
        }
    }
    try {
        if (const auto refusal = store_->check()) {
            refuse(*refusal);
            return false;
        }
        result_ = store_->write();
    } catch (const sql::Error& error) {
        app_.log.write(QStringLiteral("Запись карточки: ") + error.message());
        app_.prompts.warn(
            QStringLiteral("Возникла ошибка при сохранении данных. Проверьте, изменились ли данные в "
                           "справочнике. Ошибка: ") +
            error.shown());
        return false;
    }
    store_->model().setModified(false);
    if (const auto line = store_->subHeadingOffer())
        if (app_.prompts.confirm(QStringLiteral("Добавить ниже строку \"%1\"?").arg(*line))) {
            try {
                store_->addSubHeading(*line);
            } catch (const sql::Error& error) {
                app_.log.write(QStringLiteral("Строка подзаголовка: ") + error.message());
                app_.prompts.warn(QStringLiteral("Не удалось добавить строку. Ошибка: ") + error.shown());
            }
        }
    done(QDialog::Accepted);
    return true;
}

bool RecordCardDialog::confirmDiscard()
{
    if (!store_ || !store_->model().isModified())
        return true;
    switch (app_.prompts.ask(QStringLiteral("Сохранить изменения?"), Buttons::YesNoCancel)) {
    case Answer::Yes:
        save();
        return false; // a successful save has closed the card already
    case Answer::No:
        return true;
    default:
        return false;
    }
}

void RecordCardDialog::reject()
{
    if (result_.DialogResult || confirmDiscard())
        QDialog::reject();
}

void RecordCardDialog::closeEvent(QCloseEvent* event)
{
    if (result_.DialogResult || confirmDiscard())
        event->accept();
    else
        event->ignore();
}

void RecordCardDialog::browse(int index)
{
    const bool writer = usesOpenDocument(app_.officeKind);
    // The templates folder lies in the program folder, whatever the process's current folder.
    const QString templates = app_.paths.resolve(app_.templatesFolder);
    const QString folder = app_.templatePath.isEmpty() ? templates : app_.templatePath;
    const QString chosen =
        app_.prompts.openFileName({.caption = QStringLiteral("Выбор шаблона"),
                                   .folder = folder,
                                   .filter = writer ? QStringLiteral("Шаблоны (*.ott);;Все файлы (*)")
                                                    : QStringLiteral("Шаблоны (*.dot);;Все файлы (*)"),
                                   .fileName = store_->model().text(index)});
    if (chosen.isEmpty())
        return;
    const QFileInfo file(chosen);
    app_.templatePath = file.absolutePath();
    // A file in the templates folder is stored by its bare name.
    const bool inTemplates =
        !app_.templatesFolder.isEmpty() && QFileInfo(templates).absoluteFilePath() == file.absolutePath();
    store_->model().setValue(index, inTemplates ? file.fileName() : file.absoluteFilePath());
}

CardResult showRecordCard(AppState& app, const CardRequest& request, ListProvider lists)
{
    if (request.TableNo == Table::Blanks && (request.CurrentRecordId == 0 || request.CopyRecord)) {
        app.prompts.warn(
            QStringLiteral("Номер бланка можно добавить только с приходным документом. Для этого на панели "
                           "инструментов нажмите кнопку \"Новая строка\"."));
        return {};
    }
    if (request.TableNo == Table::BlankReceipts && request.CopyRecord) {
        app.prompts.warn(
            QStringLiteral("Документ прихода бланков нельзя скопировать: номера бланков не повторяются."));
        return {};
    }
    RecordCardDialog card(app, request, std::move(lists), request.parent);
    if (!card.loaded())
        return {};
    card.exec();
    return card.result();
}

} // namespace gv::card
