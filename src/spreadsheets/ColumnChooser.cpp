#include "spreadsheets/ColumnChooser.h"

#include "core/WindowHost.h"
#include "platform/CommandTips.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace gv::spreadsheets {

namespace {
constexpr int boxesPerColumn = 15;
constexpr int boxesPerPage = 30;
} // namespace

QStringList columnOffer(const QStringList& captions)
{
    QStringList offer{QStringLiteral("Номер по порядку (№ п.п)")};
    offer.append(captions);
    return offer;
}

std::vector<bool> printedPositions(const QStringList& offer, const QString& mask)
{
    std::vector<bool> printed(offer.size(), false);
    const QString trimmed = mask.trimmed();
    int box = 0;
    for (int i = 0; i < offer.size(); ++i) {
        if (offer[i].isEmpty())
            continue;
        printed[i] = box >= trimmed.size() || trimmed[box] != u'0';
        ++box;
    }
    return printed;
}

ColumnChooser::ColumnChooser(AppState& app, QStringList offer, SettingKey key, QWidget* parent)
    : QDialog(parent), app_(app), offer_(std::move(offer)), key_(std::move(key))
{
    setWindowTitle(QStringLiteral("Печатная форма"));
    setObjectName(QStringLiteral("frmUrDial"));
    frame_ = new QGroupBox(QStringLiteral("Выберите графы для печати"), this);
    frame_->setObjectName(QStringLiteral("Frame1"));
    auto* grid = new QGridLayout(frame_);

    int boxCount = 0;
    for (const QString& caption : offer_)
        boxCount += caption.isEmpty() ? 0 : 1;
    QString stored = UserSettings(app_).text(key_, setting::allColumns(boxCount));
    if (stored.size() < boxCount)
        stored = setting::allColumns(boxCount);

    // Two columns of boxes share the screen's width; only a caption longer than its half is shortened.
    const int screenWidth = screen() ? screen()->availableGeometry().width() : 1366;
    const int room = std::min(fontMetrics().averageCharWidth() * 90, (screenWidth - 160) / 2);
    int box = 0;
    for (int i = 0; i < offer_.size(); ++i) {
        if (offer_[i].isEmpty()) {
            boxes_.push_back(nullptr);
            continue;
        }
        auto* check = new QCheckBox(frame_);
        // A long discipline name is shortened on its box and shown whole as its tip.
        const QString shown = check->fontMetrics().elidedText(offer_[i], Qt::ElideMiddle, room);
        check->setText(shown);
        if (shown != offer_[i])
            check->setToolTip(offer_[i]);
        check->setAccessibleName(offer_[i]);
        check->setObjectName(QStringLiteral("Ch1_%1").arg(i));
        const QChar value = stored[box++];
        if (value == u'2') {
            check->setTristate(true);
            check->setCheckState(Qt::PartiallyChecked);
        } else {
            check->setChecked(value != u'0');
        }
        boxes_.push_back(check);
    }
    grid->setRowStretch(boxesPerColumn, 1);

    back_ = new QPushButton(QStringLiteral("<"), this);
    back_->setObjectName(QStringLiteral("Cmd1_0"));
    forward_ = new QPushButton(QStringLiteral(">"), this);
    forward_->setObjectName(QStringLiteral("Cmd1_1"));
    auto* all = new QPushButton(QStringLiteral("+"), this);
    all->setObjectName(QStringLiteral("Отметить_1"));
    auto* none = new QPushButton(QStringLiteral("--"), this);
    none->setObjectName(QStringLiteral("Отметить_0"));
    // The clearing one says what it does, not "Отметить все" as well.
    setCommandTip(back_, QStringLiteral("Предыдущие столбцы"));
    setCommandTip(forward_, QStringLiteral("Следующие столбцы"));
    setCommandTip(all, QStringLiteral("Отметить все"));
    setCommandTip(none, QStringLiteral("Разотметить все"));
    for (QPushButton* button : {back_, all, none, forward_})
        button->setAutoDefault(false);
    auto* paging = new QHBoxLayout;
    paging->addWidget(back_);
    paging->addWidget(all);
    paging->addWidget(none);
    paging->addStretch(1);
    paging->addWidget(forward_);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Отмена"), this);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    auto* help = new QPushButton(QStringLiteral("Помощь"), this);
    help->setObjectName(QStringLiteral("cmdApply"));
    help->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(help);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame_, 1);
    layout->addLayout(paging);
    layout->addLayout(buttons);

    connect(back_, &QPushButton::clicked, this, [this] { turnPage(-1); });
    connect(forward_, &QPushButton::clicked, this, [this] { turnPage(1); });
    connect(all, &QPushButton::clicked, this, [this] { setAll(true); });
    connect(none, &QPushButton::clicked, this, [this] { setAll(false); });
    connect(ok, &QPushButton::clicked, this, &ColumnChooser::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [this] {
        if (app_.windows)
            app_.windows->showManual();
    });

    layOutPage();
}

QString ColumnChooser::mask() const
{
    QString result;
    for (const QCheckBox* box : boxes_)
        if (box)
            result += box->checkState() == Qt::PartiallyChecked ? u'2' : box->isChecked() ? u'1' : u'0';
    return result;
}

void ColumnChooser::layOutPage()
{
    // A page shows two columns of 15 boxes; each turn moves the view by one column.
    auto* grid = static_cast<QGridLayout*>(frame_->layout());
    const int first = page_ * boxesPerColumn;
    for (int i = 0; i < static_cast<int>(boxes_.size()); ++i) {
        if (!boxes_[i])
            continue;
        const bool shown = i >= first && i < first + boxesPerPage;
        boxes_[i]->setVisible(shown);
        if (shown) {
            grid->removeWidget(boxes_[i]);
            grid->addWidget(boxes_[i], (i - first) % boxesPerColumn, (i - first) / boxesPerColumn);
        }
    }
    // A turn past either end would show the same page.
    back_->setEnabled(page_ > 0);
    forward_->setEnabled(page_ < lastPage());
}

int ColumnChooser::lastPage() const
{
    return std::max(0, (static_cast<int>(offer_.size()) - 1) / boxesPerColumn - 1);
}

void ColumnChooser::turnPage(int step)
{
    page_ = std::clamp(page_ + step, 0, lastPage());
    layOutPage();
}

void ColumnChooser::setAll(bool checked)
{
    for (QCheckBox* box : boxes_)
        if (box)
            box->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void ColumnChooser::accept()
{
    UserSettings(app_).setText(key_, mask());
    QDialog::accept();
}

std::optional<QString> chooseColumns(AppState& app, const QStringList& offer, const SettingKey& key,
                                     QWidget* parent)
{
    ColumnChooser chooser(app, offer, key, parent);
    if (chooser.exec() != QDialog::Accepted)
        return std::nullopt;
    return chooser.mask();
}

} // namespace gv::spreadsheets
