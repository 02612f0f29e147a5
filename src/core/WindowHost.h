#pragma once

#include "core/HandOver.h"

class QPoint;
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
    // "Руководство пользователя", as the main window's menu opens it.
    virtual void showManual() = 0;
    // The organisation's parameters were saved (OfficeKind is already set): choose the template
    // folders again and show or hide "Реестр бланков" as they say.
    virtual void organisationSaved() = 0;
    // The row-actions menu ("&Действия") of the active list window, popped up at a screen point.
    virtual void popUpListActions(const QPoint& at) = 0;
};

} // namespace gv
