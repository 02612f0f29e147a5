#include "mainwindow/StartPage.h"

#include "core/AppState.h"
#include "core/Opening.h"
#include "platform/Desktop.h"
#include "platform/Prompts.h"
#include "platform/Settings.h"
#include "platform/sql/Database.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCheckBox>
#include <QPointer>
#include <QTextBlock>
#include <QTextBrowser>

namespace gv {

const std::vector<LinkWord>& linkWords()
{
    static const std::vector<LinkWord> words{
        {"КнигаРегистрацииВыдаваемыхСвидетельствАвтошколы", "mnuRepBookSvidAuto", true},
        {"РеестрБСО", "mnuReestr", true},
        {"ОткрытьБазуДанных", "mnuFileOpen", false},
        {"ПереходНаНовуюБД", "mnuNevDB", true},
        {"КнигаРегистрацииВыданныхАкадемическихСправок", "mnuRepBookAkadem", true},
        {"ИтоговыеОценкиАкадемическихСправок", "mnuSpravItOcAkadem", true},
        {"СправочникРезультатыВступительныхИспытаний", "mnuRezVIsp", true},
        {"РуководствоПользователя", "mnuHelpManual", false},
        {"СоздатьБазуДанных", "mnuFileCr", false},
        {"СправочникМедСпециальности", "mnuMED", true},
        {"СправочникУчреждение", "frmSpravMe", true},
        {"СправочникОбразовательныеУчреждения", "mnuSprOU", true},
        {"СправочникВидыОценок", "mnuSpravVidOc", true},
        {"СправочникВидыДокументов", "mnuSprVDoc", true},
        {"СправочникФормыПолученияОбразования", "mnuSprForm", true},
        {"СправочникУровниПодготовки", "mnuSprUr", true},
        {"СправочникДисциплины", "mnuSpravPredm", true},
        {"СправочникСпециальностиПрофессии", "mnuSpravSpec", true},
        {"СправочникУчебныеГруппы", "mnuSpravGr", true},
        {"СправочникУчебныйПлан", "mnuSpravPlan", true},
        {"СправочникСтудентыУчащиеся", "mnuSpravStud", true},
        {"СправочникИтоговыеОценки", "mnuSpravItOc", true},
        {"СправочникТипографии", "mnuSprTpgr", true},
        {"ПечатьДокументов", "mnuFileDip", true},
        {"КнигаРегистрации", "mnuRepBook", true},
        {"ИтоговыеОценкиПереподготовки", "mnuSpravItOcPer", true},
        {"ИтоговыеОценкиСвидетельств", "mnuSpravItOcSvid", true},
        {"КнигаРегистрацииВыданныхСертификатов", "mnuRepBookMed", true},
        {"КнигаРегистрацииВыдаваемыхДокументовПереподготовки", "mnuRepBookDok", true},
        {"КнигаРегистрацииВыдаваемыхСвидетельств", "mnuRepBookSvid", true},
    };
    return words;
}

namespace {

const QString user = QStringLiteral("User");

// The page is one text to Qt's accessibility; a screen reader needs its links one by one, each
// with its text, its role and the action that follows it.
struct PageLink
{
    QString href;
    QString text;
    int start = 0;
    int end = 0;
};

std::vector<PageLink> pageLinks(const QTextDocument& document)
{
    std::vector<PageLink> links;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextFragment part = fragment.fragment();
            const QString href = part.charFormat().anchorHref();
            if (href.isEmpty())
                continue;
            if (!links.empty() && links.back().href == href && links.back().end == part.position())
                links.back().text += part.text();
            else
                links.push_back({href, part.text(), part.position(), part.position()});
            links.back().end = part.position() + part.length();
        }
    for (PageLink& link : links)
        link.text = link.text.simplified();
    return links;
}

class LinkAccessible final : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    LinkAccessible(QTextBrowser* page, int index) : page_(page), index_(index) {}

    bool isValid() const override { return page_ && index_ < static_cast<int>(links().size()); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return parent() ? parent()->window() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(page_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        if (t == QAccessible::Name)
            return link().text;
        if (t == QAccessible::Value)
            return link().href;
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        if (!isValid())
            return {};
        QTextCursor cursor(page_->document());
        cursor.setPosition(link().start);
        QRect area = page_->cursorRect(cursor);
        cursor.setPosition(link().end);
        area = area.united(page_->cursorRect(cursor));
        return QRect(page_->viewport()->mapToGlobal(area.topLeft()), area.size());
    }
    QAccessible::Role role() const override { return QAccessible::Link; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.focusable = true;
        state.linked = true;
        state.focused = isValid() && page_->hasFocus() && page_->textCursor().hasSelection() &&
                        page_->textCursor().selectionStart() == link().start;
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override
    {
        if (name == pressAction() && isValid())
            Q_EMIT page_->anchorClicked(QUrl(link().href));
    }
    QStringList keyBindingsForAction(const QString&) const override { return {QStringLiteral("Return")}; }

private:
    std::vector<PageLink> links() const { return pageLinks(*page_->document()); }
    PageLink link() const { return links()[static_cast<size_t>(index_)]; }

    QPointer<QTextBrowser> page_;
    int index_;
};

class PageAccessible final : public QAccessibleWidget
{
public:
    explicit PageAccessible(QTextBrowser* page) : QAccessibleWidget(page, QAccessible::Document) {}
    ~PageAccessible() override
    {
        for (const QAccessible::Id id : children_)
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return static_cast<int>(pageLinks(*browser()->document()).size()); }
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        while (static_cast<int>(children_.size()) <= index)
            children_.push_back(QAccessible::registerAccessibleInterface(
                new LinkAccessible(browser(), static_cast<int>(children_.size()))));
        return QAccessible::accessibleInterface(children_[static_cast<size_t>(index)]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        for (size_t i = 0; i < children_.size(); ++i)
            if (QAccessible::accessibleInterface(children_[i]) == child)
                return static_cast<int>(i);
        return -1;
    }
    QAccessibleInterface* focusChild() const override
    {
        const int focused = focusedLink(browser());
        return focused >= 0 ? child(focused) : nullptr;
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Description)
            return browser()->toPlainText().simplified();
        return QAccessibleWidget::text(t);
    }

    // The link that Tab selected, -1 when the cursor is on none.
    static int focusedLink(const QTextBrowser* page)
    {
        const QTextCursor cursor = page->textCursor();
        if (!cursor.hasSelection())
            return -1;
        const std::vector<PageLink> links = pageLinks(*page->document());
        for (size_t i = 0; i < links.size(); ++i)
            if (links[i].start <= cursor.selectionStart() && cursor.selectionStart() < links[i].end)
                return static_cast<int>(i);
        return -1;
    }

private:
    QTextBrowser* browser() const { return static_cast<QTextBrowser*>(widget()); }

    mutable std::vector<QAccessible::Id> children_;
};

constexpr const char* linkPageProperty = "gvLinkPage";

QAccessibleInterface* linkPageFactory(const QString& className, QObject* object)
{
    if (className == u"QTextBrowser" && object && object->property(linkPageProperty).toBool())
        return new PageAccessible(static_cast<QTextBrowser*>(object));
    return nullptr;
}

QString lastSegment(const QUrl& url)
{
    const QString text = url.toString(QUrl::PrettyDecoded | QUrl::RemoveQuery | QUrl::RemoveFragment);
    const qsizetype cut = std::max(text.lastIndexOf(QChar(u'/')), text.lastIndexOf(QChar(u'\\')));
    return cut < 0 ? text : text.mid(cut + 1);
}

} // namespace

StartPage::StartPage(AppState& state, std::function<bool(const QString&)> runCommand, QWidget* parent)
    : QWidget(parent), state_(state), runCommand_(std::move(runCommand)), browser_(new QTextBrowser),
      openAtStart_(new QCheckBox(QStringLiteral("Открывать Помощник при запуске программы")))
{
    setObjectName(QStringLiteral("frmBrowser"));
    setWindowTitle(QStringLiteral("Ваш Помощник"));
    browser_->setObjectName(QStringLiteral("WebBrowser1"));
    static const bool factory = [] {
        QAccessible::installFactory(linkPageFactory);
        return true;
    }();
    (void)factory;
    browser_->setProperty(linkPageProperty, true);
    browser_->setAccessibleName(windowTitle());
    // Tab from link to link: a screen reader hears the link it is on.
    connect(browser_, &QTextBrowser::cursorPositionChanged, this, [this] {
        const int link = PageAccessible::focusedLink(browser_);
        if (link < 0 || !browser_->hasFocus())
            return;
        QAccessibleEvent focus(browser_, QAccessible::Focus);
        focus.setChild(link);
        QAccessible::updateAccessibility(&focus);
    });
    browser_->setOpenLinks(false);
    browser_->setFrameShape(QFrame::NoFrame);
    openAtStart_->setObjectName(QStringLiteral("Check1"));

    QString wanted = state.settings.text(user, QStringLiteral("IsOurHelp"));
    if (wanted.isEmpty()) {
        wanted = QStringLiteral("1");
        state.settings.setValue(user, QStringLiteral("IsOurHelp"), wanted);
    }
    openAtStart_->setChecked(sql::val(QStringLiteral("0") + wanted) == 1);

    connect(browser_, &QTextBrowser::anchorClicked, this, &StartPage::follow);
    connect(openAtStart_, &QCheckBox::toggled, this, [this](bool checked) {
        if (!checked)
            state_.prompts.inform(QStringLiteral(
                "При снятой галочке окно \"Ваш Помощник\" не будет отображаться при запуске программы. В "
                "случае "
                "необходимости Вы всегда сможете его открыть с помощью кнопки на панели инструментов \"Ваш "
                "Помощник\", либо через меню Справка - Ваш Помощник."));
        state_.settings.setValue(user, QStringLiteral("IsOurHelp"),
                                 checked ? QStringLiteral("1") : QStringLiteral("0"));
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 4);
    layout->addWidget(browser_, 1);
    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(8, 0, 8, 0);
    bottom->addWidget(openAtStart_);
    bottom->addStretch();
    layout->addLayout(bottom);
}

bool StartPage::openPage()
{
    if (!QFileInfo::exists(state_.assistantPagePath))
        return false;
    browser_->setSource(QUrl::fromLocalFile(state_.assistantPagePath));
    return !browser_->toHtml().isEmpty();
}

bool StartPage::onStartPage() const
{
    return browser_->source() == QUrl::fromLocalFile(state_.assistantPagePath);
}

void StartPage::follow(const QUrl& url)
{
    const QString name = lastSegment(url);
    const QString pageName = QFileInfo(state_.assistantPagePath).fileName();
    if (name == pageName && onStartPage())
        return; // the page is already shown
    // Link words run commands only from our own page; a page followed from it cannot.
    if (onStartPage()) {
        for (const LinkWord& word : linkWords()) {
            if (name != QString::fromUtf8(word.word))
                continue;
            if (word.needsDatabase && !state_.hasDb()) {
                state_.prompts.show(
                    {.text = QStringLiteral("Файл базы данных ") + state_.dbPath +
                             QStringLiteral(" не найден. Откройте или создайте файл для того, чтобы "
                                            "продемонстрировать все возможности программы."),
                     .icon = Icon::Question});
                return;
            }
            runCommand_(QString::fromUtf8(word.command));
            return;
        }
        if (name == QStringLiteral("Ссылка") || name == QStringLiteral("ссылка")) {
            state_.prompts.inform(
                QStringLiteral("Вы нажали на ссылку. С помощью других ссылок можно открывать "
                               "справочники программы и другие возможности. Спасибо за работу в "
                               "программе \"Гравелин\"."));
            return;
        }
    }
    const QUrl target = browser_->source().resolved(url);
    if (target.isLocalFile() && QFileInfo::exists(target.toLocalFile()))
        browser_->setSource(target);
    else if (target.scheme() == QStringLiteral("https") || target.scheme() == QStringLiteral("http"))
        openAddress(state_, target);
}

} // namespace gv
