#pragma once

#include "core/AppState.h"
#include "core/HandOver.h"

#include <QList>
#include <QString>

#include <optional>

class QAction;

namespace gv {

// What the main window asks of its active child window. List windows implement all of it;
// a registration book answers refresh and print and has no list request.
class ListCommands
{
public:
    virtual ~ListCommands() = default;

    // Rebuilds the window's lists from the database.
    virtual void refresh() = 0;
    // Prints the shown list (or book) to a spreadsheet in the family of OfficeKind.
    virtual void print() = 0;
    // Finds and selects the next row matching the stored search; false when nothing matched.
    virtual bool findNext(const SearchState& search) = 0;
    // Presses the window's own toolbar button with this key ("PrintV", "keyAdd", "keyEdit",
    // "keyCopy", "keyDel"); false when the window has no such button.
    virtual bool toolbarCommand(const QString& key) = 0;
    // Whether pressing that button would act; a window without the button answers true.
    virtual bool offersCommand(const QString& key) const
    {
        (void)key;
        return true;
    }
    // The window's own commands that its toolbar holds, for the menu "&Действия" and the context
    // menu, so that each has a keyboard way; the window owns them.
    virtual QList<QAction*> windowCommands() const { return {}; }
    // The table and document family the window shows; none for a registration book.
    virtual std::optional<ListRequest> listRequest() const { return std::nullopt; }
};

} // namespace gv
