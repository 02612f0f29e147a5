#pragma once

// The sample college with the student card and its editor opened as the list windows open them,
// with the register fills.

#include "frdo/RegisterFills.h"
#include "frdo/StudentCard.h"
#include "recordcard/FieldForm.h"
#include "studentcard/StudentCardDialog.h"
#include "studentcard/StudentEditor.h"
#include "support/Widgets.h"
#include "support/database/DatabaseFixture.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace gv::frdo::cards {

constexpr student::TabSet P = student::TabSet::Personal;
constexpr student::TabSet F = student::TabSet::Frdo;
constexpr student::TabSet D = student::TabSet::FrdoDpo;
constexpr student::TabSet S = student::TabSet::FrdoPo;

class SampleCardFixture : public gv::test::SampleDatabaseFixture
{
protected:
    static CardRequest request(qint64 id, qint64 group)
    {
        return {.TableNo = Table::Students, .CurrentRecordId = id, .CurrentGroupId = group};
    }
    // The card on screen, active.
    std::unique_ptr<student::StudentCardDialog> open(qint64 id, qint64 group)
    {
        auto card =
            std::make_unique<student::StudentCardDialog>(app.state(), request(id, group), &registerFills());
        card->show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(card.get()));
        return card;
    }
    // The card's fields alone, loaded.
    std::unique_ptr<student::StudentEditor> edit(qint64 id, qint64 group)
    {
        auto editor =
            std::make_unique<student::StudentEditor>(app.state(), request(id, group), &registerFills());
        EXPECT_TRUE(editor->load());
        return editor;
    }
    // The box of a field on its tab.
    template <typename T> T* box(student::StudentCardDialog& card, student::TabSet set, const char* caption)
    {
        const int i = card.editor().field(set, QString::fromUtf8(caption));
        EXPECT_GE(i, 0) << caption;
        const card::FieldKind kind = card.editor().model(set).field(i).KindCode;
        const char* frames[] = {"Frame1", "Frame2", "Frame4", "Frame5"};
        const char* infixes[] = {"", "KZ", "f4", "f5"};
        QWidget* frame = test::child<QWidget>(&card, QString::fromLatin1(frames[student::slot(set)]));
        if (set == P && i >= student::documentsHeadingRow)
            frame = test::child<QWidget>(&card, QStringLiteral("Frame3"));
        return test::child<T>(frame,
                              card::controlName(kind, i, QString::fromLatin1(infixes[student::slot(set)])));
    }
    static void typeOver(QLineEdit* edit, const QString& text) { test::typeInto(edit, text); }
};

} // namespace gv::frdo::cards
