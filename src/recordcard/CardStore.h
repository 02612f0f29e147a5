#pragma once

// Loading, checking and writing one record card over its field model; no widgets.

#include "core/AppState.h"
#include "core/HandOver.h"
#include "platform/sql/Database.h"
#include "recordcard/CardLayouts.h"
#include "recordcard/FieldModel.h"

#include <functional>
#include <map>
#include <optional>

namespace gv::card {

// The items of a list code; `param` filters the sources that take one (a group, a speciality).
using ListProvider = std::function<ListItems(int listCode, qint64 param)>;

// Why a save was refused: the field to put the focus on and the message to show.
struct Refusal
{
    int field = 0;
    QString message;
};

class CardStore
{
public:
    CardStore(AppState& app, const CardDefinition& definition, const CardRequest& request,
              ListProvider lists);

    FieldModel& model() { return model_; }
    const CardDefinition& definition() const { return definition_; }
    bool isNewRow() const { return request_.CurrentRecordId == 0 || request_.CopyRecord; }
    bool isNewReceipt() const
    {
        return definition_.table == Table::BlankReceipts && request_.CurrentRecordId == 0;
    }

    // Fills the model; false (with the reason) when the row is gone.
    bool load(QString* why);
    // The rules on leaving a text field; a refusal keeps the user there.
    std::optional<Refusal> fieldLeft(int index);
    // Fields whose state follows another one: after every change of `index`.
    void fieldChanged(int index) { applyDependencies(index); }
    std::optional<Refusal> check() const;
    // Writes in one transaction and answers the result to hand back. Throws sql::Error.
    CardResult write();
    // After a new heading line of a plan or grade list: the sub-heading line to offer below it.
    std::optional<QString> subHeadingOffer() const;
    void addSubHeading(const QString& line);
    // A user other than an administrator may change only his own row, and not his role.
    bool isReadOnly() const { return readOnly_; }

private:
    void fillLists();
    void applyDependencies(int index);
    void loadRow(const sql::Row& row);
    void presetNewRow();
    std::optional<Refusal> checkNumber(int index) const;
    QVariant stored(int index) const;
    CardResult writeReceipt();
    // A box of a new receipt as typed, with the zeros the chosen kind puts before it.
    QString paddedReceiptBox(int box) const;
    void afterOrganisationSaved();
    void takeFromSpeciality(const QVariant& speciality);

    AppState& app_;
    const CardDefinition& definition_;
    CardRequest request_;
    ListProvider lists_;
    FieldModel model_;
    std::vector<sql::ColumnInfo> columns_;
    qint64 rowId_ = 0; // the row edited or copied
    qint64 writtenId_ = 0;
    bool readOnly_ = false;
    std::optional<QString> shortenedDirector_;   // the director whose short form was last made
    std::map<int, QString> typedReceipt_;        // a new receipt's boxes as the user left them
    std::map<int, QString> specialityProposals_; // what the chosen speciality put into a group's fields
};

// Jet's trimming of control characters at both ends, then of blanks.
QString clearSpecChars(const QString& text);
// "Кузнецов Олег Ильич" gives "Кузнецов О.И.".
QString shortName(const QString& fullName);

} // namespace gv::card
