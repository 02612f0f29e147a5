#include "core/lists/ValueLists.h"

#include "core/lists/FixedLists.h"
#include "core/lists/ListCodes.h"

#include <QFileInfo>

namespace gv {

ValueLists::ValueLists(const Paths& paths) : files_(paths) {}

ValueLists::~ValueLists() = default;

bool ValueLists::isShared(int listCode)
{
    return listCode == lcEnlargedGroups || listCode == lcProfessions || listCode == lcCountries;
}

ValueLists::FileStamp ValueLists::professionsStamp() const
{
    const QFileInfo info(files_.professionsReplacementPath());
    if (!info.exists())
        return {};
    return {true, info.size(), info.lastModified()};
}

ValueListModel* ValueLists::sharedModel(int listCode)
{
    if (!isShared(listCode))
        return nullptr;
    auto it = shared_.find(listCode);
    if (listCode == lcProfessions && it != shared_.end()) {
        const FileStamp stamp = professionsStamp();
        if (!(stamp == professionsStamp_)) {
            retired_.push_back(std::move(it->second));
            shared_.erase(it);
            it = shared_.end();
        }
    }
    if (it == shared_.end()) {
        if (listCode == lcProfessions)
            professionsStamp_ = professionsStamp();
        it = shared_.emplace(listCode, std::make_unique<ValueListModel>(fixedListItems(listCode, files_)))
                 .first;
    }
    return it->second.get();
}

} // namespace gv
