#pragma once

// The student card without widgets: its four field sets on field models, their loading, the
// reactions between fields, the checks and the writing of the row. The dialog binds to it, and the
// group fill of the register tabs uses it alone.

#include "core/AppState.h"
#include "core/HandOver.h"
#include "core/IssuedDocuments.h"
#include "core/names/RussianNames.h"
#include "platform/sql/Database.h"
#include "recordcard/FieldModel.h"
#include "studentcard/StudentLayouts.h"

#include <QDate>
#include <QObject>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>

namespace gv::student {

class StudentEditor;

// The filling of the register tabs, implemented above this folder.
class RegisterFill
{
public:
    virtual ~RegisterFill() = default;
    // Fills one register tab from the card and the database: only the fields that are still empty,
    // or, with `overwrite`, every field the fill is for.
    virtual void fill(StudentEditor& editor, TabSet set, bool overwrite) const = 0;
};

// The items of a list code; the group fill passes one that keeps what it has read.
using ListSource = std::function<ListItems(int listCode)>;

// A field to put the focus on.
struct FieldRef
{
    TabSet set = TabSet::Personal;
    int field = -1;
};

// A refused check: the field and the message.
struct Refusal
{
    FieldRef where;
    QString message;
};

// How grades are copied with a copied student.
enum class GradeCopy { None, WithoutGrades, WithGrades };

class StudentEditor : public QObject
{
    Q_OBJECT

public:
    StudentEditor(AppState& app, const CardRequest& request, const RegisterFill* fill = nullptr,
                  ListSource lists = {});
    ~StudentEditor() override;

    // Builds and fills the four sets; false (with the reason) when the row is gone.
    bool load(QString* why = nullptr);

    AppState& app() { return app_; }
    const CardRequest& request() const { return request_; }
    card::FieldModel& model(TabSet set) { return *models_[slot(set)]; }
    const card::FieldModel& model(TabSet set) const { return *models_[slot(set)]; }

    // The first field of the set with this caption, trimmed and compared without regard to case;
    // -1 when the set has none (a step that needs it is then skipped).
    int field(TabSet set, const QString& caption) const;
    int fieldOfColumn(TabSet set, const QString& column) const;

    // Values by kind as the field model keeps them. A value set here raises its reactions at once.
    QVariant value(TabSet set, int index) const;
    QString text(TabSet set, int index) const;
    void setValue(TabSet set, int index, const QVariant& value);
    bool isChecked(TabSet set, int index) const;
    // The position of the selected item (-1 for none); the item at a position.
    int position(TabSet set, int index) const;
    void selectPosition(TabSet set, int index, int position);
    // Selects the first item whose value is `value`; false when none has it.
    bool selectValue(TabSet set, int index, qint64 value);

    // What the field's own rules allow; the shown state also needs its tab to apply.
    void setFieldEnabled(TabSet set, int index, bool enabled);
    bool isFieldEnabled(TabSet set, int index) const;
    bool tabEnabled(TabSet set) const { return tabEnabled_[slot(set)]; }
    // A closed register tab is not written for a stored row: a caller that fills tabs by its own rule
    // opens those it fills and closes the others.
    void setRegisterTabOpen(TabSet set, bool open) { setTabEnabled(set, open); }

    // A field with no value, or one that only mirrors the personal data where the row holds nothing.
    bool isEmpty(TabSet set, int index) const;
    // A register field that shows what the load put where the row holds nothing.
    bool isLoadDefault(TabSet set, int index) const { return loadDefaults_[slot(set)].contains(index); }

    bool isLoading() const { return loading_; }
    bool isNewRow() const { return request_.CurrentRecordId <= 0 || request_.CopyRecord; }
    bool isNewStudent() const { return request_.CurrentRecordId <= 0; }
    bool isCopy() const { return request_.CopyRecord && request_.CurrentRecordId > 0; }
    bool retrainingGroup() const { return retraining_; }
    GroupKind groupKind() const { return groupKind_; }
    // The document the student receives from his group, and the one "ФРДО ПО" describes.
    IssuedDocument issuedDocument() const;
    IssuedDocument vocationalDocument() const { return gv::vocationalDocument(groupKind_); }
    // The document's registration number as the card shows it; a number of blanks opens its tab.
    QString documentNumber(IssuedDocument document) const;
    bool numbered(IssuedDocument document) const { return !documentNumber(document).isEmpty(); }
    bool isModified() const { return modified_; }
    void setModified(bool modified) { modified_ = modified; }
    void markModified();
    QString caption() const;

    // The group chosen in the card's "Группа" and the group of the calling list window's row.
    qint64 chosenGroup() const;
    qint64 defaultsGroup() const;
    // A group column, or a null value when there is no such group.
    QVariant groupValue(qint64 groupId, const QString& column) const;

    // Reactions the dialog passes on.
    void fieldEntered(TabSet set, int index);
    void fieldLeft(TabSet set, int index);
    // The tab shown (0 personal data, 1 documents, 2 "ФРДО", 3 "ФРДО ДПО", 4 "ФРДО ПО").
    void showTab(int tab);

    // The commands of the card's buttons.
    void fillStudentDefaults();
    void medicalButton();
    void certificateButton();
    void retrainingButton();
    void fillButton(); // on the shown tab
    // What "Заполнить" fills on the shown tab; nothing on the documents tab and on a register tab
    // that does not fit the group.
    std::optional<TabSet> fillTarget() const;

    // The register tab shows any text at all.
    bool registerTabFilled(TabSet set) const;
    // False when a lookup failed; the fields filled so far stay, and the failure was logged.
    bool fillRegisterTab(TabSet set, bool overwrite);
    const QString& fillFailure() const { return fillFailure_; }
    // The duplicate section and the confirmations of a register tab follow its status; on "ФРДО"
    // the status also empties the section of an original and, with `preset`, sets the confirmations.
    void applyStatus(TabSet set, bool preset);
    void setTargetTraining(bool on);
    // An upskilling certificate confers no qualification: its field is closed and empty.
    void applyDpoKind();
    // Remembers what the register sources give now, as the register fields were loaded or filled.
    void rememberSources(std::optional<TabSet> only = std::nullopt);

    // The check of one set before saving: the first required field that is empty.
    std::optional<Refusal> check(TabSet set) const;

    enum class OkResult { Unchanged, Saved, Stopped };
    // The OK command: checks, questions, duplicate numbers and the write. Stopped leaves the card
    // open with its input; `focus` then names the field to correct, when there is one.
    OkResult ok(FieldRef* focus = nullptr);
    // Writes the row in one transaction, the copies of a copied student included, and answers the
    // saved key. `registerOnly` writes the register tabs alone. Throws sql::Error.
    qint64 write(bool registerOnly, GradeCopy copy = GradeCopy::None);
    const CardResult& result() const { return result_; }

Q_SIGNALS:
    void captionChanged(const QString& caption);

private:
    bool loadRow(QString* why);
    void fillShownTab(TabSet set, bool overwrite); // and show a failure
    void buildModels();
    void loadSet(TabSet set, const std::optional<sql::Row>& row);
    void loadText(TabSet set, int i, const std::optional<sql::Row>& row,
                  const std::optional<sql::Row>& group);
    void loadList(TabSet set, int i, const std::optional<sql::Row>& row,
                  const std::optional<sql::Row>& group);
    void newStudentDefaults();
    void copyNumbers();
    void groupMoved();
    void registerFollowsGroup(qint64 from, qint64 to);
    void registerDefaults();
    void markLoadDefaults(const sql::Row& row);
    void replayStatus(TabSet set);
    void refreshRegisterTabs();
    void setTabEnabled(TabSet set, bool enabled);
    void showEnabled(TabSet set, int index);
    void valueChanged(TabSet set, int index);
    // A register field that still holds what its source gave takes what the source gives now.
    void followSources();
    void personalChanged(int index);
    // An emptied number greys its section only when `closing` (loading, saving), not while editing.
    void documentSection(int index, bool closing = true);
    void closeEmptiedSections();
    void setHeading(int index, const QString& caption);
    void nameLeft(int index);
    // The sex the card holds, for the datives it proposes.
    Sex cardSex() const;
    void sexChanged();
    void frdoChanged(int index);
    void dpoChanged(int index);
    bool tabApplies(TabSet set) const;
    void setSectionEnabled(TabSet set, int first, int last, bool enabled);
    std::optional<QString> proposeNumber(int kind) const;
    // Puts the next registration number and blank of a document into its empty fields.
    void proposeDocument(IssuedDocument document, qint64 group);
    // A blank still as proposed for another document gives way to one of the document now received.
    void followDocument();
    // A blank number that names a register blank, blanks left out, takes the register's form.
    void takeRegisterForms();
    bool askDuplicates(FieldRef* focus);
    std::optional<IssuedDocument> duplicatedDocument(int index) const;
    static TabSet registerTabOf(IssuedDocument document);
    void duplicateChanged(IssuedDocument document, int index);
    void medicalDuplicateChanged(int index);
    bool askDuplicateStatus(FieldRef* focus);
    bool askDroppedNumbers(FieldRef* focus);
    bool askPreviousDocument(FieldRef* focus);
    // A name that mixes the alphabets and a SNILS whose control number is wrong or that another
    // student holds: each asked about; false, with the focus on the field, when the user stops.
    bool askDoubtfulTexts(FieldRef* focus);
    void writeSet(TabSet set, std::vector<std::pair<QString, QVariant>>& columns);
    void followGroup(std::vector<std::pair<QString, QVariant>>& columns) const;
    std::optional<GradeCopy> askGradeCopy();
    void copyRecords(qint64 source, qint64 target, GradeCopy copy);
    QString cleanText(TabSet set, int index);

    AppState& app_;
    CardRequest request_;
    const RegisterFill* fill_;
    ListSource lists_;
    std::array<std::unique_ptr<card::FieldModel>, 4> models_;
    std::array<std::vector<bool>, 4> ownEnabled_;
    std::array<QStringList, 4> upperCaptions_; // of the layouts, for the lookups by caption
    std::array<bool, 4> tabEnabled_{true, true, true, true};
    std::array<std::set<int>, 4> supplied_;     // register fields that only mirror the personal data
    std::array<std::set<int>, 4> loadDefaults_; // register fields the load filled where the row holds nothing
    std::map<int, QString> nameTags_;           // the name fields as last left
    qint64 datesGroup_ = 0;                     // the group whose commission date the card follows
    std::vector<QVariant> sourced_;             // what each register source gave when last followed
    bool following_ = false;                    // while the card itself writes the register fields
    std::vector<QString> columns_;              // of SPSTUD
    bool loading_ = false;
    bool modified_ = false;
    bool starred_ = false;
    bool frdoGroup_ = false;
    bool retraining_ = false;
    bool drivingPeriod_ = false;
    GroupKind groupKind_ = GroupKind::Diploma;
    std::optional<IssuedDocument> proposedFor_; // the document whose blank the card proposed
    QString proposedBlank_;
    int shownTab_ = 0;
    QString baseCaption_;
    QString fillFailure_;
    CardResult result_;
};

// "Студент: Новый" or the surname, cut at 40 characters.
QString studentCaption(const QString& surname, bool isNew);
// The study period's whole years ("3 года 10 месяцев" gives 3, "5 лет" 5) and months.
std::pair<int, int> studyPeriod(const QString& period);
int entryYear(const QDate& issued, const QString& period);
// The written form of a SNILS while it is typed: 123-456-789 01.
QString formatSnils(const QString& text);
// A document's series and number from one blank number: by blanks, else the first `seriesLength`
// characters; `wholeOnly` gives nothing for a number without blanks.
std::pair<QString, QString> splitSeriesNumber(const QString& text, int seriesLength, bool wholeOnly = false);
// The stored series and number of one column, split for its two boxes.
std::pair<QString, QString> splitStoredSeries(const QVariant& stored, bool issued);

} // namespace gv::student
