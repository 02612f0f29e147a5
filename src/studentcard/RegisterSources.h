#pragma once

// Which field of the personal data feeds which field of a register tab. The load remembers what
// each source gave, a fill takes its values from here, and a change of a source carries over to
// every register field that still holds what the card put there.

#include "studentcard/StudentLayouts.h"

#include <QVariant>

#include <vector>

namespace gv::student {

class StudentEditor;

struct RegisterSource
{
    TabSet set;
    const char* target; // the register field's caption
    // What the card puts into the register field; Null for nothing.
    QVariant (*value)(const StudentEditor& editor);
};

const std::vector<RegisterSource>& registerSources();

// The source of a register field, or none.
const RegisterSource* registerSource(TabSet set, const QString& caption);

// The same value as the card shows it: a list by its item's key, a date as a date, any other as text.
bool sameRegisterValue(const QVariant& a, const QVariant& b);

} // namespace gv::student
