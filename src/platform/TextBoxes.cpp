#include "platform/TextBoxes.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace gv {

namespace {

constexpr const char* watchedProperty = "gvTextStart";
constexpr const char* typingProperty = "gvTyping"; // keys went to the box since it was last left

// The box itself, or the edit part of an editable combo.
QLineEdit* textBox(QObject* object)
{
    if (auto* combo = qobject_cast<QComboBox*>(object))
        return combo->lineEdit();
    return qobject_cast<QLineEdit*>(object);
}

class TextStartKeeper : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Polish:
            if (auto* edit = qobject_cast<QLineEdit*>(watched))
                watch(edit);
            break;
        case QEvent::KeyPress:
            if (QLineEdit* edit = textBox(watched))
                edit->setProperty(typingProperty, true);
            break;
        case QEvent::FocusOut: {
            // A pop-up or another window leaves the caret where the user will come back to it.
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            QLineEdit* edit = textBox(watched);
            if (edit && edit->property(watchedProperty).toBool() && reason != Qt::PopupFocusReason &&
                reason != Qt::ActiveWindowFocusReason) {
                edit->setProperty(typingProperty, false);
                edit->setCursorPosition(0);
            }
            break;
        }
        default:
            break;
        }
        return false;
    }

private:
    static void watch(QLineEdit* edit)
    {
        // A spin or date box keeps its caret in the section being stepped.
        if (qobject_cast<QAbstractSpinBox*>(edit->parentWidget()) || edit->property(watchedProperty).toBool())
            return;
        edit->setProperty(watchedProperty, true);
        // Only a text the program puts in while nobody types there: the typist keeps the caret.
        connect(edit, &QLineEdit::textChanged, edit, [edit] {
            if (!edit->hasFocus() && !edit->isModified() && !edit->property(typingProperty).toBool())
                edit->setCursorPosition(0);
        });
        if (!edit->hasFocus())
            edit->setCursorPosition(0);
    }
};

// Types the tab that Ctrl+Tab asks for in a memo whose Tab moves on.
class CtrlTabTypesTab final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Tab || key->modifiers() != Qt::ControlModifier)
            return false;
        auto* memo = static_cast<QPlainTextEdit*>(watched);
        if (memo->isReadOnly())
            return false;
        memo->insertPlainText(QStringLiteral("\t"));
        return true;
    }
};

} // namespace

void keepTextStartsInView(QApplication& application)
{
    application.installEventFilter(new TextStartKeeper(&application));
}

void tabMovesOn(QPlainTextEdit* memo)
{
    memo->setTabChangesFocus(true);
    memo->installEventFilter(new CtrlTabTypesTab(memo));
}

} // namespace gv
