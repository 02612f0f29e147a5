#include "mainwindow/SplashWindow.h"

#include "core/AppState.h"
#include "core/Log.h"
#include "mainwindow/Emblem.h"
#include "platform/Prompts.h"

#include <QFrame>
#include <QKeyEvent>
#include <QTimer>

namespace gv {

namespace {

QLabel* label(const QString& text, const QString& name, double points, bool bold, const QString& colour,
              Qt::Alignment alignment = Qt::AlignCenter)
{
    auto* result = new QLabel(text);
    result->setObjectName(name);
    QFont font = result->font();
    font.setPointSizeF(points);
    font.setBold(bold);
    result->setFont(font);
    result->setAlignment(alignment);
    result->setWordWrap(true);
    if (!colour.isEmpty())
        result->setStyleSheet(QStringLiteral("color: %1;").arg(colour));
    return result;
}

QFrame* line(const QString& colour, int width)
{
    auto* result = new QFrame;
    result->setFrameShape(QFrame::HLine);
    result->setFixedHeight(width);
    result->setStyleSheet(QStringLiteral("background: %1; border: none;").arg(colour));
    return result;
}

} // namespace

SplashWindow::SplashWindow(AppState& state, int closeAfterMs, QWidget* parent)
    : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    setWindowTitle(QStringLiteral("Гравелин")); // never shown: the splash has no title bar
    state.log.write(QStringLiteral("Открытие окна сплеш"));
    setFixedSize(7455 / 15, 4665 / 15);
    setStyleSheet(QStringLiteral("QDialog#frmSplash { background: white; border: 1px solid #800000; }"));

    auto* picture = new QLabel;
    picture->setObjectName(QStringLiteral("Picture1"));
    picture->setPixmap(emblemPixmap(state.paths, 2115 / 15));

    auto* names = new QVBoxLayout;
    names->addStretch();
    names->addWidget(label(QStringLiteral("Гравелин"), QStringLiteral("lblProductName"), 24, true,
                           QStringLiteral("rgb(192,0,0)")));
    names->addWidget(line(QStringLiteral("rgb(128,0,0)"), 3));
    names->addWidget(label(QStringLiteral("ФГОС СПО"), QStringLiteral("Label1"), 18, false,
                           QStringLiteral("rgb(128,0,0)")));
    names->addWidget(label(versionText(), QStringLiteral("lblVersion"), 9.75, true,
                           QStringLiteral("rgb(128,0,0)"), Qt::AlignRight));
    names->addStretch();

    auto* body = new QHBoxLayout;
    body->addWidget(picture);
    body->addLayout(names, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        label(QStringLiteral("Учет выпускников и подготовка документов о среднем профессиональном "
                             "образовании."),
              QStringLiteral("lblDescription"), 9.75, false, {}));
    layout->addLayout(body, 1);

    QTimer::singleShot(closeAfterMs, this, &QDialog::accept);
}

void SplashWindow::keyPressEvent(QKeyEvent* event)
{
    event->accept();
    accept();
}

AboutDialog::AboutDialog(AppState& state, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("О программе"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    state.log.write(QStringLiteral("Открытие окна о Програме"));

    auto* picture = new QLabel;
    picture->setObjectName(QStringLiteral("Picture2"));
    picture->setPixmap(emblemPixmap(state.paths, 1560 / 15));

    auto* titles = new QVBoxLayout;
    titles->addWidget(label(applicationTitle(), QStringLiteral("lblTitle"), 11.25, true, {}, Qt::AlignRight));
    titles->addWidget(label(versionText(), QStringLiteral("lblVersion"), 9.75, false, {}, Qt::AlignRight));
    titles->addStretch();

    auto* top = new QHBoxLayout;
    top->addWidget(picture);
    top->addLayout(titles, 1);

    auto* sysInfo = new QPushButton(QStringLiteral("&System Info..."));
    sysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
    auto* ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // No system-information tool exists on this platform.
    connect(sysInfo, &QPushButton::clicked, this, [&state] {
        state.prompts.show(
            {.text = QStringLiteral("System Information Is Unavailable At This Time"), .icon = Icon::None});
    });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(sysInfo);
    buttons->addWidget(ok);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(line(QStringLiteral("rgb(128,128,128)"), 1));
    layout->addWidget(
        label(QStringLiteral("Учет выпускников и подготовка документов о среднем профессиональном "
                             "образовании: дипломов с приложениями, свидетельств, сертификатов, "
                             "удостоверений и справок."),
              QStringLiteral("lblDescription"), 8.25, false, {}));
    layout->addWidget(line(QStringLiteral("rgb(128,128,128)"), 1));
    layout->addStretch();
    layout->addLayout(buttons);
    setMinimumSize(5775 / 15, 4845 / 15);
}

} // namespace gv
