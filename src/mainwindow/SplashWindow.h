#pragma once

#include <QDialog>

namespace gv {

struct AppState;

// Shown while the program starts: closes itself after two seconds or at a key press.
class SplashWindow : public QDialog
{
    Q_OBJECT
public:
    explicit SplashWindow(AppState& state, int closeAfterMs = 2000, QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// "О программе": title, version, purpose.
class AboutDialog : public QDialog
{
    Q_OBJECT
public:
    explicit AboutDialog(AppState& state, QWidget* parent = nullptr);
};

} // namespace gv
