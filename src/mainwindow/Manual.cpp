#include "mainwindow/Manual.h"

#include "core/AppState.h"
#include "core/Log.h"
#include "platform/Desktop.h"
#include "platform/Paths.h"
#include "platform/Prompts.h"
#include "platform/office/Error.h"
#include "platform/office/TextDocument.h"
#include "service/Deployment.h"
#include "service/ServiceCommands.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>
#include <QUrl>

namespace gv {

namespace {

const QString manualName = QStringLiteral("Руководство пользователя.pdf");

// Copies every file of `from` into `to`, replacing what is older there.
void refreshFolder(const QString& from, const QString& to)
{
    QDirIterator files(from, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString source = files.next();
        const QString target = QDir(to).filePath(QDir(from).relativeFilePath(source));
        const QFileInfo existing(target);
        if (existing.exists() && existing.lastModified() >= QFileInfo(source).lastModified() &&
            existing.size() == QFileInfo(source).size())
            continue;
        QDir().mkpath(existing.absolutePath());
        QFile in(source);
        if (in.open(QIODevice::ReadOnly))
            writeFileAtomically(target, in.readAll());
    }
}

} // namespace

QString manualPath(const Paths& paths)
{
    return QDir(paths.programFolder).filePath(manualName);
}

bool buildManual(const QString& sourceHtml, const QString& pdfPath, office::Suite* suite)
{
    if (suite) {
        try {
            office::TextDocument manual = office::TextDocument::openWebPage(*suite, sourceHtml);
            manual.exportPdf(pdfPath);
            manual.close();
            return true;
        } catch (const office::Error&) {
            // The toolkit's own PDF below: a manual without tags is better than none.
        }
    }
    QFile source(sourceHtml);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    QTextDocument document;
    document.setBaseUrl(QUrl::fromLocalFile(sourceHtml));
    document.setHtml(QString::fromUtf8(source.readAll()));

    const QString part = pdfPath + QStringLiteral(".part");
    {
        QPdfWriter writer(part);
        writer.setTitle(QStringLiteral("Руководство пользователя"));
        writer.setCreator(applicationTitle());
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0)); // the document keeps its own margins of 2 cm
        writer.setResolution(150);
        document.print(&writer);
    }
    if (QFileInfo(part).size() == 0) {
        QFile::remove(part);
        return false;
    }
    QFile::remove(pdfPath);
    return QFile::rename(part, pdfPath);
}

void refreshShippedPages(const Paths& paths, office::Suite* suite)
{
    refreshFolder(paths.resource(QStringLiteral("pages")), paths.programFolder);
    const QString source = paths.resource(QStringLiteral("manual/manual.html"));
    const QFileInfo pdf(manualPath(paths));
    if (!pdf.exists() || pdf.lastModified() < QFileInfo(source).lastModified())
        buildManual(source, pdf.filePath(), suite);
}

void showManual(AppState& state, const Deployment& deployment)
{
    state.log.write(QStringLiteral("Открытие руководства"));
    state.progName = productName(); // the update command sends it later
    // The online manual only when the service answers for this program; else the local file.
    if (!deployment.onlineManual.isEmpty() && manualServiceAnswers(deployment, state.progName) &&
        state.desktop.openUrl(deployment.onlineManual))
        return;
    const QString path = manualPath(state.paths);
    const QString shown = QDir::toNativeSeparators(path);
    if (!QFileInfo::exists(path)) {
        state.prompts.warn(
            QStringLiteral("Руководство пользователя не найдено. Оно должно находиться в файле ") + shown +
            QStringLiteral(". Программа создает его при запуске: перезапустите программу, а "
                           "если файл не появится, установите программу снова."));
        return;
    }
    if (!state.desktop.openFile(path))
        state.prompts.show(
            {.text = QStringLiteral("Не удается открыть Руководство пользователя ") + shown +
                     QStringLiteral("\nНа этом компьютере нет программы, которая открывает файлы PDF. "
                                    "Установите программу просмотра PDF или откройте файл в файловом "
                                    "менеджере."),
             .icon = Icon::None});
}

} // namespace gv
