#include "platform/Prompts.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QIdentityProxyModel>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace gv {

QString applicationTitle()
{
    const QString name = QGuiApplication::applicationDisplayName();
    return name.isEmpty() ? QStringLiteral("Гравелин ФГОС СПО") : name;
}

void Prompts::inform(const QString& text, const QString& title)
{
    show({.text = text, .title = title, .icon = Icon::Information});
}

void Prompts::warn(const QString& text, const QString& title)
{
    show({.text = text, .title = title, .icon = Icon::Warning});
}

void Prompts::critical(const QString& text, const QString& title)
{
    show({.text = text, .title = title, .icon = Icon::Critical});
}

bool Prompts::confirm(const QString& text, const QString& title, Answer defaultAnswer)
{
    return show({.text = text,
                 .title = title,
                 .icon = Icon::Question,
                 .buttons = Buttons::YesNo,
                 .defaultAnswer = defaultAnswer}) == Answer::Yes;
}

Answer Prompts::ask(const QString& text, Buttons buttons, const QString& title, Icon icon)
{
    return show({.text = text, .title = title, .icon = icon, .buttons = buttons});
}

namespace {

class NoProgress final : public Progress
{
public:
    bool step(int, int, const QString&) override { return true; }
};

} // namespace

std::unique_ptr<Progress> Prompts::progress(const QString&, bool)
{
    return std::make_unique<NoProgress>();
}

namespace {

struct ButtonSpec
{
    Answer answer;
    const char16_t* caption;
    QMessageBox::ButtonRole role;
};

std::vector<ButtonSpec> buttonsOf(Buttons buttons)
{
    switch (buttons) {
    case Buttons::Ok:
        return {{Answer::Ok, u"ОК", QMessageBox::AcceptRole}};
    case Buttons::OkCancel:
        return {{Answer::Ok, u"ОК", QMessageBox::AcceptRole},
                {Answer::Cancel, u"Отмена", QMessageBox::RejectRole}};
    case Buttons::YesNo:
        return {{Answer::Yes, u"Да", QMessageBox::YesRole}, {Answer::No, u"Нет", QMessageBox::NoRole}};
    case Buttons::YesNoCancel:
        return {{Answer::Yes, u"Да", QMessageBox::YesRole},
                {Answer::No, u"Нет", QMessageBox::NoRole},
                {Answer::Cancel, u"Отмена", QMessageBox::RejectRole}};
    case Buttons::RetryCancel:
        return {{Answer::Retry, u"Повтор", QMessageBox::AcceptRole},
                {Answer::Cancel, u"Отмена", QMessageBox::RejectRole}};
    case Buttons::AbortRetryIgnore:
        return {{Answer::Abort, u"Прервать", QMessageBox::RejectRole},
                {Answer::Retry, u"Повтор", QMessageBox::AcceptRole},
                {Answer::Ignore, u"Пропустить", QMessageBox::AcceptRole}};
    }
    return {};
}

QMessageBox::Icon iconOf(Icon icon)
{
    switch (icon) {
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::Warning:
        return QMessageBox::Warning;
    case Icon::Critical:
        return QMessageBox::Critical;
    case Icon::Question:
        return QMessageBox::Question;
    case Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// The dialog's file model writes sizes and dates in the session's locale, which the program's own
// default does not reach, and a folder's kind untranslated; those columns are written in Russian.
class RussianFileColumns final : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || files == nullptr || index.column() < 1 || index.column() > 3)
            return QIdentityProxyModel::data(index, role);
        const QModelIndex source = mapToSource(index);
        const QLocale russian(QLocale::Russian, QLocale::Russia);
        if (index.column() == 3)
            return russian.toString(files->lastModified(source), QLocale::ShortFormat);
        if (index.column() == 2)
            return files->isDir(source) ? QStringLiteral("Папка") : QIdentityProxyModel::data(index, role);
        if (files->isDir(source))
            return QString();
        return russian.formattedDataSize(files->size(source));
    }
};

void russianFileDialog(QFileDialog& dialog)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setProxyModel(new RussianFileColumns(&dialog));
    dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Папка:"));
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Имя файла:"));
    dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Тип файлов:"));
    dialog.setLabelText(QFileDialog::Accept, dialog.acceptMode() == QFileDialog::AcceptSave
                                                 ? QStringLiteral("Сохранить")
                                                 : QStringLiteral("Открыть"));
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Отмена"));
}

// Qt's own dialog reads a typed name that holds double quotes as a list of quoted names, and would
// save under a part of it in the folder shown; a name to save under is taken here as typed.
class FileDialog final : public QFileDialog
{
public:
    using QFileDialog::QFileDialog;
    // The name typed with its quotes, as a full path; "" when the dialog chose by itself.
    const QString& typedPath() const { return typedPath_; }

    void accept() override
    {
        const auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (acceptMode() != AcceptSave || !edit || !edit->text().contains(u'"'))
            return QFileDialog::accept();
        const QFileInfo typed(directory().absoluteFilePath(edit->text()));
        WidgetPrompts prompts(this);
        if (typed.isDir()) {
            setDirectory(typed.absoluteFilePath());
            return;
        }
        if (!typed.absoluteDir().exists()) {
            prompts.warn(QStringLiteral("Папка ") + typed.absolutePath() +
                         QStringLiteral(" не найдена. Выберите существующую папку."));
            return;
        }
        if (typed.exists() && !prompts.confirm(QStringLiteral("Файл ") + typed.absoluteFilePath() +
                                                   QStringLiteral(" уже существует. Заменить его?"),
                                               {}, Answer::No))
            return;
        typedPath_ = typed.absoluteFilePath();
        QDialog::accept();
    }

private:
    QString typedPath_;
};

QString runFileDialog(QWidget* parent, const FileQuery& query, QFileDialog::AcceptMode mode,
                      QFileDialog::FileMode fileMode)
{
    FileDialog dialog(parent, query.caption, query.folder, query.filter);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(fileMode);
    if (fileMode == QFileDialog::Directory)
        dialog.setOption(QFileDialog::ShowDirsOnly);
    if (!query.fileName.isEmpty())
        dialog.selectFile(query.fileName);
    russianFileDialog(dialog);
    const QStringList filters = dialog.nameFilters();
    if (query.filterIndex > 0 && query.filterIndex <= filters.size())
        dialog.selectNameFilter(filters[query.filterIndex - 1]);
    if (dialog.exec() != QDialog::Accepted ||
        (dialog.typedPath().isEmpty() && dialog.selectedFiles().isEmpty()))
        return {};
    if (query.usedFilter)
        *query.usedFilter = std::max(1, static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1);
    return dialog.typedPath().isEmpty() ? dialog.selectedFiles().constFirst() : dialog.typedPath();
}

} // namespace

Answer WidgetPrompts::show(const Message& message)
{
    QMessageBox box(iconOf(message.icon), message.title.isEmpty() ? applicationTitle() : message.title,
                    message.text, QMessageBox::NoButton, parent_);
    // Data is shown as plain text: a name holding "<b>" is not markup.
    box.setTextFormat(Qt::PlainText);
    std::vector<std::pair<QAbstractButton*, Answer>> map;
    const auto specs = buttonsOf(message.buttons);
    for (const ButtonSpec& spec : specs) {
        QPushButton* button = box.addButton(QString::fromUtf16(spec.caption), spec.role);
        map.emplace_back(button, spec.answer);
        if (message.defaultAnswer && *message.defaultAnswer == spec.answer)
            box.setDefaultButton(button);
        if (spec.answer == Answer::Cancel || (specs.size() == 1))
            box.setEscapeButton(button);
    }
    box.exec();
    for (const auto& [button, answer] : map)
        if (box.clickedButton() == button)
            return answer;
    return message.buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
}

int WidgetPrompts::choose(const Message& message, const QStringList& buttons)
{
    QMessageBox box(iconOf(message.icon), message.title.isEmpty() ? applicationTitle() : message.title,
                    message.text, QMessageBox::NoButton, parent_);
    box.setTextFormat(Qt::PlainText);
    std::vector<QAbstractButton*> added;
    for (const QString& caption : buttons)
        added.push_back(box.addButton(caption, QMessageBox::AcceptRole));
    if (!added.empty())
        box.setEscapeButton(added.back());
    box.exec();
    for (std::size_t i = 0; i < added.size(); ++i)
        if (box.clickedButton() == added[i])
            return static_cast<int>(i);
    return -1;
}

namespace {

std::optional<QString> runInput(QWidget* parent, const QString& text, const QString& title,
                                const QString& value, QLineEdit::EchoMode echo)
{
    QInputDialog dialog(parent);
    dialog.setTextEchoMode(echo);
    dialog.setWindowTitle(title.isEmpty() ? applicationTitle() : title);
    dialog.setLabelText(text);
    dialog.setTextValue(value);
    dialog.setOkButtonText(QStringLiteral("ОК"));
    dialog.setCancelButtonText(QStringLiteral("Отмена"));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

} // namespace

std::optional<QString> WidgetPrompts::input(const QString& text, const QString& title, const QString& value)
{
    return runInput(parent_, text, title, value, QLineEdit::Normal);
}

std::optional<QString> WidgetPrompts::secret(const QString& text, const QString& title)
{
    return runInput(parent_, text, title, {}, QLineEdit::Password);
}

QString WidgetPrompts::openFileName(const FileQuery& query)
{
    return runFileDialog(parent_, query, QFileDialog::AcceptOpen, QFileDialog::ExistingFile);
}

QString WidgetPrompts::saveFileName(const FileQuery& query)
{
    return runFileDialog(parent_, query, QFileDialog::AcceptSave, QFileDialog::AnyFile);
}

QString WidgetPrompts::folderName(const FileQuery& query)
{
    return runFileDialog(parent_, query, QFileDialog::AcceptOpen, QFileDialog::Directory);
}

namespace {

// Shown once the run has lasted half a second, and only from a step: a question asked meanwhile
// stays above it and answerable. Modal, so that nothing else starts while the run goes on.
class ProgressWindow final : public Progress
{
public:
    ProgressWindow(QWidget* parent, const QString& title, bool stoppable) : window_(parent)
    {
        window_.setWindowTitle(title.isEmpty() ? applicationTitle() : title);
        window_.setWindowModality(Qt::ApplicationModal);
        window_.setMinimumWidth(360);
        auto* layout = new QVBoxLayout(&window_);
        label_ = new QLabel(&window_);
        label_->setTextFormat(Qt::PlainText);
        bar_ = new QProgressBar(&window_);
        bar_->setAccessibleName(QStringLiteral("Ход выполнения"));
        layout->addWidget(label_);
        layout->addWidget(bar_);
        if (stoppable) {
            auto* stop = new QPushButton(QStringLiteral("Остановить"), &window_);
            QObject::connect(stop, &QPushButton::clicked, &window_, [this, stop] {
                stopped_ = true;
                stop->setEnabled(false);
                label_->setText(QStringLiteral("Остановка после текущего шага..."));
            });
            auto* row = new QHBoxLayout;
            row->addStretch();
            row->addWidget(stop);
            layout->addLayout(row);
        }
        // Closing the window is no way out of a run that cannot stop; of one that can, it stops it.
        QObject::connect(&window_, &QDialog::rejected, &window_, [this, stoppable] {
            if (stoppable)
                stopped_ = true;
            window_.show();
        });
        since_.start();
    }

    bool step(int done, int total, const QString& text) override
    {
        bar_->setMaximum(std::max(total, 1));
        bar_->setValue(std::clamp(done, 0, std::max(total, 1)));
        if (!stopped_)
            label_->setText(text);
        if (!window_.isVisible() && since_.elapsed() >= 500)
            window_.show();
        // Until the modal window shows, a click could start a second run: only repaints then.
        QCoreApplication::processEvents(window_.isVisible() ? QEventLoop::AllEvents
                                                            : QEventLoop::ExcludeUserInputEvents);
        return !stopped_;
    }

private:
    QDialog window_;
    QLabel* label_ = nullptr;
    QProgressBar* bar_ = nullptr;
    QElapsedTimer since_;
    bool stopped_ = false;
};

} // namespace

std::unique_ptr<Progress> WidgetPrompts::progress(const QString& title, bool stoppable)
{
    return std::make_unique<ProgressWindow>(parent_, title, stoppable);
}

} // namespace gv
