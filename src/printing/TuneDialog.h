#pragma once

// "Настройка шаблона": the template opened in a visible office window, its text frames moved in steps
// of 0.25 mm (all of them or one), and saved on request. Nothing reaches the file before
// "Применить и сохранить".

#include "core/AppState.h"

#include <QDialog>

#include <array>
#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace gv::office {
class Suite;
class TextDocument;
} // namespace gv::office

namespace gv::printing {

class TuneDialog : public QDialog
{
    Q_OBJECT
public:
    // Without a suite the dialog starts a visible one of its own, so that the user watches the frames
    // move; it ends with the dialog.
    TuneDialog(AppState& app, QString templatePath, QWidget* parent = nullptr,
               office::Suite* suite = nullptr);
    ~TuneDialog() override;

    // False when the template could not be opened; the reason has been shown.
    bool isReady() const { return document_ != nullptr; }
    bool saved() const { return saved_; }

    static constexpr double step = 0.25; // millimetres

private:
    void buildWidgets();
    void loadFrames();
    void move(int direction);
    void showShift(double dx, double dy);
    void save();
    std::vector<int> movingFrames() const;

    AppState& app_;
    QString path_;
    std::unique_ptr<office::Suite> ownSuite_;
    std::unique_ptr<office::TextDocument> document_;
    std::vector<int> frameIndexes_; // frames() indexes of the movable frames, without the drawn blank
    bool saved_ = false;

    std::array<QPushButton*, 4> arrows_{};
    std::array<QLabel*, 4> shifts_{};
    std::array<QRadioButton*, 3> options_{};
    QComboBox* frames_ = nullptr;
    QComboBox* tables_ = nullptr;
};

} // namespace gv::printing
