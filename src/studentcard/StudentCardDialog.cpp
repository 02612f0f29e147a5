#include "studentcard/StudentCardDialog.h"

#include "core/ComboTyping.h"
#include "core/WindowHost.h"
#include "platform/Prompts.h"
#include "recordcard/CardToolbar.h"
#include "recordcard/FieldForm.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QTabWidget>
#include <QToolBar>

namespace gv::student {

namespace {

struct TabPage
{
    const char16_t* caption;
    const char16_t* tooltip;
    const char* frame;
    TabSet set;
    const char* infix; // of the tab's control names
};

const TabPage pages[5] = {
    {u"Личные данные", u"Личные данные о студенте", "Frame1", TabSet::Personal, ""},
    {u"Данные о документах", u"Данные о документах студента", "Frame3", TabSet::Personal, ""},
    {u"ФРДО", u"Сведения для выгрузки в ФРДО", "Frame2", TabSet::Frdo, "KZ"},
    {u"ФРДО ДПО", u"Сведения для выгрузки в ФРДО ДПО", "Frame4", TabSet::FrdoDpo, "f4"},
    {u"ФРДО ПО", u"Сведения для выгрузки в ФРДО ПО", "Frame5", TabSet::FrdoPo, "f5"},
};

// A column of a tab holds 21 fields; the documents start a page of their own.

QPushButton* button(const QString& caption, const char* name, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

// The card's fields hold one line: every line break of the pasted text, a lone one included,
// becomes a blank, and the clipboard keeps that form for later pastes.
void pasteAsOneLine(card::FieldForm& form)
{
    QClipboard* clipboard = QApplication::clipboard();
    const int i = form.activeField();
    if (i < 0 || clipboard->text().isEmpty())
        return;
    const card::FieldKind kind = form.model().field(i).KindCode;
    if (kind != card::FieldKind::Text && kind != card::FieldKind::List) {
        card::pasteIntoActiveField(form);
        return;
    }
    QString line = clipboard->text();
    line.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    line.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    clipboard->setText(line);
    form.insertText(i, line);
}

} // namespace

int tabOf(TabSet set, int field)
{
    switch (set) {
    case TabSet::Personal:
        return field >= documentsHeadingRow ? 1 : 0;
    case TabSet::Frdo:
        return 2;
    case TabSet::FrdoDpo:
        return 3;
    case TabSet::FrdoPo:
        return 4;
    }
    return 0;
}

StudentCardDialog::StudentCardDialog(AppState& app, const CardRequest& request, const RegisterFill* fill,
                                     QWidget* parent)
    : QDialog(parent), app_(app), editor_(app, request, fill)
{
    setObjectName(QStringLiteral("frmSDStud"));
    QString why;
    loaded_ = editor_.load(&why);
    if (!loaded_) {
        app_.prompts.warn(why);
        return;
    }
    setWindowTitle(editor_.caption());
    connect(&editor_, &StudentEditor::captionChanged, this, &QWidget::setWindowTitle);

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("TbS"));
    for (int tab = 0; tab < 5; ++tab) {
        auto* scroll = new QScrollArea;
        scroll->setWidgetResizable(true);
        scroll->setFocusPolicy(Qt::NoFocus); // Tab goes from the tab bar to the first field
        scroll->setFrameShape(QFrame::NoFrame);
        tabs_->addTab(scroll, QString::fromUtf16(pages[tab].caption));
        tabs_->setTabToolTip(tab, QString::fromUtf16(pages[tab].tooltip));
    }
    buildForm(0);

    auto* toolbar = new QToolBar(this);
    toolbar->setObjectName(QStringLiteral("Toolbar1"));
    const auto addAction = [this, toolbar](const char* key, const QString& tip, const char* icon,
                                           auto action) {
        QAction* a = toolbar->addAction(QIcon::fromTheme(QString::fromLatin1(icon)), tip, this, action);
        a->setObjectName(QString::fromLatin1(key));
        a->setToolTip(tip);
    };
    // Paste and copy act on the personal data and the "ФРДО" tab only.
    const auto formForClipboard = [this]() -> card::FieldForm* {
        return tabs_->currentIndex() <= 2 ? activeForm() : nullptr;
    };
    addAction("Undo", QStringLiteral("Отменить (Ctrl+Z)"), "edit-undo", [this] { UndoActive(this); });
    addAction("Paste", QStringLiteral("Вставить (Ctrl+V)"), "edit-paste", [formForClipboard] {
        if (card::FieldForm* form = formForClipboard())
            pasteAsOneLine(*form);
    });
    addAction("Copy", QStringLiteral("Копировать (Ctrl+C)"), "edit-copy", [formForClipboard] {
        if (card::FieldForm* form = formForClipboard())
            card::copyFromActiveField(*form);
    });
    addAction("keySim", QStringLiteral("Вставить символы"), "insert-text", [this] {
        if (card::FieldForm* form = activeForm())
            card::insertSymbol(*form, app_.lastSymbolIndex);
    });
    card::giveSymbolKey(toolbar->actions().back());
    addAction("Save", QStringLiteral("Сохранить и закрыть (Ctrl+S)"), "document-save", [this] { save(); });
    const auto help = [this] {
        if (app_.windows)
            app_.windows->showManual();
    };
    addAction("Help", QStringLiteral("Руководство пользователя (F1)"), "help-contents", help);
    for (QAction* action : toolbar->actions())
        if (QWidget* w = toolbar->widgetForAction(action))
            w->setFocusPolicy(Qt::NoFocus);

    ok_ = button(QStringLiteral("OK"), "Ok", this);
    forms_[0]->setFocusAfterLast(ok_);
    auto* cancel = button(QStringLiteral("Отмена"), "Cancel", this);
    auto* helpButton = button(QStringLiteral("Помощь"), "Комманда2", this);
    fill_ = button(QStringLiteral("Заполнить"), "Command1", this);
    medical_ = button(QStringLiteral("Сертификат"), "Med", this);
    retraining_ = button(QStringLiteral("Документ ПК"), "dokPK", this);
    certificate_ = button(QStringLiteral("Свидетельство"), "svid", this);
    connect(ok_, &QPushButton::clicked, this, [this] { save(); });
    connect(cancel, &QPushButton::clicked, this, &StudentCardDialog::reject);
    connect(helpButton, &QPushButton::clicked, this, help);
    connect(fill_, &QPushButton::clicked, this, [this] { editor_.fillButton(); });
    connect(medical_, &QPushButton::clicked, this, [this] { editor_.medicalButton(); });
    connect(retraining_, &QPushButton::clicked, this, [this] { editor_.retrainingButton(); });
    connect(certificate_, &QPushButton::clicked, this, [this] { editor_.certificateButton(); });
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {ok_, cancel, helpButton, fill_, medical_, retraining_, certificate_})
        buttons->addWidget(b);
    buttons->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 0, 6, 6);
    layout->addWidget(toolbar);
    layout->addWidget(tabs_, 1);
    layout->addLayout(buttons);
    new QShortcut(QKeySequence(QStringLiteral("Ctrl+S")), this, [this] { save(); });
    // Ctrl+Enter is OK wherever the focus stands: on the tab bar and the buttons as in a field.
    for (const Qt::Key enter : {Qt::Key_Return, Qt::Key_Enter})
        new QShortcut(QKeySequence(Qt::ControlModifier | enter), this, [this] { save(); });
    new QShortcut(QKeySequence(Qt::Key_F1), this, help);
    connect(tabs_, &QTabWidget::currentChanged, this, &StudentCardDialog::tabChanged);
    tabChanged(0);

    // Room for two columns of the widest tab where the screen allows; the tabs scroll otherwise.
    // The other tabs are built when first shown, so their width is the measured one of the
    // documents and register tabs at the system font.
    const QSize available = screen() ? screen()->availableGeometry().size() : QSize(1366, 768);
    const QSize wanted =
        sizeHint().expandedTo(forms_[0]->sizeHint() + QSize(60, 160)).expandedTo({1300, 760});
    resize(std::min(wanted.width(), available.width() - 40),
           std::min(wanted.height(), available.height() - 60));
}

StudentCardDialog::~StudentCardDialog() = default;

// A tab's widgets are made when it is first shown: the card opens at once.
card::FieldForm& StudentCardDialog::buildForm(int tab)
{
    if (forms_[tab])
        return *forms_[tab];
    const TabPage& page = pages[tab];
    card::FieldModel& model = editor_.model(page.set);
    auto* form = new card::FieldForm(model, nullptr,
                                     {.infix = QString::fromLatin1(page.infix),
                                      .rowsPerColumn = card::fieldsPerColumn,
                                      .restartAt = page.set == TabSet::Personal ? documentsHeadingRow : -1});
    form->setObjectName(QString::fromLatin1(page.frame));
    for (int i = 0; i < model.count(); ++i) {
        const card::FieldDescription& f = model.field(i);
        if (page.set == TabSet::Personal && (i >= documentsHeadingRow) == (tab == 0))
            form->hideField(i);
        if (f.KindCode == card::FieldKind::Heading)
            continue;
        form->focusTarget(i)->installEventFilter(this);
    }
    const TabSet set = page.set;
    // Enter in a tab's last field goes to "OK".
    form->setFocusAfterLast(ok_);
    connect(form, &card::FieldForm::fieldLeft, this, [this, set](int i) { editor_.fieldLeft(set, i); });
    connect(form, &card::FieldForm::accepted, this, [this] { save(); });
    static_cast<QScrollArea*>(tabs_->widget(tab))->setWidget(form);
    forms_[tab] = form;
    return *form;
}

void StudentCardDialog::tabChanged(int tab)
{
    buildForm(tab);
    editor_.showTab(tab);
    // A tab where the button would fill nothing shows it disabled.
    fill_->setEnabled(editor_.fillTarget().has_value());
    const bool documents = tab == 1;
    medical_->setVisible(documents && !editor_.retrainingGroup());
    retraining_->setVisible(documents && editor_.retrainingGroup());
    certificate_->setVisible(documents);
}

card::FieldForm* StudentCardDialog::activeForm()
{
    card::FieldForm* form = forms_.at(tabs_->currentIndex());
    return form && form->activeField() >= 0 ? form : nullptr;
}

void StudentCardDialog::focusField(const FieldRef& where)
{
    // The message named the field: its tab comes up with the cursor in it.
    const int tab = where.field >= 0 ? tabOf(where.set, where.field) : -1;
    if (tab < 0 || tab >= static_cast<int>(forms_.size()) || !tabs_->isTabEnabled(tab))
        return;
    tabs_->setCurrentIndex(tab);
    if (forms_[tab])
        forms_[tab]->focusField(where.field);
}

bool StudentCardDialog::save()
{
    for (int tab = 0; tab < static_cast<int>(forms_.size()); ++tab) {
        card::FieldForm* form = forms_[tab];
        if (const int date = form ? form->unreadableDate() : -1; date >= 0) {
            tabs_->setCurrentIndex(tab);
            app_.prompts.warn(form->dateRefusal(date));
            form->focusField(date);
            return false;
        }
    }
    for (card::FieldForm* form : forms_)
        if (form)
            if (const int active = form->activeField(); active >= 0)
                form->matchList(active);
    FieldRef focus;
    switch (editor_.ok(&focus)) {
    case StudentEditor::OkResult::Unchanged:
        QDialog::reject();
        return true;
    case StudentEditor::OkResult::Saved:
        result_ = editor_.result();
        accept();
        return true;
    case StudentEditor::OkResult::Stopped:
        focusField(focus);
        return false;
    }
    return false;
}

// Esc, "Отмена" and the close box, which Qt routes here too: a changed card asks first, and stays
// open when the save is refused or the question is cancelled.
void StudentCardDialog::reject()
{
    if (!editor_.isModified()) {
        QDialog::reject();
        return;
    }
    const Answer answer = app_.prompts.show({.text = QStringLiteral("Сохранить изменения?"),
                                             .icon = Icon::Warning,
                                             .buttons = Buttons::YesNoCancel});
    if (answer == Answer::Yes) {
        save();
    } else if (answer == Answer::No) {
        editor_.setModified(false);
        QDialog::reject();
    }
}

void StudentCardDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (shown_)
        return;
    shown_ = true;
    forms_[0]->focusField(2);
}

bool StudentCardDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::FocusIn)
        return QDialog::eventFilter(watched, event);
    for (int tab = 0; tab < 5; ++tab) {
        const int i = forms_[tab] ? forms_[tab]->fieldOf(qobject_cast<QWidget*>(watched)) : -1;
        if (i >= 0) {
            editor_.fieldEntered(pages[tab].set, i);
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace gv::student
