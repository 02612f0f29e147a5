#pragma once

#include "core/lists/Classifiers.h"
#include "core/lists/ValueListModel.h"

#include <QDateTime>

#include <map>
#include <memory>
#include <vector>

namespace gv {

// The value lists that live for the whole run: the shipped classifiers, read once, and one shared
// model per long list, so that every combo showing it holds no copy.
class ValueLists
{
public:
    explicit ValueLists(const Paths& paths);
    ~ValueLists();
    ValueLists(const ValueLists&) = delete;
    ValueLists& operator=(const ValueLists&) = delete;

    const ClassifierFiles& files() const { return files_; }
    // The shared model of a long fixed list (industries, professions, countries); nullptr for any
    // other code. The profession list is built anew when its replacement file has changed; combos
    // that show the earlier one keep it.
    ValueListModel* sharedModel(int listCode);
    static bool isShared(int listCode);

private:
    struct FileStamp
    {
        bool exists = false;
        qint64 size = 0;
        QDateTime modified;
        bool operator==(const FileStamp&) const = default;
    };
    FileStamp professionsStamp() const;

    ClassifierFiles files_;
    std::map<int, std::unique_ptr<ValueListModel>> shared_;
    FileStamp professionsStamp_;
    std::vector<std::unique_ptr<ValueListModel>> retired_;
};

} // namespace gv
