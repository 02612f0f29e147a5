#pragma once

// A card test on a fresh working database, with the program's own value lists.

#include "recordcard/CardStore.h"
#include "support/database/DatabaseFixture.h"

namespace gv::test {

class CardTest : public DatabaseFixture
{
protected:
    card::ListProvider lists() { return {}; } // the core's lists
    qint64 count(const char* table)
    {
        return db().scalar(std::string("SELECT count(*) FROM ") + table).toLongLong();
    }
};

} // namespace gv::test
