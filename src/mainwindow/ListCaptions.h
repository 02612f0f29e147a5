#pragma once

#include "core/HandOver.h"

#include <QString>

namespace gv {

// The caption of a list window: the table's list caption, for final grades with the family word.
QString listCaption(const ListRequest& request);
QString tableListCaption(int table);

} // namespace gv
