#include "service/UpdateWindow.h"

#include "core/AppState.h"
#include "core/Opening.h"
#include "platform/Desktop.h"
#include "service/SigningTool.h"
#include "service/UpdateNews.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace gv {

PageBrowser::PageBrowser(AppState& app, QWidget* parent) : QTextBrowser(parent), app_(app)
{
    setOpenLinks(false);
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &PageBrowser::follow);
}

QVariant PageBrowser::loadResource(int type, const QUrl& name)
{
    const QUrl url = source().resolved(name);
    if (!localResources_ || !url.isLocalFile())
        return {};
    const QString folder = QFileInfo(source().toLocalFile()).absolutePath();
    if (!QFileInfo(url.toLocalFile()).absoluteFilePath().startsWith(folder + u'/'))
        return {};
    return QTextBrowser::loadResource(type, url);
}

void PageBrowser::follow(const QUrl& link)
{
    const QUrl url = source().resolved(link);
    const QString suffix = QFileInfo(url.path()).suffix().toLower();
    if (localResources_ && url.isLocalFile() && (suffix == u"htm" || suffix == u"html"))
        setSource(url);
    else
        openAddress(app_, url);
}

UpdateWindow::UpdateWindow(AppState& app, Deployment deployment, Mode mode, QWidget* parent)
    : QDialog(parent), app_(app), deployment_(std::move(deployment)), mode_(mode)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    if (parent)
        setWindowIcon(parent->windowIcon());
    resize(8000 / 15, 6030 / 15);

    browser_ = new PageBrowser(app_, this);
    browser_->setObjectName(QStringLiteral("WebBrowser1"));
    browser_->setAccessibleName(QStringLiteral("Страница"));
    note_ = new QLabel(this);
    note_->setObjectName(QStringLiteral("Text2"));
    note_->setWordWrap(true);
    note_->setTextFormat(Qt::PlainText);
    note_->setMinimumHeight(855 / 15);
    QFont bold = note_->font();
    bold.setBold(true);
    note_->setFont(bold);
    note_->hide();

    okButton_ = new QPushButton(QStringLiteral("Обновить"), this);
    okButton_->setObjectName(QStringLiteral("Ok"));
    okButton_->setDefault(true);
    closeButton_ = new QPushButton(QStringLiteral("Закрыть"), this);
    closeButton_->setObjectName(QStringLiteral("Cancel"));
    connect(okButton_, &QPushButton::clicked, this, &UpdateWindow::ok);
    connect(closeButton_, &QPushButton::clicked, this, &UpdateWindow::closeByButton);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton_);
    buttons->addWidget(closeButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(browser_, 1);
    layout->addWidget(note_);
    layout->addLayout(buttons);

    switch (mode_) {
    case Mode::WebPage:
        setWindowTitle(QStringLiteral("Удаленный доступ"));
        okButton_->hide();
        closeButton_->setDefault(true);
        browser_->setLocalResources(true);
        setWindowState(Qt::WindowMaximized);
        break;
    case Mode::SigningGuide:
        setWindowTitle(QStringLiteral("Инструкция по запросу ЭП"));
        okButton_->setText(QStringLiteral("Установить"));
        browser_->setLocalResources(true);
        setWindowState(Qt::WindowMaximized);
        break;
    case Mode::News:
        setWindowTitle(QStringLiteral("Информация об обновлениях"));
        break;
    }
}

void UpdateWindow::showNews(const QString& news)
{
    browser_->setHtml(updateNewsPage(news, programVersion()));
    note_->setText(QStringLiteral("Обратите внимание!\nДля обновления программы \"") + productName() +
                   QStringLiteral("\" нужны права на запись в папку программы ") +
                   QDir::toNativeSeparators(app_.paths.programFolder));
    note_->show();
}

void UpdateWindow::showPage(const QString& localFile)
{
    browser_->setSource(QUrl::fromLocalFile(QFileInfo(localFile).absoluteFilePath()));
}

void UpdateWindow::ok()
{
    switch (mode_) {
    case Mode::News:
        updateProgram(app_, deployment_, openCard_);
        dialogResult_ = true;
        accept();
        break;
    case Mode::SigningGuide:
        installSigningTool(app_, deployment_);
        break;
    case Mode::WebPage:
        break;
    }
}

void UpdateWindow::closeByButton()
{
    dialogResult_ = false;
    reject();
    app_.showStatus(QStringLiteral("Отменено пользователем."));
}

} // namespace gv
