#include "recordcard/CardToolbar.h"

#include "core/ComboTyping.h"
#include "recordcard/DateBox.h"
#include "recordcard/FieldForm.h"
#include "recordcard/SymbolPicker.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QIcon>
#include <QToolButton>

namespace gv::card {

namespace {

const QString dateFormat = QStringLiteral("dd.MM.yyyy");

} // namespace

void pasteIntoActiveField(FieldForm& form)
{
    QClipboard* clipboard = QApplication::clipboard();
    const QString text = clipboard->text();
    if (text.isEmpty())
        return;
    const int i = form.activeField();
    if (i < 0)
        return;
    switch (form.model().field(i).KindCode) {
    case FieldKind::Text:
    case FieldKind::List:
    case FieldKind::Memo:
    case FieldKind::Password:
        clipboard->setText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral(" ")));
        form.insertText(i, text);
        break;
    case FieldKind::Date:
    case FieldKind::DateAlt: {
        // Any way a date box takes a typed date; other text leaves the date.
        const std::optional<QDate> date = readDate(text);
        if (date && date->isValid() && form.model().isEnabled(i))
            form.model().setValue(i, *date);
        break;
    }
    default:
        break;
    }
}

void copyFromActiveField(FieldForm& form)
{
    const int i = form.activeField();
    if (i < 0)
        return;
    switch (form.model().field(i).KindCode) {
    case FieldKind::Text:
    case FieldKind::Memo:
    case FieldKind::List:
        QApplication::clipboard()->setText(form.selectedText(i));
        break;
    case FieldKind::Date:
    case FieldKind::DateAlt:
        QApplication::clipboard()->setText(form.model().value(i).toDate().toString(dateFormat));
        break;
    default: // a password never leaves its box
        break;
    }
}

void insertSymbol(FieldForm& form, int& lastSymbolIndex)
{
    const int i = form.activeField();
    // A list loses its selection when the picker takes the focus.
    const auto at = i >= 0 ? form.selection(i) : std::nullopt;
    const std::optional<QString> symbol = pickSymbol(form.window(), lastSymbolIndex);
    if (i < 0 || !symbol || form.model().field(i).KindCode == FieldKind::Year)
        return;
    form.insertText(i, *symbol, at);
}

void giveSymbolKey(QAction* action)
{
    const QKeySequence key(Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_I);
    action->setShortcut(key);
    // Read as the other buttons are: by the words of its tooltip.
    const QString tip = QStringLiteral("Вставить символы (%1)").arg(key.toString(QKeySequence::NativeText));
    action->setText(tip);
    action->setToolTip(tip);
}

CardToolbar::CardToolbar(FieldForm& form, int& lastSymbolIndex, CardCommands commands, QWidget* parent)
    : QToolBar(parent)
{
    setObjectName(QStringLiteral("Toolbar1"));
    setFocusPolicy(Qt::NoFocus);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    setIconSize(QSize(16, 16));
    struct Button
    {
        const char* key;
        const char* icon;
        QString tip;
        std::function<void()> run;
    };
    const Button buttons[] = {
        {"Undo", "edit-undo", QStringLiteral("Отменить (Ctrl+Z)"), [&form] { UndoActive(form.window()); }},
        {"Paste", "edit-paste", QStringLiteral("Вставить (Ctrl+V)"), [&form] { pasteIntoActiveField(form); }},
        {"Copy", "edit-copy", QStringLiteral("Копировать (Ctrl+C)"), [&form] { copyFromActiveField(form); }},
        {"Help", "help-contents", QStringLiteral("Руководство пользователя (F1)"), commands.help},
        {"Save", "document-save", QStringLiteral("Сохранить и закрыть (Ctrl+S)"), commands.save},
        {"keySim", "insert-text", QStringLiteral("Вставить символы"),
         [&form, &lastSymbolIndex] { insertSymbol(form, lastSymbolIndex); }},
    };
    for (const Button& button : buttons) {
        QAction* action = addAction(QIcon::fromTheme(QString::fromLatin1(button.icon)), button.tip);
        action->setObjectName(QString::fromLatin1(button.key));
        action->setToolTip(button.tip);
        const auto run = button.run;
        connect(action, &QAction::triggered, this, [run] {
            if (run)
                run();
        });
        if (QWidget* widget = widgetForAction(action))
            widget->setFocusPolicy(Qt::NoFocus);
        if (action->objectName() == QStringLiteral("keySim"))
            giveSymbolKey(action);
    }
}

} // namespace gv::card
