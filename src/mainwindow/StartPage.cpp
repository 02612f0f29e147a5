#include "mainwindow/StartPage.h"

#include "core/AppState.h"
#include "core/Opening.h"
#include "platform/Desktop.h"
#include "platform/Prompts.h"
#include "platform/Settings.h"
#include "platform/sql/Database.h"

#include <QCheckBox>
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
