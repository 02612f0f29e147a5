#include "printing/TuneDialog.h"

#include "printing/DocumentFill.h"

#include "core/Log.h"
#include "platform/CommandTips.h"
#include "platform/Prompts.h"
#include "platform/office/Error.h"
#include "platform/office/Suite.h"
#include "platform/office/TextDocument.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

namespace gv::printing {

namespace {

// A combo box beside its label: a screen reader here names a combo box by its label alone.
QHBoxLayout* labelled(const QString& caption, QComboBox* combo)
{
    auto* label = new QLabel(caption);
    label->setBuddy(combo);
    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(combo, 1);
    return row;
}

enum Direction { Left = 0, Up = 1, Right = 2, Down = 3 };

} // namespace

TuneDialog::TuneDialog(AppState& app, QString templatePath, QWidget* parent, office::Suite* suite)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), app_(app), path_(std::move(templatePath))
{
    setObjectName(QStringLiteral("frmNShb"));
    setWindowTitle(QStringLiteral("Настройка шаблона"));
    buildWidgets();
    if (!QFileInfo(path_).isFile()) {
        app_.prompts.warn(
            QStringLiteral("Файл шаблона не найден. Настройка шаблона не может быть произведена."));
        return;
    }
    try {
        if (!suite) {
            ownSuite_ = std::make_unique<office::Suite>(office::SuiteOptions{.visible = true});
            suite = ownSuite_.get();
        }
        document_ = std::make_unique<office::TextDocument>(office::TextDocument::open(*suite, path_));
        if (ownSuite_)
            document_->show();
        loadFrames();
    } catch (const office::Error& e) {
        // A template that does not open is reported, never replaced by an empty document.
        document_.reset();
        app_.log.write(QStringLiteral("Шаблон не открыт для настройки: ") + e.message());
        app_.prompts.warn(QStringLiteral("Шаблон не может быть открыт: ") + e.message());
    }
}

TuneDialog::~TuneDialog()
{
    if (!document_)
        return;
    try {
        document_->close();
    } catch (const office::Error& e) {
        app_.log.write(QStringLiteral("Шаблон не закрыт: ") + e.message());
    }
}

void TuneDialog::buildWidgets()
{
    static const char16_t* const tips[] = {u"Влево", u"Вверх", u"Вправо", u"Вниз"};
    static const char16_t* const arrows[] = {u"◀", u"▲", u"▶", u"▼"};
    auto* moveFrame = new QGroupBox(QStringLiteral("Передвинуть (мм)"), this);
    auto* grid = new QGridLayout(moveFrame);
    // Arrows in a cross, each shift label beyond its arrow.
    const std::pair<int, int> arrowCells[] = {{1, 1}, {0, 2}, {1, 3}, {2, 2}};
    const std::pair<int, int> labelCells[] = {{1, 0}, {0, 3}, {1, 4}, {2, 3}};
    for (int d = 0; d < 4; ++d) {
        arrows_[d] = new QPushButton(QString::fromUtf16(arrows[d]), moveFrame);
        arrows_[d]->setObjectName(QStringLiteral("Cmd1_") + QString::number(d));
        setCommandTip(arrows_[d], QString::fromUtf16(tips[d]));
        grid->addWidget(arrows_[d], arrowCells[d].first, arrowCells[d].second);
        connect(arrows_[d], &QPushButton::clicked, this, [this, d] { move(d); });
        shifts_[d] = new QLabel(moveFrame);
        shifts_[d]->setObjectName(QStringLiteral("Lb_") + QString::number(d));
        shifts_[d]->setMinimumWidth(48);
        grid->addWidget(shifts_[d], labelCells[d].first, labelCells[d].second);
    }

    auto* framesBox = new QGroupBox(QStringLiteral("Рамки:"), this);
    framesBox->setObjectName(QStringLiteral("Frame1"));
    auto* column = new QVBoxLayout(framesBox);
    static const char16_t* const captions[] = {u"Все", u"Выбрать рамку", u"Таблицы"};
    for (int o = 0; o < 3; ++o) {
        options_[o] = new QRadioButton(QString::fromUtf16(captions[o]), framesBox);
        options_[o]->setObjectName(QStringLiteral("Option1_") + QString::number(o));
        column->addWidget(options_[o]);
        connect(options_[o], &QRadioButton::toggled, this, [this](bool) {
            frames_->setEnabled(options_[1]->isChecked());
            showShift(0, 0);
        });
        if (o == 1) {
            frames_ = new QComboBox(framesBox);
            frames_->setObjectName(QStringLiteral("Cm1_0"));
            frames_->setAccessibleName(QStringLiteral("Рамка"));
            frames_->setMinimumContentsLength(30);
            column->addLayout(labelled(QStringLiteral("Рамка:"), frames_));
            connect(frames_, &QComboBox::currentIndexChanged, this, [this] { showShift(0, 0); });
        }
    }
    tables_ = new QComboBox(framesBox);
    tables_->setObjectName(QStringLiteral("Cm1_1"));
    tables_->setAccessibleName(QStringLiteral("Таблица"));
    column->addLayout(labelled(QStringLiteral("Таблица:"), tables_));
    // Tables are not moved: their rows follow the text.
    options_[2]->setEnabled(false);
    tables_->setEnabled(false);
    options_[0]->setChecked(true);
    frames_->setEnabled(false);

    auto* saveButton = new QPushButton(QStringLiteral("Применить и сохранить"), this);
    saveButton->setObjectName(QStringLiteral("Command1"));
    auto* cancelButton = new QPushButton(QStringLiteral("Отмена"), this);
    cancelButton->setObjectName(QStringLiteral("Command2"));
    connect(saveButton, &QPushButton::clicked, this, &TuneDialog::save);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(saveButton);
    buttons->addWidget(cancelButton);
    auto* top = new QVBoxLayout(this);
    top->addWidget(moveFrame);
    top->addWidget(framesBox);
    top->addLayout(buttons);
}

void TuneDialog::loadFrames()
{
    // The frames that hold values move; the drawn blank's wording (no placeholder) stays put.
    static const QRegularExpression placeholder(QStringLiteral("\\{[^{}]+\\}"));
    const QList<office::TextFrame> frames = document_->frames();
    for (int i = 0; i < frames.size(); ++i) {
        if (!frames[i].text.contains(placeholder))
            continue;
        frameIndexes_.push_back(i);
        QString text = frames[i].text;
        text.remove(u'\r');
        text.replace(u'\n', u' ');
        frames_->addItem(text.isEmpty() ? frames[i].name : text, i);
    }
    if (frames_->count() > 0)
        frames_->setCurrentIndex(0);
}

std::vector<int> TuneDialog::movingFrames() const
{
    if (options_[1]->isChecked()) {
        if (frames_->currentIndex() < 0)
            return {};
        return {frames_->currentData().toInt()};
    }
    return frameIndexes_;
}

void TuneDialog::move(int direction)
{
    if (!document_)
        return;
    const double dx = direction == Left ? -step : direction == Right ? step : 0;
    const double dy = direction == Up ? -step : direction == Down ? step : 0;
    const std::vector<int> moving = movingFrames();
    try {
        // No frame crosses the page's left or top edge: the limit looks at where the frames are now.
        const QList<office::TextFrame> frames = document_->frames();
        for (int index : moving) {
            if (index >= frames.size())
                return;
            if (frames[index].leftMm + dx < 0 || frames[index].topMm + dy < 0)
                return;
        }
        for (int index : moving)
            document_->shiftFrames(dx, dy, index);
        showShift(dx, dy);
    } catch (const office::Error& e) {
        app_.log.write(QStringLiteral("Рамки не сдвинуты: ") + e.message());
        app_.prompts.warn(e.message());
    }
}

void TuneDialog::showShift(double dx, double dy)
{
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    for (QLabel* label : shifts_)
        label->clear();
    if (dx < 0)
        shifts_[Left]->setText(QStringLiteral("< ") + russian.toString(-dx));
    if (dy < 0)
        shifts_[Up]->setText(QStringLiteral("^ ") + russian.toString(-dy));
    if (dx > 0)
        shifts_[Right]->setText(russian.toString(dx) + QStringLiteral(" >"));
    if (dy > 0)
        shifts_[Down]->setText(QStringLiteral("v ") + russian.toString(dy));
}

void TuneDialog::save()
{
    if (!document_)
        return;
    Message question{
        .text = QStringLiteral("Вы действительно хотите применить изменения и сохранить шаблон? Текстовые "
                               "рамки будут сдвинуты на выбранное Вами количество милиметров."),
        .icon = Icon::Question,
        .buttons = Buttons::YesNo,
        .defaultAnswer = Answer::No};
    if (app_.prompts.show(question) != Answer::Yes)
        return;
    try {
        const QString written = temporaryNameBeside(path_);
        document_->save(written);
        replaceFile(written, path_);
    } catch (const office::Error& e) {
        app_.log.write(QStringLiteral("Шаблон не сохранён: ") + e.message());
        app_.prompts.warn(
            QStringLiteral("Произошла ошибка при сохранении шаблона, возможно он не сохранен, ошибка: ") +
            e.message() + QStringLiteral("."));
        return;
    }
    saved_ = true;
    app_.prompts.inform(QStringLiteral("Шаблон успешно сохранен."));
    accept();
}

} // namespace gv::printing
