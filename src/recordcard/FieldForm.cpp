#include "recordcard/FieldForm.h"

#include "core/ComboTyping.h"
#include "core/UpDownArrows.h"
#include "platform/CommandTips.h"
#include "platform/TextBoxes.h"
#include "platform/TextCuts.h"
#include "recordcard/DateBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHash>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QTextCursor>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <map>

namespace gv::card {

namespace {

constexpr int weekWordsList = 15;
constexpr int firstYear = 1950;
constexpr int lastYear = 2100;

bool isDateKind(FieldKind kind)
{
    return kind == FieldKind::Date || kind == FieldKind::DateAlt;
}

} // namespace

QString controlName(FieldKind kind, int index, const QString& infix)
{
    struct Array
    {
        const char* base;
        char digit;
    };
    static const std::map<FieldKind, Array> arrays{
        {FieldKind::Text, {"Text", '1'}},     {FieldKind::File, {"Text", '1'}},
        {FieldKind::Password, {"Text", '1'}}, {FieldKind::Memo, {"Text", '2'}},
        {FieldKind::Year, {"Text", '3'}},     {FieldKind::List, {"Cm", '1'}},
        {FieldKind::EditList, {"Cm", '2'}},   {FieldKind::Check, {"Ch", '1'}},
        {FieldKind::Date, {"DT", '1'}},       {FieldKind::DateAlt, {"DT", '2'}},
        {FieldKind::Heading, {"Label", '1'}},
    };
    const Array& array = arrays.at(kind);
    return QString::fromLatin1(array.base) + infix + QLatin1Char(array.digit) + QLatin1Char('_') +
           QString::number(index);
}

FieldForm::FieldForm(FieldModel& model, QWidget* parent, FormOptions options)
    : QWidget(parent), model_(model), options_(std::move(options))
{
    auto* grid = new QGridLayout(this);
    // Rows stand close, so that a column of fields fits a small screen without scrolling.
    grid->setVerticalSpacing(2);
    const int perColumn = options_.rowsPerColumn > 0 ? options_.rowsPerColumn : std::max(model.count(), 1);
    const int n = model.count();
    editors_.resize(n, nullptr);
    labels_.resize(n, nullptr);
    browse_.resize(n, nullptr);
    yearArrows_.resize(n, nullptr);
    typed_.resize(n, false);
    // A caption that two fields share is read out with the heading of its section.
    QHash<QString, int> captions;
    for (int i = 0; i < n; ++i)
        if (model.field(i).KindCode != FieldKind::Heading)
            ++captions[model.field(i).FieldCaption];
    QString section;
    for (int i = 0; i < n; ++i) {
        const FieldDescription& f = model.field(i);
        if (f.KindCode == FieldKind::Heading)
            section =
                f.FieldCaption.section(u'(', 0, 0).trimmed().remove(QRegularExpression(QStringLiteral(":$")));
        const int place = options_.restartAt >= 0 && i >= options_.restartAt ? i - options_.restartAt : i;
        const int row = place % perColumn;
        const int column = place / perColumn * 3;
        grid->setColumnStretch(column + 1, 1);
        if (f.KindCode == FieldKind::Heading) {
            auto* heading = new QLabel(f.FieldCaption, this);
            heading->setTextFormat(Qt::PlainText);
            QFont font = heading->font();
            font.setBold(true);
            heading->setFont(font);
            heading->setObjectName(controlName(f.KindCode, i, options_.infix));
            grid->addWidget(heading, row, column, 1, 3);
            editors_[i] = heading;
            labels_[i] = heading;
            // A section disabled before the form is built shows its heading disabled too.
            showEnabled(i);
            continue;
        }
        auto* label = new QLabel(f.FieldCaption, this);
        label->setTextFormat(Qt::PlainText);
        label->setObjectName(QStringLiteral("Label%1_%2").arg(options_.infix).arg(i));

        QWidget* editor = makeEditor(i);
        editor->setObjectName(controlName(f.KindCode, i, options_.infix));
        QString spoken = f.FieldCaption;
        if (!f.SpokenCaption.isEmpty())
            spoken = f.SpokenCaption;
        else if (captions.value(f.FieldCaption) > 1 && !section.isEmpty())
            spoken = f.FieldCaption + QStringLiteral(", ") + section;
        editor->setAccessibleName(spoken);
        editors_[i] = editor;
        focusTarget(i)->setAccessibleName(spoken); // a date box is read in its text
        focusTarget(i)->installEventFilter(this);
        // A dialog may destroy its model before the form: its closing focus events then find none.
        connect(&model_, &QObject::destroyed, editor,
                [this, watched = focusTarget(i)] { watched->removeEventFilter(this); });
        label->setBuddy(editor);
        grid->addWidget(label, row, column);
        if (f.KindCode == FieldKind::File) {
            auto* button = new QPushButton(QStringLiteral("Обзор..."), this);
            button->setObjectName(QStringLiteral("Cmd%1_%2").arg(options_.infix).arg(i));
            // Named by what it browses for, as the caption beside it says.
            setCommandTip(button, QStringLiteral("Обзор: ") + f.FieldCaption.section(u'(', 0, 0).trimmed());
            button->setAutoDefault(false);
            connect(button, &QPushButton::clicked, this, [this, i] {
                if (browseHandler_)
                    browseHandler_(i);
            });
            browse_[i] = button;
            grid->addWidget(editor, row, column + 1);
            grid->addWidget(button, row, column + 2);
        } else if (f.KindCode == FieldKind::Year) {
            grid->addWidget(editor, row, column + 1);
            grid->addWidget(makeYearArrows(i), row, column + 2);
        } else {
            grid->addWidget(editor, row, column + 1, 1, 2);
        }
        labels_[i] = label;
        showItems(i);
        showValue(i);
        showEnabled(i);
    }
    grid->setRowStretch(std::min(n, perColumn), 1);

    connect(&model, &FieldModel::valueChanged, this, &FieldForm::showValue);
    connect(&model, &FieldModel::enabledChanged, this, &FieldForm::showEnabled);
    connect(&model, &FieldModel::itemsChanged, this, [this](int i) {
        showItems(i);
        showValue(i);
    });
    connect(&model, &FieldModel::lengthChanged, this, &FieldForm::showLength);
    connect(&model, &FieldModel::fieldCaptionChanged, this, [this](int i) {
        if (labels_.at(i))
            labels_.at(i)->setText(model_.field(i).FieldCaption);
    });
}

QWidget* FieldForm::makeEditor(int i)
{
    const FieldDescription& f = model_.field(i);
    switch (f.KindCode) {
    case FieldKind::Text:
    case FieldKind::File:
    case FieldKind::Password:
    case FieldKind::Year: {
        auto* edit = new QLineEdit(this);
        if (f.KindCode == FieldKind::Password)
            edit->setEchoMode(QLineEdit::Password);
        if (f.KindCode == FieldKind::Year) {
            // A year is typed in its four digits or stepped with the arrows; emptied, it is none.
            static const QRegularExpression digits(QStringLiteral("\\d{0,4}"));
            edit->setValidator(new QRegularExpressionValidator(digits, edit));
        } else if (f.LengthOrList > 0) {
            limitLength(edit, f.LengthOrList);
        }
        connect(edit, &QLineEdit::textChanged, this, [this, i](const QString& text) {
            if (syncing_)
                return;
            if (model_.field(i).KindCode == FieldKind::Year)
                model_.setValue(i, text.isEmpty() ? QVariant() : QVariant(text.toInt()));
            else
                model_.setValue(i, text);
        });
        return edit;
    }
    case FieldKind::Memo: {
        auto* edit = new QPlainTextEdit(this);
        tabMovesOn(edit);
        edit->setMinimumHeight(edit->fontMetrics().lineSpacing() * 3 + 12);
        edit->setMaximumHeight(edit->fontMetrics().lineSpacing() * 5 + 12);
        connect(edit, &QPlainTextEdit::textChanged, this, [this, i, edit] {
            if (!syncing_)
                model_.setValue(i, edit->toPlainText());
        });
        return edit;
    }
    case FieldKind::List:
    case FieldKind::EditList: {
        auto* combo = new QComboBox(this);
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        combo->setMinimumContentsLength(20);
        const bool list = f.KindCode == FieldKind::List;
        combo->setCompleter(nullptr);
        connect(combo->lineEdit(), &QLineEdit::textEdited, this, [this, i, list, combo](const QString& text) {
            if (!list) {
                model_.setValue(i, text);
                return;
            }
            // Typed text counts once it is left; a completion selects its item at once.
            typed_[i] = true;
            ComboAutoComplete(combo);
        });
        if (!list) {
            // Picking a week word after typed hours keeps the number: "4" and "недели" give "4 недели".
            connect(combo, &QComboBox::activated, this, [this, i, combo](int row) {
                QString text = combo->itemText(row);
                if (model_.field(i).LengthOrList == weekWordsList) {
                    static const QRegularExpression leadingNumber(QStringLiteral("^\\s*(\\d+)"));
                    const auto match = leadingNumber.match(model_.text(i));
                    if (match.hasMatch())
                        text = match.captured(1) + QLatin1Char(' ') + text;
                }
                model_.setValue(i, text);
                showValue(i);
            });
        } else {
            connect(combo, &QComboBox::currentIndexChanged, this, [this, i, combo](int row) {
                if (syncing_ || row < 0)
                    return;
                typed_[i] = false;
                model_.setValue(i, combo->itemData(row));
            });
        }
        return combo;
    }
    case FieldKind::Check: {
        auto* box = new QCheckBox(this);
        connect(box, &QCheckBox::toggled, this, [this, i](bool on) {
            if (!syncing_)
                model_.setValue(i, on);
        });
        return box;
    }
    case FieldKind::Date:
    case FieldKind::DateAlt: {
        auto* box = new DateBox(this);
        connect(box, &DateBox::dateChanged, this, [this, i](const QDate& date) {
            if (!syncing_)
                model_.setValue(i, date.isValid() ? QVariant(date) : QVariant());
        });
        return box;
    }
    case FieldKind::Heading:
        break;
    }
    return new QWidget(this);
}

void FieldForm::showValue(int i)
{
    QWidget* editor = editors_.at(i);
    if (!editor)
        return;
    ++syncing_;
    const QVariant value = model_.value(i);
    switch (model_.field(i).KindCode) {
    case FieldKind::Text:
    case FieldKind::File:
    case FieldKind::Password:
    case FieldKind::Year: {
        auto* edit = static_cast<QLineEdit*>(editor);
        const QString text = value.toString();
        if (edit->text() != text)
            edit->setText(text);
        if (yearArrows_.at(i))
            showEnabled(i);
        break;
    }
    case FieldKind::Memo: {
        auto* edit = static_cast<QPlainTextEdit*>(editor);
        if (edit->toPlainText() != value.toString())
            edit->setPlainText(value.toString());
        break;
    }
    case FieldKind::List: {
        auto* combo = static_cast<QComboBox*>(editor);
        const int row = value.isNull() ? -1 : combo->findData(value.toLongLong());
        combo->setCurrentIndex(row);
        if (row < 0)
            combo->setEditText({});
        typed_[i] = false;
        break;
    }
    case FieldKind::EditList: {
        auto* combo = static_cast<QComboBox*>(editor);
        if (combo->currentText() != value.toString())
            combo->setEditText(value.toString());
        break;
    }
    case FieldKind::Check:
        static_cast<QCheckBox*>(editor)->setChecked(value.toBool());
        break;
    case FieldKind::Date:
    case FieldKind::DateAlt: {
        // The box's own date keeps the text as typed ("1.7.2024") while the user is at it.
        auto* box = static_cast<DateBox*>(editor);
        const QDate date = value.isNull() ? QDate() : value.toDate();
        if (box->date() != date || box->unreadable())
            box->setDate(date);
        break;
    }
    case FieldKind::Heading:
        break;
    }
    --syncing_;
}

void FieldForm::showEnabled(int i)
{
    const bool enabled = model_.isEnabled(i);
    if (editors_.at(i))
        editors_.at(i)->setEnabled(enabled && !model_.field(i).ReadOnly);
    if (labels_.at(i))
        labels_.at(i)->setEnabled(enabled);
    if (browse_.at(i))
        browse_.at(i)->setEnabled(enabled && !model_.field(i).ReadOnly);
    // The arrows step a year typed; an empty one has none to step.
    if (yearArrows_.at(i))
        yearArrows_.at(i)->setEnabled(enabled && !model_.field(i).ReadOnly && !model_.value(i).isNull());
}

void FieldForm::hideField(int i)
{
    for (QWidget* w : {editors_.at(i), static_cast<QWidget*>(labels_.at(i)),
                       static_cast<QWidget*>(browse_.at(i)), yearArrows_.at(i)})
        if (w)
            w->hide();
}

// The up and down arrows of a year box: the box itself takes no typing.
QWidget* FieldForm::makeYearArrows(int i)
{
    // Two arrows together as high as a line of text box, at any font size.
    QWidget* arrows =
        makeUpDownArrows(this, QStringLiteral("UpDn%1_%2").arg(options_.infix + QLatin1Char('1')).arg(i),
                         fontMetrics().height() + 6,
                         {.up = QStringLiteral("Следующий год"), .down = QStringLiteral("Предыдущий год")},
                         [this, i](int step) { stepYear(i, step); });
    yearArrows_[i] = arrows;
    return arrows;
}

void FieldForm::stepYear(int i, int step)
{
    // An empty year is typed first: an arrow proposes no year nobody gave.
    if (model_.value(i).isNull())
        return;
    const int year = model_.value(i).toInt();
    const int next = year + step;
    model_.setValue(i, (step > 0 && next > lastYear) || (step < 0 && next < firstYear) ? year : next);
}

void FieldForm::showItems(int i)
{
    const FieldKind kind = model_.field(i).KindCode;
    if (kind != FieldKind::List && kind != FieldKind::EditList)
        return;
    auto* combo = static_cast<QComboBox*>(editors_.at(i));
    // One model per list rather than an insert per item: long lists have thousands. The combo
    // deletes the model it owned before.
    ++syncing_;
    combo->setModel(new ValueListModel(model_.items(i), combo));
    combo->setCurrentIndex(-1);
    --syncing_;
}

void FieldForm::showLength(int i)
{
    const FieldKind kind = model_.field(i).KindCode;
    if (kind == FieldKind::Text || kind == FieldKind::Password)
        limitLength(static_cast<QLineEdit*>(editors_.at(i)), model_.length(i));
}

int FieldForm::fieldOf(const QWidget* widget) const
{
    for (const QWidget* w = widget; w; w = w->parentWidget())
        for (int i = 0; i < static_cast<int>(editors_.size()); ++i)
            if (editors_[i] == w && model_.field(i).KindCode != FieldKind::Heading)
                return i;
    return -1;
}

int FieldForm::activeField() const
{
    QWidget* focused = window() ? window()->focusWidget() : nullptr;
    return focused ? fieldOf(focused) : -1;
}

void FieldForm::focusField(int index, bool selectAll)
{
    QWidget* editor = editors_.at(index);
    if (!editor)
        return;
    editor->setFocus(Qt::OtherFocusReason);
    if (selectAll)
        if (auto* edit = qobject_cast<QLineEdit*>(editor))
            edit->selectAll();
}

void FieldForm::matchList(int i)
{
    if (model_.field(i).KindCode != FieldKind::List || !typed_[i])
        return;
    typed_[i] = false;
    auto* combo = static_cast<QComboBox*>(editors_.at(i));
    ComboMatch(combo); // an exact item reaches the model through the combo's own selection
    if (combo->currentIndex() < 0) {
        model_.setValue(i, QVariant());
        showValue(i);
    }
}

namespace {

QLineEdit* lineEditOf(QWidget* editor)
{
    if (auto* edit = qobject_cast<QLineEdit*>(editor))
        return edit;
    if (auto* combo = qobject_cast<QComboBox*>(editor))
        return combo->lineEdit();
    if (auto* date = qobject_cast<DateBox*>(editor))
        return date->lineEdit();
    return nullptr;
}

} // namespace

std::optional<FieldForm::Selection> FieldForm::selection(int index) const
{
    if (QLineEdit* edit = lineEditOf(editors_.at(index))) {
        if (edit->hasSelectedText())
            return Selection{edit->selectionStart(), static_cast<int>(edit->selectedText().size())};
        return Selection{edit->cursorPosition(), 0};
    }
    if (auto* memo = qobject_cast<QPlainTextEdit*>(editors_.at(index))) {
        const QTextCursor cursor = memo->textCursor();
        return Selection{cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart()};
    }
    return std::nullopt;
}

QString FieldForm::selectedText(int index) const
{
    if (QLineEdit* edit = lineEditOf(editors_.at(index)))
        return edit->selectedText();
    if (auto* memo = qobject_cast<QPlainTextEdit*>(editors_.at(index)))
        return memo->textCursor().selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return {};
}

void FieldForm::insertText(int index, const QString& text, std::optional<Selection> at)
{
    const FieldKind kind = model_.field(index).KindCode;
    if (kind == FieldKind::Year || !model_.isEnabled(index) || model_.field(index).ReadOnly)
        return;
    if (!at)
        at = selection(index);
    if (!at)
        return;
    if (auto* memo = qobject_cast<QPlainTextEdit*>(editors_.at(index))) {
        QTextCursor cursor = memo->textCursor();
        cursor.setPosition(at->start);
        cursor.setPosition(at->start + at->length, QTextCursor::KeepAnchor);
        cursor.insertText(text);
        memo->setTextCursor(cursor);
        memo->setFocus();
        return;
    }
    QLineEdit* edit = lineEditOf(editors_.at(index));
    if (!edit)
        return;
    const QString old = edit->text();
    const QString changed = old.left(at->start) + text + old.mid(at->start + at->length);
    if (kind == FieldKind::List) {
        typed_[index] = true;
        edit->setText(changed);
    } else if (kind == FieldKind::EditList) {
        edit->setText(changed);
        model_.setValue(index, changed);
    } else {
        edit->setText(changed); // a text box's own change handling updates the model
    }
    edit->setCursorPosition(at->start + static_cast<int>(text.size()));
    editors_.at(index)->setFocus();
}

void FieldForm::fitWidth(int width)
{
    if (width == fittedWidth_)
        return;
    fittedWidth_ = width;
    for (QLabel* label : labels_)
        if (label && label->wordWrap()) {
            label->setWordWrap(false);
            label->setMinimumHeight(0);
            label->setMaximumWidth(QWIDGETSIZE_MAX);
        }
    // The longest captions wrap first, until the columns of fields fit side by side.
    for (int chars = 60; chars >= 24 && sizeHint().width() > width; chars -= 6)
        for (int i = 0; i < model_.count(); ++i) {
            QLabel* label = labels_.at(i);
            if (!label || model_.field(i).KindCode == FieldKind::Heading ||
                model_.field(i).FieldCaption.size() <= chars)
                continue;
            label->setWordWrap(true);
            label->setMaximumWidth(label->fontMetrics().averageCharWidth() * chars);
        }
    // A wrapped caption keeps the height of all its lines at the width it is given, however the
    // card's rows are squeezed.
    for (QLabel* label : labels_)
        if (label && label->wordWrap()) {
            label->setMinimumHeight(label->heightForWidth(label->maximumWidth()));
            label->installEventFilter(this);
        }
}

QWidget* FieldForm::focusTarget(int index) const
{
    // A date box is watched in its text, which has the focus and the keys.
    if (auto* date = qobject_cast<DateBox*>(editors_.at(index)))
        return date->lineEdit();
    return editors_.at(index);
}

int FieldForm::unreadableDate()
{
    for (int i = 0; i < model_.count(); ++i) {
        if (!isDateKind(model_.field(i).KindCode) || !editors_.at(i))
            continue;
        auto* box = static_cast<DateBox*>(editors_.at(i));
        if (box->lineEdit()->hasFocus())
            box->commit();
        if (box->unreadable())
            return i;
    }
    return -1;
}

QString FieldForm::dateRefusal(int index) const
{
    return QStringLiteral("\"%1\" в поле \"%2\" не является датой. Введите дату в виде ДД.ММ.ГГГГ, например "
                          "01.07.2024.")
        .arg(static_cast<DateBox*>(editors_.at(index))->lineEdit()->text().trimmed(),
             model_.field(index).FieldCaption.trimmed());
}

void FieldForm::focusNext(int index)
{
    for (int i = index + 1; i < model_.count(); ++i) {
        QWidget* editor = editors_.at(i);
        if (model_.field(i).KindCode != FieldKind::Heading && editor && editor->isEnabled()) {
            focusField(i);
            return;
        }
    }
    if (afterLast_)
        afterLast_->setFocus(Qt::TabFocusReason);
    else
        focusNextChild();
}

bool FieldForm::event(QEvent* event)
{
    // In a scroll area: the form fits the width it is given, so that it scrolls downwards only.
    if (event->type() == QEvent::ParentAboutToChange && parentWidget())
        parentWidget()->removeEventFilter(this);
    if (event->type() == QEvent::ParentChange && parentWidget())
        parentWidget()->installEventFilter(this);
    return QWidget::event(event);
}

bool FieldForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        fitWidth(parentWidget()->width());
    if (auto* label = qobject_cast<QLabel*>(watched); label && event->type() == QEvent::Resize) {
        const int high = label->wordWrap() ? label->heightForWidth(label->width()) : 0;
        if (label->minimumHeight() != high)
            label->setMinimumHeight(high);
        return false;
    }
    const int i = fieldOf(qobject_cast<QWidget*>(watched));
    if (i < 0)
        return QWidget::eventFilter(watched, event);
    const FieldKind kind = model_.field(i).KindCode;
    switch (event->type()) {
    case QEvent::FocusIn:
        if (auto* edit = qobject_cast<QLineEdit*>(watched))
            QTimer::singleShot(0, edit, [edit] {
                if (edit->hasFocus())
                    edit->selectAll();
            });
        else if (auto* memo = qobject_cast<QPlainTextEdit*>(watched))
            QTimer::singleShot(0, memo, [memo] {
                if (memo->hasFocus())
                    memo->selectAll();
            });
        break;
    case QEvent::FocusOut: {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason || leaving_ == i)
            break;
        leaving_ = i;
        if (isDateKind(kind))
            static_cast<DateBox*>(editors_.at(i))->commit();
        matchList(i);
        Q_EMIT fieldLeft(i);
        leaving_ = -1;
        break;
    }
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (enter &&
            ((key->modifiers() & Qt::ControlModifier) || (enterAccepts_ && kind != FieldKind::Memo))) {
            matchList(i);
            Q_EMIT accepted();
            return true;
        }
        if (enter && kind != FieldKind::Memo) {
            // Text that is no date keeps the box: Enter neither moves on nor accepts the card.
            if (!isDateKind(kind) || static_cast<DateBox*>(editors_.at(i))->commit())
                focusNext(i);
            return true;
        }
        if (kind == FieldKind::Year && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
            stepYear(i, key->key() == Qt::Key_Up ? 1 : -1);
            return true;
        }
        if (kind == FieldKind::List && key->key() == Qt::Key_Backspace && key->modifiers() == Qt::NoModifier)
            ComboBackspace(static_cast<QComboBox*>(editors_.at(i)));
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace gv::card
