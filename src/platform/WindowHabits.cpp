#include "platform/WindowHabits.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QScreen>
#include <QSet>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QWidget>

#include <algorithm>

namespace gv {

namespace {

// Moves `window` so that its frame ends within the free area of its screen; one larger than the
// area keeps its top left corner in view.
void moveInside(QWidget* window)
{
    QScreen* screen = window->screen();
    if (!screen)
        return;
    const QRect free = screen->availableGeometry();
    const QRect frame = window->frameGeometry();
    QPoint at = frame.topLeft();
    // One pixel to spare: at a fractional scale the device pixels round past a frame that ends flush.
    at.setX(std::max(free.left(), std::min(at.x(), free.right() - frame.width())));
    at.setY(std::max(free.top(), std::min(at.y(), free.bottom() - frame.height())));
    if (at != frame.topLeft())
        window->move(window->pos() + (at - frame.topLeft()));
}

// Widens a dialog narrower than its title, so that the title bar shows the title whole beside its
// icon and buttons.
void fitTitle(QWidget* dialog)
{
    const int needed = dialog->fontMetrics().horizontalAdvance(dialog->windowTitle()) +
                       4 * dialog->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, dialog);
    if (dialog->width() < needed)
        dialog->resize(std::min(needed, dialog->maximumWidth()), dialog->height());
}

bool isDialog(const QObject* object)
{
    const auto* widget = qobject_cast<const QWidget*>(object);
    return widget && widget->isWindow() && widget->windowType() == Qt::Dialog;
}

// The letter an item's text marks with "&", lower case; null when none.
QChar letterOf(const QString& text)
{
    for (qsizetype i = text.indexOf(u'&'); i >= 0 && i + 1 < text.size(); i = text.indexOf(u'&', i + 2)) {
        if (text[i + 1] != u'&')
            return text[i + 1].toLower();
    }
    return {};
}

QString withoutLetter(QString text)
{
    for (qsizetype i = text.indexOf(u'&'); i >= 0 && i + 1 < text.size(); i = text.indexOf(u'&', i)) {
        if (text[i + 1] == u'&')
            i += 2;
        else
            text.remove(i, 1);
    }
    return text;
}

class HabitKeeper : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Show:
            if (auto* menu = qobject_cast<QMenu*>(watched))
                giveOwnLetters(*menu);
            if (isDialog(watched))
                fitTitle(static_cast<QWidget*>(watched));
            [[fallthrough]];
        case QEvent::Resize:
            if (isDialog(watched) && static_cast<QWidget*>(watched)->isVisible()) {
                auto* window = static_cast<QWidget*>(watched);
                moveInside(window);
                // The window manager's frame is known once the window is mapped.
                QTimer::singleShot(0, window, [window] { moveInside(window); });
            }
            break;
        case QEvent::Polish:
            // The button a toolbar shows for the commands it has no room for.
            if (auto* button = qobject_cast<QToolButton*>(watched);
                button && button->objectName() == QStringLiteral("qt_toolbar_ext_button"))
                button->setAccessibleName(QStringLiteral("Другие команды"));
            break;
        default:
            break;
        }
        return false;
    }
};

} // namespace

void keepWindowHabits(QApplication& application)
{
    application.installEventFilter(new HabitKeeper(&application));
}

void giveOwnLetters(QMenu& menu)
{
    QList<QAction*> items;
    for (QAction* action : menu.actions())
        if (!action->isSeparator() && action->isVisible() && !action->text().isEmpty())
            items << action;
    QSet<QChar> taken;
    QList<QAction*> lacking;
    for (QAction* action : items) {
        const QChar letter = letterOf(action->text());
        if (letter.isNull() || taken.contains(letter))
            lacking << action;
        else
            taken.insert(letter);
    }
    for (QAction* action : lacking) {
        // The key shown beside an item, after a tab, is no part of its words.
        const QString text = withoutLetter(action->text());
        const qsizetype end = text.contains(u'\t') ? text.indexOf(u'\t') : text.size();
        qsizetype chosen = -1;
        for (int pass = 0; pass < 2 && chosen < 0; ++pass)
            for (qsizetype i = 0; i < end && chosen < 0; ++i) {
                const bool wordStart = i == 0 || !text[i - 1].isLetterOrNumber();
                if (text[i].isLetterOrNumber() && (pass == 1 || wordStart) &&
                    !taken.contains(text[i].toLower()))
                    chosen = i;
            }
        if (chosen < 0)
            continue;
        taken.insert(text[chosen].toLower());
        action->setText(QString(text).insert(chosen, u'&'));
    }
}

} // namespace gv
