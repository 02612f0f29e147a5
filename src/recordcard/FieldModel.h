#pragma once

// The fields of a card without widgets: value, enabled flag and change notification per field.
// Both cards bind their dialogs to it; the register tabs' group fill uses it alone.

#include "core/lists/ValueListModel.h"

#include <QObject>
#include <QString>
#include <QVariant>

#include <vector>

namespace gv::card {

enum class FieldKind {
    Text,     // single line
    Memo,     // several lines
    Year,     // locked year box, stepped with the arrow keys
    List,     // drop-down list whose value is the item's code
    EditList, // editable list whose value is the text
    Check,
    Date,
    DateAlt, // a date that may stay empty
    File,    // a file name with "Обзор..."
    Password,
    Heading,
};

enum class FieldRequirement { Optional, Required, Unique };

// One row of a card layout. `LengthOrList` is the maximum length of a text or the list code of a list.
struct FieldDescription
{
    QString FieldCaption;
    FieldKind KindCode = FieldKind::Text;
    QString FieldName; // the column; empty when the field has none
    int LengthOrList = 0;
    FieldRequirement Requirement = FieldRequirement::Optional;
    bool ReadOnly = false;
    int WidthClass = 1;
    QString
        SpokenCaption; // what a screen reader reads where the caption repeats in the form; "": the caption
};

using CardLayout = std::vector<FieldDescription>;

using gv::ListItem;
using gv::ListItems;

bool isTextKind(FieldKind kind);

// Values by kind: texts are QString (Null when never set), lists qint64 or Null for none, checks bool,
// dates QDate or Null, years int or Null.
class FieldModel : public QObject
{
    Q_OBJECT

public:
    explicit FieldModel(CardLayout layout, QObject* parent = nullptr);

    int count() const { return static_cast<int>(fields_.size()); }
    const FieldDescription& field(int index) const { return fields_.at(index).description; }
    const CardLayout& layout() const { return layout_; }

    // The first field whose upper-cased caption equals `caption` upper-cased; 0 when none. The
    // student card trims the caption asked for, the record card does not.
    int fieldIndexByCaption(const QString& caption, bool trimmed = false) const;
    // The field stored in `column` (case-blind); -1 when none.
    int indexOfColumn(const QString& column) const;

    QVariant value(int index) const { return fields_.at(index).value; }
    QString text(int index) const { return fields_.at(index).value.toString(); }
    // As the user or a rule sets it: marks the card when the value differs from the loaded one.
    void setValue(int index, const QVariant& value);
    // As loading sets it: the loaded value is kept to tell a change from none.
    void load(int index, const QVariant& value);
    QVariant loadedValue(int index) const { return fields_.at(index).loaded; }

    bool isEnabled(int index) const { return fields_.at(index).enabled; }
    void setEnabled(int index, bool enabled);

    // The caption shown for a field; the layout keeps the one the field is found by.
    void setFieldCaption(int index, const QString& caption);

    int length(int index) const { return fields_.at(index).description.LengthOrList; }
    void setLength(int index, int length); // text fields only

    const ListItems& items(int index) const { return fields_.at(index).items; }
    void setItems(int index, ListItems items);
    // The item's text for the current value of a list field, "" when the list lacks it.
    QString itemText(int index) const;

    // While loading nothing marks the card.
    bool isLoading() const { return loading_; }
    void setLoading(bool loading) { loading_ = loading; }

    bool isModified() const { return modified_; }
    void setModified(bool modified) { modified_ = modified; }
    void markModified();

    // The window title: the base caption, with " *" once the card has been changed.
    QString caption() const;
    void setCaption(const QString& base);

Q_SIGNALS:
    void valueChanged(int index);
    void enabledChanged(int index);
    void lengthChanged(int index);
    void itemsChanged(int index);
    void captionChanged(const QString& caption);
    void fieldCaptionChanged(int index);

private:
    struct Field
    {
        FieldDescription description;
        QVariant value;
        QVariant loaded;
        bool enabled = true;
        ListItems items;
    };
    CardLayout layout_;
    std::vector<Field> fields_;
    QString caption_;
    bool loading_ = false;
    bool modified_ = false;
    bool starred_ = false;
};

// Sets the model's loading flag for a scope.
class LoadingScope
{
public:
    explicit LoadingScope(FieldModel& model) : model_(model), was_(model.isLoading())
    {
        model.setLoading(true);
    }
    ~LoadingScope() { model_.setLoading(was_); }
    LoadingScope(const LoadingScope&) = delete;
    LoadingScope& operator=(const LoadingScope&) = delete;

private:
    FieldModel& model_;
    bool was_;
};

} // namespace gv::card
