#include "lists/ListToolbar.h"

#include "platform/CommandTips.h"

#include <QIcon>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include <initializer_list>

namespace gv::lists {

namespace {

enum class Style { Button, Separator, Placeholder, DropDown };

constexpr int others = -2; // tables 1, 2, 4, 6 to 11 and 16
constexpr int every = -1;

struct ButtonSpec
{
    const char* key;
    Style style;
    const char* tooltip;
    const char* icon; // a theme icon, or "=" and the button's text
    std::initializer_list<int> tables;
};

// Every button in its order; a separator without a key gets one from its position.
const ButtonSpec buttonSpecs[] = {
    {"keyAdd", Style::Button, "Новая строка", "list-add", {every}},
    {"keyEdit", Style::Button, "Изменить", "document-edit", {every}},
    {"keyCopy", Style::Button, "Копировать", "edit-copy", {0, 3, 5, 17, 12, 19, others}},
    {"keyDel", Style::Button, "Удалить", "edit-delete", {every}},
    {"sep5", Style::Separator, "", "", {0, 3, 5, others}},
    {"keyImp", Style::Button, "Импорт", "document-import", {0, 3, 5, others}},
    {"keyImpVed", Style::Button, "Импорт из ведомости", "x-office-spreadsheet", {0}},
    {"sep8", Style::Separator, "", "", {every}},
    {"keyCopyTo", Style::Button, "Скопировать из учебного плана", "edit-paste", {0, 5}},
    {"PrintV", Style::DropDown, "Печать документов", "document-print", {0, 3}},
    {"keyCopItog", Style::Button, "Скопировать из учебного плана в итоговые оценки", "go-jump", {5, 17}},
    {"PrintV2", Style::Button, "Печать документов", "document-print", {}},
    {"PrintV3", Style::DropDown, "Печать акта о списании бланков", "document-print", {21}},
    {"keySep", Style::Separator, "", "", {0, 3, 5, 21}},
    {"keyli", Style::Placeholder, "", "", {every}},
    {"keySepUD", Style::Separator, "", "", {0, 5}},
    {"keyUp", Style::Button, "Переместить строку вверх", "go-up", {0, 5}},
    {"keyDown", Style::Button, "Переместить строку вниз", "go-down", {0, 5}},
    {"keySepKA", Style::Separator, "", "", {0, 3}},
    {"keyBall5", Style::Button, "Оценка 5 (отлично)", "=5", {0}},
    {"keyBall4", Style::Button, "Оценка 4 (хорошо)", "=4", {0}},
    {"keyBall3", Style::Button, "Оценка 3 (удовлетворительно)", "=3", {0}},
    {"keyBallZ", Style::Button, "Оценка Зачтено", "=Зач", {0}},
    {"keyBallX", Style::Button, "Символ Х", "=Х", {0}},
    {"keySepKB", Style::Separator, "", "", {0, 5}},
    {"keyTotal", Style::Button, "Рассчитать итого часов", "accessories-calculator", {0, 5}},
    {"keySepKC", Style::Separator, "", "", {0}},
    {"keyBook", Style::DropDown, "Книги выдаваемых документов", "x-office-address-book", {0, 3}},
    {"keyFillFrdo", Style::DropDown, "Заполнить данные ФРДО для студентов этой группы", "document-send", {3}},
    {"keyFillFrdoDPO", Style::Button, "Заполнить данные ФРДО ДПО", "document-send", {}},
};

// Where a drop-down item shows: "0" grades of family 0, "2" and "3" those families, "O" any other
// family, "S" the students window.
struct ItemSpec
{
    const char* key;
    const char* text;
    const char* where;
};

const ItemSpec printItems[] = {
    {"keyDp", "Титул диплома", "0OS"},
    {"keyPr", "Приложение к диплому", "0OS"},
    {"keyAk", "Справка об обучении", "0OS"},
    {"keyMed1", "Медицинский сертификат", "0S"},
    {"keyDokPer", "Титул диплома ПК", "2OS"},
    {"keyPrilPK", "Приложение диплома ПК", "2OS"},
    {"keyUdov", "Удостоверение", "2OS"},
    {"keySvidetel", "Титул свидетельства", "3OS"},
    {"keySvidetelPril", "Приложение к свидетельству", "3OS"},
    {"keySvidetelAuto", "Свидетельство автошколы", "3OS"},
    {"sep16", "-", "023OS"},
    {"keyDr", "Другой документ", "023OS"},
    {"ksepp", "-", "023"},
    {"keyBook", "Книга регистрации выдаваемых документов", "0"},
    {"keyBookMed", "Книга регистрации выданных сертификатов", "0"},
    {"keySvidet", "Книга регистрации выданных свидетельств", "3"},
    {"keySvidetAuto", "Книга выданных свидетельств автошколы", "3"},
    {"keyBookPerep", "Книга регистрации выданных документов переподготовки", "2"},
    {"keySepSch", "-", "023O"},
    {"keyVedOcen", "Ведомость с оценками", "023O"},
    {"keySchablon", "Шаблон для импорта оценок", "023OS"},
};

const ItemSpec bookItems[] = {
    {"keyBook", "Книга регистрации выдаваемых документов", "0S"},
    {"keyBookMed", "Книга регистрации выданных сертификатов", "0S"},
    {"keyBooksvid", "Книга регистрации выданных свидетельств", "3OS"},
    {"keyBooksvidAuto", "Книга регистрации выданных свидетельств автошколы", "3OS"},
    {"keyBookPerep", "Книга &регистрации выдаваемых документов переподготовки", "2S"},
};

const ItemSpec frdoItems[] = {
    {"keyAddFrdo", "Заполнить данные ФРДО", "S"},
    {"keyAddFrdoDpo", "Заполнить данные ФРДО ДПО", "S"},
    {"keyAddFrdopo", "Заполнить данные ФРДО ПО", "S"},
};

bool shownIn(std::initializer_list<int> tables, Table table)
{
    const int n = toInt(table);
    static const std::initializer_list<int> otherTables = {1, 2, 4, 6, 7, 8, 9, 10, 11, 16};
    for (const int t : tables) {
        if (t == every || t == n)
            return true;
        if (t == others && std::find(otherTables.begin(), otherTables.end(), n) != otherTables.end())
            return true;
    }
    return false;
}

char contextOf(Table table, int family)
{
    if (table == Table::Students)
        return 'S';
    if (family == 0 || family == 2 || family == 3)
        return static_cast<char>('0' + family);
    return 'O';
}

QString bookTooltip(Table table, int family)
{
    if (table == Table::Grades && family == 0)
        return QStringLiteral("Книга регистрации выдаваемых документов");
    if (table == Table::Grades && family == 2)
        return QStringLiteral("Книга регистрации документов переподготовки");
    if (table == Table::Grades && family == 3)
        return QStringLiteral("Книга регистрации выдаваемых свидетельств");
    return {};
}

template <std::size_t N>
QMenu* buildMenu(ListToolbar& toolbar, const QString& buttonKey, const ItemSpec (&items)[N], char context,
                 QWidget* parent)
{
    auto* menu = new QMenu(parent);
    menu->setObjectName(buttonKey + QStringLiteral("Menu"));
    for (const ItemSpec& item : items) {
        if (std::string_view(item.where).find(context) == std::string_view::npos)
            continue;
        const QString key = QString::fromUtf8(item.key);
        const QString text = QString::fromUtf8(item.text);
        QAction* action = text == u"-" ? menu->addSeparator() : menu->addAction(text);
        action->setObjectName(key);
        toolbar.items.insert(buttonKey + u'/' + key, action);
    }
    toolbar.menus.insert(buttonKey, menu);
    return menu;
}

} // namespace

ListToolbar buildToolbar(Table table, int family, QWidget* frame, QWidget* parent)
{
    ListToolbar toolbar;
    toolbar.bar = new QToolBar(parent);
    toolbar.bar->setObjectName(QStringLiteral("Toolbar1"));
    toolbar.bar->setIconSize(QSize(16, 16));
    const char context = contextOf(table, family);
    for (const ButtonSpec& entry : buttonSpecs) {
        if (!shownIn(entry.tables, table))
            continue;
        const QString key = QString::fromUtf8(entry.key);
        switch (entry.style) {
        case Style::Separator:
            toolbar.bar->addSeparator()->setObjectName(key);
            continue;
        case Style::Placeholder:
            toolbar.bar->addWidget(frame)->setObjectName(key);
            continue;
        case Style::Button:
        case Style::DropDown:
            break;
        }
        auto* button = new QToolButton(toolbar.bar);
        button->setObjectName(key);
        button->setFocusPolicy(Qt::NoFocus);
        setCommandTip(button, QString::fromUtf8(entry.tooltip));
        const QString icon = QString::fromUtf8(entry.icon);
        if (icon.startsWith(u'='))
            button->setText(icon.mid(1));
        else
            button->setIcon(QIcon::fromTheme(icon));
        if (entry.style == Style::DropDown) {
            QMenu* menu = nullptr;
            if (key == u"PrintV")
                menu = buildMenu(toolbar, key, printItems, context, button);
            else if (key == u"keyBook")
                menu = buildMenu(toolbar, key, bookItems, context, button);
            else if (key == u"keyFillFrdo")
                menu = buildMenu(toolbar, key, frdoItems, context, button);
            else
                menu = new QMenu(button); // the write-off items are offered by no window
            button->setMenu(menu);
            button->setPopupMode(QToolButton::MenuButtonPopup);
        }
        toolbar.bar->addWidget(button);
        toolbar.buttons.insert(key, button);
    }
    if (table == Table::StudyPlans)
        setCommandTip(toolbar.button(QStringLiteral("keyCopyTo")), QStringLiteral("Скопировать в группы"));
    if (table == Table::SpecialityCodes)
        setCommandTip(toolbar.button(QStringLiteral("keyCopItog")),
                      QStringLiteral("Обновить сведения кодов специальности"));
    if (const QString tip = bookTooltip(table, family); !tip.isEmpty())
        setCommandTip(toolbar.button(QStringLiteral("keyBook")), tip);
    QList<QToolButton*> commands;
    for (const ButtonSpec& entry : buttonSpecs) {
        const QString key = QString::fromUtf8(entry.key);
        // New, edit, copy and delete are the menu's own first items.
        if (QToolButton* button = toolbar.button(key);
            button && key != u"keyAdd" && key != u"keyEdit" && key != u"keyCopy" && key != u"keyDel")
            commands << button;
    }
    toolbar.menuItems = toolbarMenuItems(commands, parent);
    return toolbar;
}

int printFormOf(const QString& itemKey)
{
    static const QHash<QString, int> forms{
        {"keyDp", 1},
        {"keyPr", 2},
        {"keyAk", 3},
        {"keyDr", 4},
        {"keyMed1", 5},
        {"keyDokPer", 6},
        {"keyPrilPK", 7},
        {"keyUdov", 8},
        {"keySvidetel", 9},
        {"keySvidetelPril", 10},
        {"keySvidetelAuto", 16},
    };
    return forms.value(itemKey, 0);
}

} // namespace gv::lists
