#include "platform/office/Uno.h"

#include <QFileInfo>
#include <QUrl>

namespace gv::office {

Error::Error(Kind kind, const QString& message) : std::runtime_error(message.toStdString()), kind_(kind) {}

css::beans::PropertyValue property(const char* name, const Any& value)
{
    css::beans::PropertyValue result;
    result.Name = OUString::createFromAscii(name);
    result.Value = value;
    return result;
}

Sequence<css::beans::PropertyValue> properties(std::initializer_list<css::beans::PropertyValue> list)
{
    return Sequence<css::beans::PropertyValue>(list.begin(), static_cast<sal_Int32>(list.size()));
}

Reference<css::beans::XPropertySet> propertiesOf(const Reference<css::uno::XInterface>& object)
{
    return Reference<css::beans::XPropertySet>(object, UNO_QUERY_THROW);
}

QString fileUrl(const QString& path)
{
    return QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded);
}

} // namespace gv::office
