#pragma once

// Driving real widgets from tests: find them by objectName, click and type as a user would.

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QWidget>

class QAction;
class QMenu;

#include <gtest/gtest.h>

#include <functional>

namespace gv::test {

template <typename T> T* child(QObject* root, const QString& objectName)
{
    T* found = root->findChild<T*>(objectName);
    if (!found)
        ADD_FAILURE() << "No " << T::staticMetaObject.className() << " named " << objectName.toStdString();
    return found;
}

inline void click(QAbstractButton* button)
{
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isEnabled()) << button->objectName().toStdString() << " is disabled";
    QTest::mouseClick(button, Qt::LeftButton);
}

// Types each character as a key press; QTest::keyClicks refuses letters beyond ASCII.
inline void typeKeys(QWidget* widget, const QString& text)
{
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Replaces the text as typing does, so that textEdited fires.
inline void typeInto(QLineEdit* edit, const QString& text)
{
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    typeKeys(edit, text);
}

// Types a date into a card's date box as a user does, over its text; a whole date is taken at once.
inline void typeDate(QWidget* dateBox, const QString& text)
{
    ASSERT_NE(dateBox, nullptr);
    typeInto(dateBox->findChild<QLineEdit*>(), text);
}

inline void choose(QComboBox* combo, const QString& text)
{
    ASSERT_NE(combo, nullptr);
    const int index = combo->findText(text);
    ASSERT_GE(index, 0) << "No item " << text.toStdString();
    combo->setCurrentIndex(index);
}

// No caption line of the list's header is cut at the header's top or bottom, nor a word at its sides.
void expectCaptionsFit(const QTableView* view);

// Every value of the list's first rows shows whole: on one line, or wrapped at whole words onto
// lines its row has room for. A value wider than `widest` (0: none) is left out.
void expectValuesWhole(const QTableView* view, int rows = 60, int widest = 0);
// The list's shown columns end within its width: no scrolling sideways.
void expectColumnsFit(const QTableView* view);

// The buttons under `root`, those hidden themselves aside, that a screen reader names otherwise than by the
// command they run: by nothing, or by other words than their tooltip. Each as "objectName: "name" ≠
// "tooltip"".
QStringList misnamedButtons(QWidget* root);

// The controls under `root`, hidden ones aside, that a screen reader names by nothing, by their value or by
// their object name: inputs, ticks, choices, lists, and the columns of a table without a caption.
QStringList unnamedControls(QWidget* root);

// How a window, with the title bar a window manager adds, exceeds a screen of this size; "" when it fits.
QString outsideScreen(const QWidget* window, QSize screen);
// 1366 × 768 at 125 %, as the window's own sizes count.
inline constexpr QSize smallScreenAt125{1366 * 4 / 5, 768 * 4 / 5};

// A key as the keyboard gives it: to the open pop-up menu, else to the widget with the focus, else
// to the active window.
void pressKey(int key, Qt::KeyboardModifiers modifiers = {}, const QString& text = {});

// The text field that has the focus, not the text of a list or a date box; nullptr elsewhere.
QLineEdit* focusedTextField();

// The items of a menu and its submenus that a user sees, by their texts without "&" and without
// the key shown beside them.
QHash<QString, QAction*> menuItemsByText(const QMenu* menu);

// Runs the event loop until `done` holds or the time is up.
inline bool waitUntil(const std::function<bool()>& done, int milliseconds = 5000)
{
    return QTest::qWaitFor(done, milliseconds);
}

// Runs `action` when the next modal dialog or message box appears, then lets the caller go on.
// Use it around a call that shows a modal window: the action closes or fills it.
void whenModalShown(std::function<void(QWidget*)> action, int milliseconds = 10000);

} // namespace gv::test
