#pragma once

#include "core/HandOver.h"

class QWidget;

namespace gv {

// The main window, as the lower folders reach it: open or activate child windows.
class WindowHost
{
public:
    virtual ~WindowHost() = default;
    // One list window per table (per family for grades): a second request activates the open one.
    virtual void showList(const ListRequest& request) = 0;
    // One registration-book window per kind; `groupId` preselects a group (0: none).
    virtual void showBook(int bookKind, qint64 groupId) = 0;
    virtual QWidget* mainWindow() = 0;
    // Shows "Реестр бланков" exactly when the organisation keeps a blank register; called after
    // the organisation's parameters are saved.
    virtual void showRegisterMenu() {}
};

} // namespace gv
