#pragma once

// The filling of the three register tabs of a student card from the card and the database.

#include "studentcard/StudentEditor.h"

namespace gv::frdo {

class RegisterFills : public student::RegisterFill
{
public:
    void fill(student::StudentEditor& editor, student::TabSet set, bool overwrite) const override;
};

// The one instance; it holds no state.
const RegisterFills& registerFills();

} // namespace gv::frdo
