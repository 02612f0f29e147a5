#include "platform/TextBoxes.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>

namespace gv {

namespace {

void showStart(QLineEdit* edit)
{
    if (!edit->hasFocus() && edit->cursorPosition() != 0)
        edit->setCursorPosition(0);
}

class TextStartKeeper : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Polish) {
            auto* edit = qobject_cast<QLineEdit*>(watched);
            // A spin or date box keeps its caret in the section being stepped.
            if (edit && !qobject_cast<QAbstractSpinBox*>(edit->parentWidget()) &&
                !edit->property(watchedProperty).toBool()) {
                edit->setProperty(watchedProperty, true);
                // Only a text the program puts in: typing, even into a box without focus, keeps its caret.
                connect(edit, &QLineEdit::textChanged, edit, [edit] {
                    if (!edit->isModified())
                        showStart(edit);
                });
                showStart(edit);
            }
        } else if (event->type() == QEvent::FocusOut) {
            // A pop-up or another window leaves the caret where the user will come back to it.
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
                QLineEdit* edit = qobject_cast<QLineEdit*>(watched);
                if (auto* combo = qobject_cast<QComboBox*>(watched))
                    edit = combo->lineEdit();
                if (edit && edit->property(watchedProperty).toBool())
                    edit->setCursorPosition(0);
            }
        }
        return false;
    }

private:
    static constexpr const char* watchedProperty = "gvTextStart";
};

} // namespace

void keepTextStartsInView(QApplication& application)
{
    application.installEventFilter(new TextStartKeeper(&application));
}

} // namespace gv
