#include "lists/PlanDialogs.h"

#include "platform/CommandTips.h"
#include "platform/sql/Database.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace gv::lists {

CopyModeDialog::CopyModeDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Параметры"));
    auto* frame = new QGroupBox(QStringLiteral("Параметры копирования данных:"), this);
    clearRows = new QRadioButton(QStringLiteral("Очищать таблицу"), frame);
    clearRows->setObjectName(QStringLiteral("Option1_0"));
    clearRows->setChecked(true);
    addRows = new QRadioButton(QStringLiteral("Добавлять строки"), frame);
    addRows->setObjectName(QStringLiteral("Option1_1"));
    gradeSets = new QComboBox(frame);
    gradeSets->setObjectName(QStringLiteral("Cm1"));
    gradeSets->setAccessibleName(QStringLiteral("Итоговые оценки"));
    const std::pair<const char*, int> sets[] = {{"Все", 0},
                                                {"Итоговые оценки документов", 1},
                                                {"Итоговые оценки переподготовки", 2},
                                                {"Итоговые оценки свидетельств", 3}};
    for (const auto& [text, value] : sets)
        gradeSets->addItem(QString::fromUtf8(text), value);
    // The choice is read by its label, not by the set it shows.
    auto* gradeSetsLabel = new QLabel(QStringLiteral("Итоговые оценки:"), frame);
    gradeSetsLabel->setBuddy(gradeSets);
    auto* inner = new QVBoxLayout(frame);
    inner->addWidget(clearRows);
    inner->addWidget(addRows);
    inner->addWidget(gradeSetsLabel);
    inner->addWidget(gradeSets);
    // No default button (a button box would make OK one): Enter on a choice must not start a copy
    // that may clear the grades.
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("Ok"));
    auto* cancel = new QPushButton(QStringLiteral("Отмена"), this);
    cancel->setObjectName(QStringLiteral("Cancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* button : {ok, cancel}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);
}

CopyMode CopyModeDialog::mode() const
{
    return {.addMissing = addRows->isChecked(), .gradeSetChoice = gradeSets->currentData().toInt()};
}

GroupChooser::GroupChooser(const sql::Database& db, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Выбор групп"));
    auto* label =
        new QLabel(QStringLiteral("Выберите группы, в которые надо скопировать учебный план:"), this);
    label->setWordWrap(true);
    groups = new QListWidget(this);
    groups->setObjectName(QStringLiteral("Отд"));
    groups->setAccessibleName(QStringLiteral("Учебные группы"));
    label->setBuddy(groups);
    for (const sql::Row& row : db.select("SELECT IDG, NAIM FROM SPGRUP ORDER BY NAIM")) {
        auto* item = new QListWidgetItem(row.text(u"NAIM"), groups);
        item->setData(Qt::UserRole, row.integer(u"IDG"));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    const auto tickAll = [this](Qt::CheckState state) {
        for (int i = 0; i < groups->count(); ++i)
            groups->item(i)->setCheckState(state);
    };
    auto* all = new QPushButton(QStringLiteral("+"), this);
    all->setObjectName(QStringLiteral("Command2_0"));
    setCommandTip(all, QStringLiteral("Отметить все"));
    connect(all, &QPushButton::clicked, this, [tickAll] { tickAll(Qt::Checked); });
    auto* none = new QPushButton(QStringLiteral("-"), this);
    none->setObjectName(QStringLiteral("Command2_1"));
    setCommandTip(none, QStringLiteral("Разотметить все"));
    connect(none, &QPushButton::clicked, this, [tickAll] { tickAll(Qt::Unchecked); });
    auto* ticks = new QHBoxLayout;
    ticks->addStretch();
    ticks->addWidget(all);
    ticks->addWidget(none);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("Command1"));
    ok->setDefault(true);
    buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("CancelButton"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(groups);
    layout->addLayout(ticks);
    layout->addWidget(buttons);
}

std::vector<GroupItem> GroupChooser::chosen() const
{
    std::vector<GroupItem> result;
    for (int i = 0; i < groups->count(); ++i) {
        const QListWidgetItem* item = groups->item(i);
        if (item->checkState() == Qt::Checked)
            result.push_back({item->data(Qt::UserRole).toLongLong(), item->text()});
    }
    return result;
}

} // namespace gv::lists
