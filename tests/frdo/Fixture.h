#pragma once

// The sample college with the student card and its editor opened as the list windows open them,
// with the register fills.

#include "frdo/RegisterFills.h"
#include "frdo/StudentCard.h"
#include "studentcard/StudentCardDialog.h"
#include "studentcard/StudentEditor.h"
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
};

} // namespace gv::frdo::cards
