#include "recordcard/SymbolPicker.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>

namespace gv::card {

namespace {

struct Symbol
{
    const char16_t* shown;
    const char16_t* inserted;
};

constexpr std::array symbols{
    Symbol{u"«", u"«"},
    Symbol{u"»", u"»"},
    Symbol{u"„", u"„"},
    Symbol{u"“", u"“"},
    Symbol{u"Двунаправленная стрелка", u"<harr>"},
    Symbol{u"Дельта", u"<delta>"},
    Symbol{u"Диаметр", u"<calibre>"},
};

} // namespace

SymbolPicker::SymbolPicker(int lastIndex, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSim"));
    setWindowTitle(QStringLiteral("Вставка символов"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("List1"));
    list_->setAccessibleName(QStringLiteral("Символы"));
    for (const Symbol& symbol : symbols)
        list_->addItem(QString::fromUtf16(symbol.shown));
    if (lastIndex >= 0 && lastIndex < static_cast<int>(symbols.size()))
        list_->setCurrentRow(lastIndex);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Отмена"), this);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(list_);
    layout->addLayout(buttons);
    list_->setFixedHeight(list_->sizeHintForRow(0) * static_cast<int>(symbols.size()) +
                          2 * list_->frameWidth() + 4);
    layout->setSizeConstraint(QLayout::SetFixedSize); // a fixed dialog frame
    connect(ok, &QPushButton::clicked, this, &SymbolPicker::choose);
    connect(list_, &QListWidget::itemDoubleClicked, this, &SymbolPicker::choose);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void SymbolPicker::choose()
{
    const int row = list_->currentRow();
    if (row < 0 || !list_->currentItem()->isSelected()) {
        reject();
        return;
    }
    chosen_ = QString::fromUtf16(symbols[static_cast<size_t>(row)].inserted);
    chosenRow_ = row;
    accept();
}

std::optional<QString> pickSymbol(QWidget* parent, int& lastIndex)
{
    SymbolPicker picker(lastIndex, parent);
    if (picker.exec() != QDialog::Accepted)
        return std::nullopt;
    lastIndex = picker.chosenRow();
    return picker.chosen();
}

} // namespace gv::card
