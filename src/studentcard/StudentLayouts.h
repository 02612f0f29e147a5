#pragma once

// The field lists of the student card's four field sets. The card's rules find fields by these
// captions, letter for letter, so they are binding.

#include "recordcard/FieldModel.h"

#include <array>

namespace gv::student {

// The personal data and documents (shown on two tabs) and the three register tabs.
enum class TabSet : int { Personal = 0, Frdo = 2, FrdoDpo = 4, FrdoPo = 5 };

constexpr std::array<TabSet, 4> allSets{TabSet::Personal, TabSet::Frdo, TabSet::FrdoDpo, TabSet::FrdoPo};
constexpr std::array<TabSet, 3> registerSets{TabSet::Frdo, TabSet::FrdoDpo, TabSet::FrdoPo};

// 0 to 3, the set's place in allSets.
constexpr int slot(TabSet set)
{
    switch (set) {
    case TabSet::Personal:
        return 0;
    case TabSet::Frdo:
        return 1;
    case TabSet::FrdoDpo:
        return 2;
    case TabSet::FrdoPo:
        return 3;
    }
    return 0;
}

// The personal data end and the documents begin at this row, in both variants.
constexpr int documentsHeadingRow = 24;

// The regular variant (66 rows) or, for a group with a retraining period, the retraining one (54).
// The driving-school heading names the button when the group has a driving-school period.
card::CardLayout personalLayout(bool retraining, bool drivingPeriod);
card::CardLayout frdoLayout();    // 42 rows
card::CardLayout frdoDpoLayout(); // 37 rows
card::CardLayout frdoPoLayout();  // 33 rows
card::CardLayout layoutOf(TabSet set, bool retraining, bool drivingPeriod);

QString drivingHeading(bool drivingPeriod);

// The tab captions named in the checks' messages.
QString tabCaption(TabSet set);

} // namespace gv::student
