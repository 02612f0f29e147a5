#pragma once

#include <QMainWindow>

class QLabel;
class QPlainTextEdit;
class QToolBar;

namespace gv {

struct AppState;

// A plain text editor for an error report or an electronic document, read and written in
// Windows-1251. It marks unsaved changes in its caption and asks before they are lost.
class TextEditor : public QMainWindow
{
    Q_OBJECT
public:
    explicit TextEditor(AppState& app, QWidget* parent = nullptr);

    // What an opener hands over instead of a file: the text, its mode and where it is to be saved.
    void setText(const QString& text, bool errorReport, const QString& folder, const QString& fileName);
    // Reads the file; on failure reports it and keeps the text as it was.
    bool openFile(const QString& path);
    // Replaces the whole file; true when written.
    bool saveFile(const QString& path);
    bool saveAs();
    void open();
    // Ctrl+F asks; F3 repeats the last search.
    void findText(bool ask);
    void changeFontSize(bool larger);

    QString filePath() const;
    bool errorReport() const { return errorReport_; }
    bool marked() const;
    QPlainTextEdit* editor() const { return edit_; }
    QString statusText() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Choice { Saved, Discard, Cancel };
    // The question in the words of the mode; Saved only when the file was written.
    Choice askSave();
    void setCaption();
    void textChanged();
    void showLineNumber();
    void showStatus(const QString& text);
    void setModeButtons();

    AppState& app_;
    QPlainTextEdit* edit_ = nullptr;
    QToolBar* toolbar_ = nullptr;
    QLabel* status_ = nullptr;
    QList<QAction*> documentActions_; // hidden in error-report mode
    QString loaded_;                  // the text as loaded, against which changes are judged
    bool errorReport_ = true;
    bool crlf_ = true; // the file's line ends, kept on saving
    QString folder_;
    QString fileName_;
    QString lastSearch_;
    bool loading_ = false;
};

} // namespace gv
