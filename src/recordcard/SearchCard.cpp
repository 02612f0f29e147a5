#include "recordcard/SearchCard.h"

#include "core/lists/FillCombo.h"
#include "core/lists/ListCodes.h"
#include "recordcard/FieldForm.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace gv::card {

namespace {

CardLayout searchLayout()
{
    return {
        {.FieldCaption = QStringLiteral("Найти:"), .KindCode = FieldKind::EditList},
        {.FieldCaption = QStringLiteral("Параметры:"), .KindCode = FieldKind::Heading},
        {.FieldCaption = QStringLiteral("Поле"), .KindCode = FieldKind::List, .LengthOrList = lcSearchFields},
        {.FieldCaption = QStringLiteral("Направление"),
         .KindCode = FieldKind::List,
         .LengthOrList = lcSearchDirection},
        {.FieldCaption = QStringLiteral("Только слово целиком"), .KindCode = FieldKind::Check},
        {.FieldCaption = QStringLiteral("Во всех разделах"), .KindCode = FieldKind::Check}};
}

} // namespace

SearchCard::SearchCard(AppState& app, QWidget* parent, std::function<ListItems(int)> lists)
    : QDialog(parent), app_(app), lists_(std::move(lists)), model_(searchLayout())
{
    if (!lists_)
        lists_ = [&app](int code) { return listItems(app, code); };
    setObjectName(QStringLiteral("frmSD1"));
    setModal(false);
    form_ = new FieldForm(model_, this);
    form_->setEnterAccepts(true);
    auto* find = new QPushButton(QStringLiteral("Найти далее"), this);
    find->setObjectName(QStringLiteral("Ok"));
    find->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(form_);
    layout->addWidget(find, 0, Qt::AlignRight);
    connect(find, &QPushButton::clicked, this, &SearchCard::startSearch);
    connect(form_, &FieldForm::accepted, this, &SearchCard::startSearch);
    connect(&model_, &FieldModel::valueChanged, this, [this](int) {
        if (model_.isLoading())
            return;
        app_.search.cursor.startPass();
        Q_EMIT optionsChanged();
    });
    model_.setItems(search::direction, lists_(lcSearchDirection));
}

SearchCard::~SearchCard() = default;

void SearchCard::showForList()
{
    const SearchState& state = app_.search;
    setWindowTitle(QStringLiteral("Найти: ") + state.formCaption);
    {
        LoadingScope loading(model_);
        if (loadedTable_ != state.tableNo) {
            model_.setItems(search::field, lists_(lcSearchFields));
            loadedTable_ = state.tableNo;
        }
        const ListItems& fields = model_.items(search::field);
        const bool known = std::any_of(fields.begin(), fields.end(),
                                       [&](const ListItem& item) { return item.value == state.fieldId; });
        model_.setValue(search::field, known            ? QVariant(qint64(state.fieldId))
                                       : fields.empty() ? QVariant()
                                                        : QVariant(qint64(fields.front().value)));
        model_.setValue(search::text, state.text);
        model_.setValue(search::direction, qint64(state.direction));
        model_.setValue(search::wholeWord, state.wholeWord);
        model_.setValue(search::allSections, state.allSections);
    }
    show();
    raise();
    activateWindow();
    form_->focusField(search::text);
}

void SearchCard::startSearch()
{
    const QString text = model_.text(search::text);
    ListItems history = model_.items(search::text);
    if (!text.isEmpty() && std::none_of(history.begin(), history.end(),
                                        [&](const ListItem& item) { return item.text == text; })) {
        history.push_back({text, 0});
        LoadingScope loading(model_);
        model_.setItems(search::text, history);
        model_.setValue(search::text, text);
    }
    SearchState& state = app_.search;
    state.text = text;
    state.fieldId = static_cast<int>(model_.value(search::field).toLongLong());
    state.direction = static_cast<int>(model_.value(search::direction).toLongLong());
    state.wholeWord = model_.value(search::wholeWord).toBool();
    state.allSections = model_.value(search::allSections).toBool();
    hide();
    Q_EMIT findNext();
}

SearchCard& showSearchCard(AppState& app, QWidget* searched, std::function<void()> findNext)
{
    QWidget* owner = searched ? searched->window() : nullptr;
    SearchCard* card = owner ? owner->findChild<SearchCard*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    if (!card) {
        card = new SearchCard(app, owner);
        card->setWindowFlag(Qt::Tool);
    }
    QObject::disconnect(card, &SearchCard::findNext, nullptr, nullptr);
    QObject::connect(card, &SearchCard::findNext, card, std::move(findNext));
    card->showForList();
    return *card;
}

} // namespace gv::card
