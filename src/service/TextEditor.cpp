#include "service/TextEditor.h"

#include "core/AppState.h"
#include "core/Log.h"
#include "platform/CaseBlind.h"
#include "platform/Paths.h"
#include "platform/Prompts.h"
#include "service/OpenDatabase.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStatusBar>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTextBlock>
#include <QToolBar>
#include <QToolButton>

namespace gv {

namespace {

const char* const kCodec = "windows-1251";

QString withoutTrailingBreaks(QString text)
{
    while (text.size() > 2 && text.endsWith(u'\n'))
        text.chop(1);
    return text;
}

} // namespace

TextEditor::TextEditor(AppState& app, QWidget* parent) : QMainWindow(parent), app_(app)
{
    setObjectName(QStringLiteral("frmEditor"));
    setWindowFlag(Qt::Window);
    edit_ = new QPlainTextEdit(this);
    edit_->setObjectName(QStringLiteral("Text1"));
    edit_->setAccessibleName(QStringLiteral("Текст"));
    edit_->setLineWrapMode(QPlainTextEdit::NoWrap);
    edit_->installEventFilter(this);
    setCentralWidget(edit_);

    toolbar_ = addToolBar(QStringLiteral("Панель"));
    toolbar_->setObjectName(QStringLiteral("Toolbar1"));
    toolbar_->setMovable(false);
    auto add = [this](const char* key, const QString& icon, const QString& tip, auto action) {
        QAction* a = toolbar_->addAction(QIcon::fromTheme(icon), tip);
        a->setObjectName(QString::fromLatin1(key));
        a->setToolTip(tip);
        connect(a, &QAction::triggered, this, action);
        return a;
    };
    auto notice = [this](const QString& text) { return [this, text] { app_.prompts.inform(text); }; };
    add("New", QStringLiteral("document-new"), QStringLiteral("Создать (Ctrl+N)"), [] {});
    add("Open", QStringLiteral("document-open"), QStringLiteral("Открыть (Ctrl+O)"), [this] { open(); });
    QAction* save = add("Save", QStringLiteral("document-save"), QStringLiteral("Сохранить (Ctrl+S)"),
                        [this] { saveFile(filePath()); });
    auto* saveMenu = new QMenu(this);
    QAction* mSave = saveMenu->addAction(QStringLiteral("Сохранить"), this, [this] { saveFile(filePath()); });
    mSave->setObjectName(QStringLiteral("mSave"));
    QAction* mSaveAs = saveMenu->addAction(QStringLiteral("Сохранить как..."), this, [this] { saveAs(); });
    mSaveAs->setObjectName(QStringLiteral("mSaveAs"));
    save->setMenu(saveMenu);
    if (auto* button = qobject_cast<QToolButton*>(toolbar_->widgetForAction(save)))
        button->setPopupMode(QToolButton::MenuButtonPopup);
    add("Print", QStringLiteral("document-print"), QStringLiteral("Print"),
        notice(QStringLiteral("Add 'Print' button code.")));
    add("Copy", QStringLiteral("edit-copy"), QStringLiteral("Copy"),
        notice(QStringLiteral("Add 'Copy' button code.")));
    add("Cut", QStringLiteral("edit-cut"), QStringLiteral("Cut"),
        notice(QStringLiteral("Add 'Cut' button code.")));
    add("Paste", QStringLiteral("edit-paste"), QStringLiteral("Paste"),
        notice(QStringLiteral("Add 'Paste' button code.")));
    add("Undo", QStringLiteral("edit-undo"), QStringLiteral("Отменить (Ctrl+Z)"), [this] { edit_->undo(); });
    add("Small Caps", QStringLiteral("format-text-smallcaps"), QStringLiteral("Small Caps"),
        notice(QStringLiteral("Add 'Small Caps' button code.")));
    documentActions_ = {
        add("Macro", QStringLiteral("document-properties"), QStringLiteral("Проверить электронный документ"),
            [] {}),
        add("keySign", QStringLiteral("document-sign"), QStringLiteral("Подписать электронный документ"),
            [] {}),
        add("keyZip", QStringLiteral("package-x-generic"), QStringLiteral("Создать zip-архив..."), [] {}),
    };
    add("keyUp", QStringLiteral("zoom-in"), QStringLiteral("Крупнее шрифт"),
        [this] { changeFontSize(true); });
    add("keyDown", QStringLiteral("zoom-out"), QStringLiteral("Мельче шрифт"),
        [this] { changeFontSize(false); });
    add("keyFind", QStringLiteral("edit-find"), QStringLiteral("Найти..."), [this] { findText(true); });
    for (QAction* a : toolbar_->actions())
        if (QWidget* w = toolbar_->widgetForAction(a))
            w->setFocusPolicy(Qt::NoFocus);

    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("SB1"));
    statusBar()->addWidget(status_, 1);

    connect(edit_, &QPlainTextEdit::textChanged, this, &TextEditor::textChanged);
    connect(edit_, &QPlainTextEdit::cursorPositionChanged, this, &TextEditor::showLineNumber);
    connect(edit_, &QPlainTextEdit::selectionChanged, this, &TextEditor::showLineNumber);

    if (const QScreen* screen = this->screen())
        resize(screen->availableSize() * 0.75);
    setText({}, true, {}, {});
}

void TextEditor::setText(const QString& text, bool errorReport, const QString& folder,
                         const QString& fileName)
{
    loading_ = true;
    loaded_ = QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    edit_->setPlainText(loaded_);
    edit_->moveCursor(QTextCursor::Start);
    loading_ = false;
    errorReport_ = errorReport;
    folder_ = folder;
    fileName_ = fileName;
    lastSearch_.clear();
    setModeButtons();
    setCaption();
    showLineNumber();
}

void TextEditor::setModeButtons()
{
    for (QAction* a : documentActions_)
        a->setVisible(!errorReport_);
}

QString TextEditor::filePath() const
{
    return fileName_.isEmpty() ? QString() : QDir(folder_).filePath(fileName_);
}

void TextEditor::setCaption()
{
    setWindowTitle(QDir::toNativeSeparators(filePath().isEmpty() ? folder_ + u'/' : filePath()));
}

bool TextEditor::marked() const
{
    return windowTitle().contains(u'*');
}

QString TextEditor::statusText() const
{
    return status_->text();
}

void TextEditor::showStatus(const QString& text)
{
    status_->setText(text);
}

void TextEditor::textChanged()
{
    if (loading_ || marked())
        return;
    if (withoutTrailingBreaks(edit_->toPlainText()) != withoutTrailingBreaks(loaded_))
        setWindowTitle(windowTitle() + QStringLiteral(" *"));
}

void TextEditor::showLineNumber()
{
    const int end = edit_->textCursor().selectionEnd();
    showStatus(QStringLiteral("Строка ") +
               QString::number(edit_->document()->findBlock(end).blockNumber() + 1));
}

bool TextEditor::openFile(const QString& path)
{
    if (isOpenDatabase(app_, path)) {
        app_.prompts.warn(QStringLiteral("Открытая база данных не открывается как текст."));
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        showStatus(QStringLiteral("Файл не открыт."));
        app_.prompts.warn(QStringLiteral("Файл не открыт: ") + path + QStringLiteral(" (") +
                          file.errorString() + u')');
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        showStatus(QStringLiteral("Файл не открыт."));
        app_.prompts.warn(QStringLiteral("Файл не прочитан: ") + path + QStringLiteral(" (") +
                          file.errorString() + u')');
        return false;
    }
    QStringDecoder decoder(kCodec);
    const QString text = decoder(bytes);
    crlf_ = bytes.contains("\r\n") || !bytes.contains('\n');
    const QFileInfo info(path);
    setText(text, false, info.absolutePath(), info.fileName());
    showStatus(QStringLiteral("Файл успешно открыт."));
    return true;
}

bool TextEditor::saveFile(const QString& path)
{
    if (path.isEmpty())
        return saveAs();
    QString text = edit_->toPlainText();
    if (crlf_)
        text.replace(u'\n', QStringLiteral("\r\n"));
    QStringEncoder encoder(kCodec);
    const QByteArray bytes = encoder(text);
    if (encoder.hasError()) {
        showStatus(QStringLiteral("Возникла ошибка при сохранении файла."));
        app_.prompts.warn(
            QStringLiteral("Текст содержит знаки, которых нет в кодировке Windows-1251. Файл не сохранен."));
        return false;
    }
    QString error;
    if (!writeFileAtomically(path, bytes, &error)) {
        showStatus(QStringLiteral("Возникла ошибка при сохранении файла."));
        app_.prompts.warn(QStringLiteral("Произошла ошибка при записи информации в файл: ") + path + u' ' +
                          error);
        return false;
    }
    const QFileInfo info(path);
    folder_ = info.absolutePath();
    fileName_ = info.fileName();
    loaded_ = edit_->toPlainText();
    setCaption();
    showStatus(QStringLiteral("Готово."));
    return true;
}

bool TextEditor::saveAs()
{
    const QString path =
        app_.prompts.saveFileName({.caption = QStringLiteral("Сохранить как"),
                                   .folder = folder_,
                                   .filter = QStringLiteral("Текстовые файлы (*.txt);;Все файлы (*)"),
                                   .fileName = fileName_});
    return !path.isEmpty() && saveFile(path);
}

void TextEditor::open()
{
    if (marked() && askSave() == Choice::Cancel)
        return;
    const QString path = app_.prompts.openFileName({.caption = QStringLiteral("Открыть файл"),
                                                    .folder = folder_,
                                                    .filter = QStringLiteral("Все файлы (*)")});
    if (!path.isEmpty())
        openFile(path);
}

TextEditor::Choice TextEditor::askSave()
{
    showStatus(QStringLiteral("Файл не сохранен!"));
    const Answer answer =
        app_.prompts.ask(errorReport_ ? QStringLiteral("Протокол ошибок не был сохранен. Сохранить?")
                                      : QStringLiteral("Электронный документ не был сохранен. Сохранить?"),
                         Buttons::YesNoCancel, {}, Icon::Warning);
    showStatus(QStringLiteral("Готово."));
    if (answer == Answer::No)
        return Choice::Discard;
    if (answer != Answer::Yes)
        return Choice::Cancel;
    if (!saveFile(filePath())) {
        showStatus(QStringLiteral("Возникла ошибка при сохранении файла."));
        return Choice::Cancel;
    }
    return Choice::Saved;
}

void TextEditor::closeEvent(QCloseEvent* event)
{
    if (marked() && askSave() == Choice::Cancel) {
        event->ignore();
        return;
    }
    event->accept();
}

void TextEditor::findText(bool ask)
{
    QString search = lastSearch_;
    if (ask || search.isEmpty()) {
        const QString selected = edit_->textCursor().selectedText();
        if (!selected.isEmpty())
            lastSearch_ = selected;
        const std::optional<QString> answer = app_.prompts.input(QStringLiteral("Введите слово или фразу:"),
                                                                 QStringLiteral("Поиск"), lastSearch_);
        search = CaseBlind(answer.value_or(QString()));
    }
    lastSearch_ = search;
    if (search.isEmpty())
        return;
    edit_->setFocus();
    const QString text = CaseBlind(edit_->toPlainText());
    qsizetype from = edit_->textCursor().position();
    if (QStringView(text).mid(from).startsWith(search))
        from += search.size();
    qsizetype found = text.indexOf(search, from);
    if (found < 0)
        found = text.indexOf(search);
    if (found < 0) {
        app_.prompts.inform(QStringLiteral("Значение не найдено."));
        lastSearch_.clear();
        return;
    }
    QTextCursor cursor = edit_->textCursor();
    cursor.setPosition(static_cast<int>(found));
    cursor.setPosition(static_cast<int>(found + search.size()), QTextCursor::KeepAnchor);
    edit_->setTextCursor(cursor);
}

void TextEditor::changeFontSize(bool larger)
{
    QFont font = edit_->font();
    const qreal size = font.pointSizeF() + (larger ? 2 : -2);
    font.setPointSizeF(std::clamp(size, 4.0, 40.0));
    edit_->setFont(font);
}

bool TextEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edit_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool ctrl = key->modifiers() & Qt::ControlModifier;
        if (ctrl && key->key() == Qt::Key_O) {
            open();
            return true;
        }
        if (ctrl && key->key() == Qt::Key_S) {
            saveFile(filePath());
            return true;
        }
        if (ctrl && key->key() == Qt::Key_F) {
            findText(true);
            return true;
        }
        if (ctrl && key->key() == Qt::Key_A) {
            edit_->selectAll();
            return true;
        }
        if (!ctrl && key->key() == Qt::Key_F3) {
            findText(false);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace gv
