#pragma once

#include "platform/Paths.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <span>

namespace gv {

// A classifier list is kept as its elements in order; an item's value is its position from 1.
// An empty element adds no item but keeps its number, so the items after it keep theirs.
using Classifier = QStringList;

// The stored form of a list: elements joined by "/*/", with no escape.
Classifier splitSlashStar(QStringView text);

// One region of the Russian Federation. Ids 90 to 93 repeat four regions that also stand at
// 6, 43, 14 and 79: files may hold either id, so both resolve.
struct Region
{
    int Id;           // stored in INF.regionID
    QStringView Code; // two digits, shown only
    QStringView Name;
};
std::span<const Region> RegionTable();

// Fixed classifiers of the federal register.
const Classifier& DocKindList();
const Classifier& OrigDupList();
const Classifier& LossProofList();
const Classifier& ExchangeReasonList();
const Classifier& DPOProgramKinds();
const Classifier& POProgramKinds();
const Classifier& QualCategories();
const Classifier& RegionNames(); // the federal subjects of the register's tab, numbered their own way
const Classifier& CountryCodes();
// The position of code "643", the citizenship of a student for whom none is given.
inline constexpr int russiaPosition = 186;
const Classifier& ActivityFields();

// The long classifiers shipped as resources, one item a line, read once per run.
class ClassifierFiles
{
public:
    explicit ClassifierFiles(const Paths& paths);

    const Classifier& IndustryList() const;
    // "spec.txt" in the program folder replaces the built-in list whenever it exists; it is read
    // anew at every call, as Windows-1251 text, unchanged. An unreadable file gives no items.
    Classifier ProfessionList() const;
    QString professionsReplacementPath() const;

private:
    const Classifier& builtInProfessions() const;
    const Classifier& load(Classifier& cache, const char* name) const;

    Paths paths_;
    mutable Classifier industries_;
    mutable Classifier professions_;
};

} // namespace gv
